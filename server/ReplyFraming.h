// ReplyFraming: an HttpReply as the Beast response the transport writes. The body is a view
// of the reply's own bytes (or of its shared body), so the reply must outlive the write.
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/span_body.hpp>

#include "HttpMessages.h"

namespace upend::leaderboard {

using Response = boost::beast::http::response<boost::beast::http::span_body<const char>>;

// version: the request's (an HTTP/1.0 client is answered in 1.0, so its keep-alive is said
// in the reply); head_only: a HEAD, answered with the length and no body; keep_alive: whether
// the connection stays open after this reply, said in the reply as the version needs.
Response FrameReply(const HttpReply& reply, unsigned version, bool head_only, bool keep_alive);

}  // namespace upend::leaderboard
