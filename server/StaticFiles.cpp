/*
 * Loads a folder of web files into memory once, then answers requests from that memory alone. The
 * constructor keeps the files that have a known type and pass the checks, and stores each under
 * its request path with its bytes, an optional gzip copy and a tag for each copy. Serve looks the
 * path up, picks the encoding, and then settles If-None-Match before Range, since both depend on
 * the copy picked. The map is filled only in the constructor and Serve is const, so concurrent
 * requests read it without a lock.
 */
#include "StaticFiles.h"

#include <zlib.h>

#include <boost/beast/core/string.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

// The order of the rows does not matter: each extension has a single dot, at its start, so none is
// the ending of another (".json" does not end in ".js"). There is no row for ".gz", so a
// compressed twin is never listed as a file of its own.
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
        // The match is case-sensitive, and the name must be longer than the extension: "a.js" has
        // a type, while "a.JS" and a file named just ".js" have none.
        const std::string extension = web.extension;
        if (name.size() > extension.size() && name.ends_with(extension)) return &web;
    }
    return nullptr;
}

// The game's file names are content-free ("upend.wasm"), so a client may keep a copy but must
// ask whether it is still current before using it.
constexpr const char* kCacheControl = "no-cache";

// The tag depends on the content alone, so a restart with unchanged files keeps clients' copies
// valid. The quotes are part of the tag, as HTTP wants them: two quotes, 16 hex digits and the
// terminating null take 19 of the 24 chars.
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
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return nullptr;
    }
    // deflateBound gives the worst-case size for this stream's settings, so it has to follow
    // deflateInit2. With that much room a single deflate call with Z_FINISH can take the whole
    // input, and no loop is needed.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    // zlib counts in uInt, which may be narrower than size_t; the casts lose nothing because
    // Servable has already turned away files above kMaxFileBytes (64 MiB).
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    // total_out belongs to the stream, so it is read before deflateEnd. The buffer was sized for
    // the worst case and shrinks here to what was written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) return nullptr;
    return std::make_shared<const std::string>(std::move(out));
}

// Replaces bytes with the whole content, unconverted because of the binary mode. An empty file is
// a success with empty bytes; false means the file could not be opened or the input stream failed
// before its end.
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = std::move(out).str();
    return static_cast<bool>(in) || in.eof();
}

// A real file directly in the folder (links are not followed), of a size worth serving.
bool Servable(const fs::directory_entry& entry) {
    std::error_code ec;
    // symlink_status describes the link itself, so a link to a regular file is not regular here. A
    // path that does not exist is not regular either, which is how Twin finds out that there is no
    // ".gz" copy.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') return false;
    const uintmax_t bytes = entry.file_size(ec);
    if (ec) return false;
    // A file of exactly kMaxFileBytes still passes. The check also covers twins: one that is too
    // large is logged, and its file is served uncompressed.
    if (bytes > StaticFiles::kMaxFileBytes) {
        std::fprintf(stderr, "upend-leaderboard: --web: %s is too large to serve, left out\n",
                     name.c_str());
        return false;
    }
    return true;
}

// The build's compressed copy of a file ("NAME.gz" beside it), or null when there is none.
std::shared_ptr<const std::string> Twin(const fs::path& path) {
    const fs::directory_entry twin(path.string() + ".gz");
    std::string bytes;
    if (!Servable(twin) || !ReadFile(twin.path(), bytes)) return nullptr;
    return std::make_shared<const std::string>(std::move(bytes));
}

// Whether the client takes gzip: the token "gzip" in Accept-Encoding, not refused with q=0.
bool AcceptsGzip(std::string_view header) {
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
        // The 3 skips ";q=". strtod stops at the first character that is not part of a number and
        // gives 0 when there is none, so "gzip;q=" is a refusal just like "gzip;q=0".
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
    // With the error code overload a missing folder gives false instead of a filesystem_error, so
    // it ends in the same exception as a path that is not a folder.
    if (!fs::is_directory(folder, ec)) {
        throw std::invalid_argument("--web: " + folder + " is not a folder");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const WebType* web = TypeOf(name);
        // The type is checked first, so Servable logs an oversized file only if it would otherwise
        // have been served.
        if (web == nullptr || !Servable(entry)) continue;
        std::string bytes;
        if (!ReadFile(entry.path(), bytes)) {
            std::fprintf(stderr, "upend-leaderboard: --web: cannot read %s, left out\n",
                         name.c_str());
            continue;
        }
        File file;
        file.type = web->type;
        // The tag and the gzip copy are made from bytes, so both must come before bytes is moved
        // into the shared string below.
        file.etag = Etag(bytes);
        file.gzip = web->compressedHere ? Gzip(bytes) : Twin(entry.path());
        // Without a compressed copy gzip_etag stays empty; Serve reads it only when gzip is set.
        if (file.gzip) file.gzip_etag = Etag(*file.gzip);
        file.bytes = std::make_shared<const std::string>(std::move(bytes));
        files_.emplace("/" + name, std::move(file));
    }
    // If the folder could not be opened, the iterator starts at its end and the loop does not run.
    // Checking ec first reports that cause rather than a missing index.html.
    if (ec) throw std::invalid_argument("--web: cannot list " + folder + ": " + ec.message());
    // Serve turns "/" into this key, so a constructed object can always answer the root path.
    if (!files_.contains("/index.html")) {
        throw std::invalid_argument("--web: " + folder + " holds no index.html");
    }
}

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A run of decimal digits, nothing else; nothing when empty, signed or too large.
std::optional<size_t> Digits(std::string_view text) {
    size_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must end at the end of the text: "12a" stops at "a" and is rejected. A number too
    // large for size_t comes back as an error code, not as a wrapped value.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Turns a header into a kind, a start and a length. For a file of 1000 bytes, "bytes=200-299"
// gives start 200 and length 100, "bytes=900-5000" is cut to start 900 and length 100, and
// "bytes=-300" gives start 700 and length 300. Anything it cannot parse gives Whole, so a
// malformed header is ignored rather than refused.
StaticFiles::Range StaticFiles::ParseRange(std::string_view header, size_t size) {
    using Kind = Range::Kind;
    header = Trim(header);
    const size_t equals = header.find('=');
    // Another unit, or a list of ranges: served whole, as the rules allow.
    if (equals == std::string_view::npos ||
        !boost::beast::iequals(Trim(header.substr(0, equals)), "bytes")) {
        return {};
    }
    const std::string_view ranges = Trim(header.substr(equals + 1));
    const size_t dash = ranges.find('-');
    if (ranges.find(',') != std::string_view::npos || dash == std::string_view::npos) return {};
    const auto first = Digits(ranges.substr(0, dash));
    const auto last = Digits(ranges.substr(dash + 1));
    if (!first) {  // "-N": the last N bytes
        // A missing first number is fine only if the dash comes first; "x-5" also lands here and
        // is served whole.
        if (dash != 0 || !last) return {};
        if (*last == 0 || size == 0) return {Kind::Unsatisfiable};
        const size_t length = std::min(*last, size);
        return {Kind::Part, size - length, length};
    }
    // Text after the dash must be a number not below first; nothing after it ("500-") means up to
    // the end. This comes before the size check, so "9-5" is served whole even when the file is
    // shorter than 9 bytes.
    if (dash + 1 < ranges.size() && (!last || *last < *first)) return {};  // not a valid range
    if (*first >= size) return {Kind::Unsatisfiable};
    // size - 1 cannot wrap: an empty file has already returned above, since any first is at least
    // 0.
    const size_t end = last ? std::min(*last, size - 1) : size - 1;
    return {Kind::Part, *first, end - *first + 1};
}

bool StaticFiles::NoneMatch(std::string_view header, std::string_view etag) {
    header = Trim(header);
    if (header == "*") return true;
    // Drops the weak mark from both sides, so W/"a" and "a" compare equal.
    const auto opaque = [](std::string_view tag) {
        tag = Trim(tag);
        return tag.starts_with("W/") ? tag.substr(2) : tag;
    };
    while (!header.empty()) {
        const size_t comma = header.find(',');
        if (opaque(header.substr(0, comma)) == opaque(etag)) return true;
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    return false;
}

std::optional<HttpReply> StaticFiles::Serve(const HttpRequest& request) const {
    const std::string_view path = request.path == "/" ? "/index.html" : request.path;
    // The map's std::less<> allows a lookup by string_view. The path must equal a stored key
    // exactly; it is never used to open a file.
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    const File& file = it->second;
    const bool gzip = file.gzip && AcceptsGzip(request.Header("Accept-Encoding"));
    // Each encoding has its own tag, so a client holding the plain copy does not get a 304 meant
    // for the gzip one.
    const std::string& etag = gzip ? file.gzip_etag : file.etag;
    HttpReply reply;
    reply.Set("Cache-Control", kCacheControl);
    reply.Set("ETag", etag);
    reply.Set("X-Content-Type-Options", "nosniff");
    reply.Set("Accept-Ranges", "bytes");
    // Set even when the plain bytes go out, so that a shared cache does not hand one client's
    // encoding to another.
    if (file.gzip) reply.Set("Vary", "Accept-Encoding");
    if (const auto none_match = request.Header("If-None-Match"); !none_match.empty()) {
        if (NoneMatch(none_match, etag)) {
            // The headers set so far, the tag among them, go with the 304; the body and its
            // encoding are not set yet.
            reply.status = 304;
            return reply;
        }
    }
    if (gzip) reply.Set("Content-Encoding", "gzip");
    reply.content_type = file.type;
    reply.shared_body = gzip ? file.gzip : file.bytes;
    const size_t size = reply.shared_body->size();
    reply.shared_length = size;
    // A range of a copy the client no longer holds (If-Range names another) is no use to it.
    const std::string_view range = request.Header("Range");
    const std::string_view if_range = request.Header("If-Range");
    // If-Range is compared exactly, unlike If-None-Match: a weak tag or a date does not match and
    // brings the whole file. A HEAD request ignores Range.
    if (range.empty() || request.method != "GET" || (!if_range.empty() && Trim(if_range) != etag)) {
        return reply;
    }
    // size is that of the chosen copy, so for a gzip reply the range counts compressed bytes.
    const Range asked = ParseRange(range, size);
    if (asked.kind == Range::Kind::Unsatisfiable) {
        // A new reply is built, so the file's body, tag and encoding do not go out with the error.
        // Content-Range tells the client the real size.
        HttpReply refused = HttpReply::Text(416, "range not satisfiable");
        refused.Set("Content-Range", "bytes */" + std::to_string(size));
        return refused;
    }
    if (asked.kind == Range::Kind::Part) {
        reply.status = 206;
        // The body stays the whole shared string; only the window into it changes. Content-Range
        // names the last byte, not the length: start 200 and length 100 of 1000 reads "bytes
        // 200-299/1000".
        reply.shared_offset = asked.first;
        reply.shared_length = asked.length;
        reply.Set("Content-Range", "bytes " + std::to_string(asked.first) + "-" +
                                       std::to_string(asked.first + asked.length - 1) + "/" +
                                       std::to_string(size));
    }
    return reply;
}

}  // namespace upend::leaderboard
