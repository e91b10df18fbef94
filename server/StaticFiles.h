// StaticFiles: the built web game's files, served beside the leaderboard's endpoints so that the
// game and its leaderboard share one origin. Only regular files directly inside the folder,
// with a known web type, are served, each at "/NAME" ("/" is index.html); their bytes are read
// once, at start, so nothing else on the disk is ever reached: no subfolder, no link, no
// listing, no path outside the folder. Clients that accept gzip get a compressed copy: a
// binary file's ".gz" twin (made by the build), a text file compressed here at start. The bytes
// go out shared by every reply (HttpReply::shared_body), never copied per client.
// Every reply carries an ETag (one per encoding); an If-None-Match naming it, weakly compared,
// or "*" gets 304. A GET with one byte range gets 206 with those bytes (416 when it lies past
// the end); other units, several ranges or a stale If-Range get the whole file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "HttpMessages.h"

namespace upend::leaderboard {

class StaticFiles {
public:
    // Files larger than this are left out (and logged): the game's are a few megabytes.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Reads the folder's files. Throws std::invalid_argument when `folder` is not a folder or
    // holds no index.html.
    explicit StaticFiles(const std::string& folder);

    // Answers a GET or HEAD of `request.path`; nothing when there is no such file.
    std::optional<HttpReply> Serve(const HttpRequest& request) const;

    // What a Range header asks of a file of `size` bytes, by the rules of RFC 9110 14.
    struct Range {
        enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
        size_t first = 0, length = 0;  // Part: the bytes asked for
    };
    static Range ParseRange(std::string_view header, size_t size);
    // Whether an If-None-Match value names etag ("*", or a list, compared weakly).
    static bool NoneMatch(std::string_view header, std::string_view etag);

    // The content type served for a file name, or nullptr for a type that is never served.
    static const char* ContentType(const std::string& name);
    size_t size() const { return files_.size(); }

private:
    struct File {
        std::string type;
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<const std::string> gzip;  // null without a compressed copy
        std::string etag;                         // of the bytes as they are
        std::string gzip_etag;                    // of the compressed copy
    };
    std::map<std::string, File, std::less<>> files_;  // by request path ("/upend.wasm")
};

}  // namespace upend::leaderboard
