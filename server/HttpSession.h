// HttpSession: one client connection (plain or TLS) on Beast's streams, from its first byte
// to its close. Reads with RequestReader, hands each whole request to the service's handler
// (on the connection's own thread, or on the waiting pool for paths that wait on the store),
// writes the reply as the socket takes it, and keeps the connection for the next request or
// closes it. Time-outs: the next request's first byte within keep_alive_timeout, each read
// within read_timeout, the whole request within request_timeout from its first byte, each
// reply within write_timeout (plus time for a large body). A request the reader refuses gets
// one reply and the connection closes after it.
// Sessions own themselves (shared pointers held by their pending operations); the context
// they share is owned by HttpServer and outlives them.
#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <functional>
#include <string_view>

#include "AccessLog.h"
#include "AdmissionControl.h"
#include "ConnectionLimits.h"
#include "HttpCounters.h"
#include "HttpMessages.h"

namespace upend::leaderboard {

struct SessionContext {
    // Takes the reply, once, from any thread (the request's strings stay valid until then).
    using Respond = std::function<void(HttpReply)>;
    using Handler = std::function<void(const HttpRequest&, Respond)>;
    using Waits = std::function<bool(std::string_view path)>;
    // Told of every reply as it starts to be written, and of every request cut off (path "-"
    // for one that could not be parsed), on a serving thread: its status and the seconds
    // since its first byte.
    using Answered = std::function<void(std::string_view path, int status, double seconds)>;
    // Whether a reply gets its access log line (empty: every one does).
    using Logged = std::function<bool(std::string_view path, int status)>;

    ConnectionLimits limits;
    Handler handler;
    Waits waits;  // true: the handler may wait, run it on waiting_pool
    boost::asio::thread_pool* waiting_pool = nullptr;
    boost::asio::ssl::context* tls = nullptr;  // null: plain HTTP
    AccessLog log{nullptr};
    Answered answered;  // may be empty
    Logged logged;      // may be empty
    AdmissionControl admission{1, 1};
    HttpCounters counters;
    std::atomic<bool> stopping{false};  // no new requests: connections close when answered
};

// Admits the connection (or closes it at once past the caps) and serves it.
void StartSession(boost::asio::ip::tcp::socket socket, SessionContext& context);

}  // namespace upend::leaderboard
