// StaticFiles: the built web game's files, served beside the leaderboard's endpoints so that the
// game and its leaderboard share one origin. Only regular files directly inside the folder,
// with a known web type, are served, each at "/NAME" ("/" is index.html); their bytes are read
// once, at start, so nothing else on the disk is ever reached: no subfolder, no link, no
// listing, no path outside the folder. Clients that accept gzip get a compressed copy: a
// binary file's ".gz" twin (made by the build), a text file compressed here at start. The bytes
// go out shared by every reply (ConnectionServer::ReplyWithSharedBody), never copied per client.
// Every reply carries an ETag; a matching If-None-Match gets 304.
#pragma once

#include <httplib.h>

#include <map>
#include <memory>
#include <string>

namespace upend::leaderboard {

class StaticFiles {
public:
    // Files larger than this are left out (and logged): the game's are a few megabytes.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Reads the folder's files. Throws std::invalid_argument when `folder` is not a folder or
    // holds no index.html.
    explicit StaticFiles(const std::string& folder);

    // Answers a GET or HEAD of `request.path`; false (response untouched) when no such file.
    bool Serve(const httplib::Request& request, httplib::Response& response) const;

    // The content type served for a file name, or nullptr for a type that is never served.
    static const char* ContentType(const std::string& name);
    size_t size() const { return files_.size(); }

private:
    struct File {
        std::string type;
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<const std::string> gzip;  // null without a compressed copy
        std::string etag;
    };
    std::map<std::string, File, std::less<>> files_;  // by request path ("/upend.wasm")
};

}  // namespace upend::leaderboard
