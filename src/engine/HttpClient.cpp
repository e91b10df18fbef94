#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace engine {
namespace {

bool InitCurlOnce() {
    // A function-local static runs exactly once, even with several threads starting clients.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

constexpr const char* kTooLarge = "reply too large";

// libcurl's default CA folder when it holds OpenSSL's hashed names ("5ed36f99.0"), in which a
// handshake finds each issuer by name; empty otherwise.
std::string HashedCaFolder() {
    std::string folder;
#if LIBCURL_VERSION_NUM >= 0x075400  // CURLINFO_CAPATH came with 7.84
    CURL* probe = curl_easy_init();
    char* path = nullptr;
    if (probe != nullptr && curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK &&
        path != nullptr) {
        folder = path;
    }
    if (probe != nullptr) curl_easy_cleanup(probe);
#endif
    if (folder.empty()) return {};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool hashed = name.size() == 10 && name.ends_with(".0") &&
                            name.find_first_not_of("0123456789abcdef") == 8;
        if (hashed) return folder;
    }
    return {};
}
// Connecting gets at most this long, and never longer than the whole exchange.
constexpr std::chrono::milliseconds kMaxConnectTimeout{10000};

// One transfer in flight. The client owns it; the exchange is shared with whoever waits.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// libcurl's write callback: appends to the exchange's body, failing the transfer past the cap.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string& body = transfer->exchange->body;
    size_t bytes = size * count;
    if (bytes > transfer->maxBodyBytes - body.size()) {
        transfer->tooLarge = true;
        return 0;  // any short count makes libcurl stop with CURLE_WRITE_ERROR
    }
    body.append(data, bytes);
    return bytes;
}

std::shared_ptr<HttpExchange> FailedAtOnce(std::string error) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->done = true;
    exchange->error = std::move(error);
    return exchange;
}

}  // namespace

struct HttpClient::Impl {
    Options options;
    CURLM* multi = nullptr;
    std::string caFolder;  // see Configure
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    explicit Impl(Options o) : options(std::move(o)) {
        if (InitCurlOnce()) multi = curl_multi_init();
        if (options.caFile.empty()) caFolder = HashedCaFolder();
    }

    ~Impl() {
        // Whoever still waits on an exchange sees it end instead of waiting forever.
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
            HttpExchange& exchange = *transfer->exchange;
            exchange.body.clear();
            exchange.error = "cancelled";
            exchange.done = true;
        }
        transfers.clear();
        if (multi != nullptr) curl_multi_cleanup(multi);
    }

    CURLcode Configure(Transfer& transfer, const std::string& url, const std::string& body) {
        CURL* easy = transfer.easy;
        long total = static_cast<long>(
            std::max<std::chrono::milliseconds::rep>(options.totalTimeout.count(), 1));
        long connect = std::min(total, static_cast<long>(kMaxConnectTimeout.count()));
        CURLcode rc = CURLE_OK;
        auto set = [&](CURLoption option, auto value) {
            if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
        };
        set(CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
        set(CURLOPT_PROTOCOLS_STR, "http,https");
#else
        set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
        set(CURLOPT_HTTPHEADER, transfer.headers);
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_TIMEOUT_MS, total);
        set(CURLOPT_CONNECTTIMEOUT_MS, connect);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_SSL_VERIFYPEER, options.verifyPeer ? 1L : 0L);
        set(CURLOPT_SSL_VERIFYHOST, options.verifyPeer ? 2L : 0L);
        if (!options.caFile.empty()) {
            set(CURLOPT_CAINFO, options.caFile.c_str());
        } else if (!caFolder.empty()) {
            // With its default bundle libcurl parses every certificate in it (144 on Debian) for
            // each connection, inside curl_multi_perform on the main loop: 30 ms or more of one
            // frame per exchange. The hashed folder holds the same authorities and is read only
            // for the issuers a handshake needs.
            set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
        }
        // A declared length over the cap stops the transfer before the body arrives.
        if (options.maxBodyBytes > 0) {
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        }
        set(CURLOPT_WRITEFUNCTION, &WriteBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
        set(CURLOPT_USERAGENT, "Upend");
        return rc;
    }

    std::shared_ptr<const HttpExchange> Start(const std::string& url, const FormFields& fields) {
        if (multi == nullptr) return FailedAtOnce("HTTP client unavailable");
        auto transfer = std::make_unique<Transfer>();
        transfer->exchange = std::make_shared<HttpExchange>();
        transfer->maxBodyBytes = options.maxBodyBytes;
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) return FailedAtOnce("HTTP client unavailable");
        // "Expect:" stops libcurl from waiting for a 100-continue on larger bodies.
        for (const char* header : {"Content-Type: application/x-www-form-urlencoded", "Expect:"}) {
            curl_slist* grown = curl_slist_append(transfer->headers, header);
            if (grown == nullptr) return FailedAtOnce("out of memory");
            transfer->headers = grown;
        }
        CURLcode rc = Configure(*transfer, url, EncodeForm(fields));
        if (rc != CURLE_OK) return FailedAtOnce(curl_easy_strerror(rc));
        CURLMcode added = curl_multi_add_handle(multi, transfer->easy);
        if (added != CURLM_OK) return FailedAtOnce(curl_multi_strerror(added));
        std::shared_ptr<const HttpExchange> exchange = transfer->exchange;
        transfers.emplace(transfer->easy, std::move(transfer));
        return exchange;
    }

    void Finish(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(multi, easy);
        auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        Transfer& transfer = *it->second;
        HttpExchange& exchange = *transfer.exchange;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        exchange.status = status;
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            exchange.body.clear();  // a cut reply would only mislead its reader
            exchange.error = kTooLarge;
        } else if (result != CURLE_OK) {
            exchange.error = curl_easy_strerror(result);
        } else if (status < 200 || status >= 300) {
            exchange.error = "HTTP " + std::to_string(status);
        } else {
            exchange.ok = true;
        }
        exchange.done = true;
        transfers.erase(it);
    }

    void Poll() {
        if (multi == nullptr || transfers.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with its handle: copy what Finish needs first.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            Finish(easy, result);
        }
    }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<const HttpExchange> HttpClient::PostForm(const std::string& url,
                                                         const FormFields& fields) {
    return impl_->Start(url, fields);
}

void HttpClient::Poll() { impl_->Poll(); }

size_t HttpClient::active() const { return impl_->transfers.size(); }

}  // namespace engine
