/*
 * Loads a web folder into memory once and answers requests from that map alone. The constructor
 * passes each directory entry through a type lookup and a file check, then reads it, tags it by
 * its content and pairs it with a gzip form where one can be had. Serve looks the request path up,
 * settles a conditional request first and otherwise picks the plain or the gzip body. Nothing
 * changes the map after construction, so Serve reads it without a lock.
 */
#include "StaticFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <zlib.h>

#include "ConnectionServer.h"

namespace upend::leaderboard {
namespace {

namespace fs = std::filesystem;

struct WebType {
    const char* extension;
    const char* type;
    // Text types are compressed here, once, at start (whatever copy lies beside them); the
    // build's ".gz" copies serve the binary types.
    bool compressedHere;
};

// An extension absent from this table keeps a file from being served. No entry is a suffix of
// another ("a.json" does not end in ".js"), so their order does not matter.
constexpr WebType kTypes[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".wasm", "application/wasm", false},  // what streaming compilation insists on
    {".data", "application/octet-stream", false},
    {".webmanifest", "application/manifest+json", true},
    {".json", "application/json", true},
    {".css", "text/css; charset=utf-8", true},
    {".png", "image/png", false},
    {".svg", "image/svg+xml", true},
    {".ico", "image/x-icon", false},
};

const WebType* TypeOf(const std::string& name) {
    for (const WebType& web : kTypes) {
        const std::string extension = web.extension;
        // The strict size test leaves a bare ".js" without a type. Case counts: "A.PNG" matches
        // nothing.
        if (name.size() > extension.size() && name.ends_with(extension)) return &web;
    }
    return nullptr;
}

// The game's file names are content-free ("upend.wasm"), so a client may keep a copy but must
// ask whether it is still current before using it.
constexpr const char* kCacheControl = "no-cache";

// The tag depends on the content alone, so an unchanged file keeps it across restarts. The product
// wraps modulo 2^64, and the text takes 16 hex digits, two quotes and the final null: 19 of the 24
// chars.
std::string Etag(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

// The gzip stream of bytes, or nothing when zlib fails (the file then goes uncompressed).
std::shared_ptr<const std::string> Gzip(const std::string& bytes) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;  // a gzip header and trailer around the deflate data
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 9,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return nullptr;
    }
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room for the
    // whole stream; the string is then cut to what was written.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    // Servable admits at most 64 MiB (67108864 bytes), which fits zlib's 32-bit count.
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) return nullptr;
    return std::make_shared<const std::string>(std::move(out));
}

bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    // An empty file sets the fail bit on out, not on in, so it still counts as read, with no
    // bytes.
    out << in.rdbuf();
    bytes = std::move(out).str();
    return static_cast<bool>(in) || in.eof();
}

// A real file directly in the folder (links are not followed), of a size worth serving.
bool Servable(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status looks at the link itself; file_size below would follow it, so links must be
    // ruled out first.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') return false;
    const uintmax_t bytes = entry.file_size(ec);
    if (ec) return false;
    if (bytes > StaticFiles::kMaxFileBytes) {
        std::fprintf(stderr, "upend-leaderboard: --web: %s is too large to serve, left out\n",
                     name.c_str());
        return false;
    }
    return true;
}

// The build's compressed copy of a file ("NAME.gz" beside it), or null when there is none.
std::shared_ptr<const std::string> Twin(const fs::path& path) {
    // A missing twin is no error: its status is not that of a regular file, so Servable refuses
    // it.
    const fs::directory_entry twin(path.string() + ".gz");
    std::string bytes;
    if (!Servable(twin) || !ReadFile(twin.path(), bytes)) return nullptr;
    return std::make_shared<const std::string>(std::move(bytes));
}

// Whether the client takes gzip: the token "gzip" in Accept-Encoding, not refused with q=0.
bool AcceptsGzip(const std::string& header) {
    std::string lower;
    for (char c : header) {
        if (c != ' ' && c != '\t')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::stringstream items(lower);
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::string coding = item.substr(0, item.find(';'));
        if (coding != "gzip") continue;
        const size_t q = item.find(";q=");
        if (q == std::string::npos) return true;
        return std::strtod(item.c_str() + q + 3, nullptr) > 0;
    }
    return false;
}

}  // namespace

const char* StaticFiles::ContentType(const std::string& name) {
    const WebType* web = TypeOf(name);
    return web ? web->type : nullptr;
}

StaticFiles::StaticFiles(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        throw std::invalid_argument("--web: " + folder + " is not a folder");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The ".gz" twins have no type of their own, so they get no path and are reached only
        // through the file they belong to.
        const WebType* web = TypeOf(name);
        if (web == nullptr || !Servable(entry)) continue;
        std::string bytes;
        if (!ReadFile(entry.path(), bytes)) {
            std::fprintf(stderr, "upend-leaderboard: --web: cannot read %s, left out\n",
                         name.c_str());
            continue;
        }
        File file;
        file.type = web->type;
        // The tag and the compressed copy are both made from bytes, so they must come before the
        // move that empties it.
        file.etag = Etag(bytes);
        file.gzip = web->compressedHere ? Gzip(bytes) : Twin(entry.path());
        file.bytes = std::make_shared<const std::string>(std::move(bytes));
        files_.emplace("/" + name, std::move(file));
    }
    // When the folder cannot be opened the loop runs zero times; checking this first reports that
    // cause instead of a missing index.html.
    if (ec) throw std::invalid_argument("--web: cannot list " + folder + ": " + ec.message());
    // index.html passes the same filters as the rest, so one that is a link, too large or
    // unreadable also stops the start.
    if (!files_.contains("/index.html")) {
        throw std::invalid_argument("--web: " + folder + " holds no index.html");
    }
}

bool StaticFiles::Serve(const httplib::Request& request, httplib::Response& response) const {
    const std::string path = request.path == "/" ? "/index.html" : request.path;
    const auto it = files_.find(path);
    if (it == files_.end()) return false;
    const File& file = it->second;
    response.set_header("Cache-Control", kCacheControl);
    response.set_header("ETag", file.etag);
    response.set_header("X-Content-Type-Options", "nosniff");
    // Set on plain replies too, so that a shared cache does not hand one client's form to another
    // that asked differently.
    if (file.gzip) response.set_header("Vary", "Accept-Encoding");
    // Comes after the headers above so that a 304 carries them as well. The whole header value
    // must equal the tag; a list of tags gets the full reply.
    if (request.get_header_value("If-None-Match") == file.etag) {
        response.status = 304;
        return true;
    }
    const bool gzip = file.gzip && AcceptsGzip(request.get_header_value("Accept-Encoding"));
    if (gzip) response.set_header("Content-Encoding", "gzip");
    ConnectionServer::ReplyWithSharedBody(request, response, gzip ? file.gzip : file.bytes,
                                          file.type);
    return true;
}

}  // namespace upend::leaderboard
