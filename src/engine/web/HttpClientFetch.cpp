// HttpClient in the browser: each exchange is one request through the browser's own fetch
// machinery (Emscripten's fetch API). The browser calls back between frames; Poll() hands the
// outcomes to the exchanges, so whoever waits sees them in the main loop, as on the desktop.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/HttpClient.h"

namespace engine {
namespace {

constexpr const char* kTooLarge = "reply too large";

std::shared_ptr<HttpExchange> FailedAtOnce(std::string error) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->done = true;
    exchange->error = std::move(error);
    return exchange;
}

// One request in flight; the client owns it, the exchange is shared with whoever waits.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    std::string body;  // the browser reads the request body from here until the fetch ends
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;  // set by the browser's callback, handed on by Poll()
    long status = 0;
    std::string reply;
    std::string failure;  // empty when the fetch completed
};

void Record(emscripten_fetch_t* fetch, bool completed) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer == nullptr) return;  // the client went first
    transfer->finished = true;
    transfer->status = fetch->status;
    if (fetch->data != nullptr && fetch->numBytes > 0)
        transfer->reply.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (!completed) {
        // A reply with an error status still counts as a reply; no status is no reply at all.
        transfer->failure = fetch->status != 0 ? "HTTP " + std::to_string(fetch->status)
                            : fetch->statusText[0] != '\0'
                                ? std::string("no reply: ") + fetch->statusText
                                : "no reply (network error or time-out)";
    }
}

void OnSuccess(emscripten_fetch_t* fetch) { Record(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Record(fetch, false); }

}  // namespace

struct HttpClient::Impl {
    Options options;
    std::unordered_map<Transfer*, std::unique_ptr<Transfer>> transfers;

    explicit Impl(Options o) : options(std::move(o)) {}

    ~Impl() {
        // Whoever still waits on an exchange sees it end instead of waiting forever.
        for (auto& [key, transfer] : transfers) {
            if (transfer->fetch != nullptr) {
                transfer->fetch->userData = nullptr;
                emscripten_fetch_close(transfer->fetch);  // aborts one still running
            }
            transfer->exchange->error = "cancelled";
            transfer->exchange->done = true;
        }
    }

    std::shared_ptr<const HttpExchange> Start(const std::string& url, const FormFields& fields) {
        auto transfer = std::make_unique<Transfer>();
        transfer->exchange = std::make_shared<HttpExchange>();
        transfer->body = EncodeForm(fields);

        static const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                               nullptr};
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "POST");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = kHeaders;
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
        attr.timeoutMSecs = static_cast<unsigned long>(
            std::max<std::chrono::milliseconds::rep>(options.totalTimeout.count(), 1));
        attr.onsuccess = &OnSuccess;
        attr.onerror = &OnError;
        attr.userData = transfer.get();
        transfer->fetch = emscripten_fetch(&attr, url.c_str());
        if (transfer->fetch == nullptr) return FailedAtOnce("HTTP client unavailable");
        std::shared_ptr<const HttpExchange> exchange = transfer->exchange;
        Transfer* key = transfer.get();
        transfers.emplace(key, std::move(transfer));
        return exchange;
    }

    void Finish(Transfer& transfer) {
        HttpExchange& exchange = *transfer.exchange;
        exchange.status = transfer.status;
        if (!transfer.failure.empty()) {
            exchange.error = transfer.failure;
        } else if (options.maxBodyBytes > 0 && transfer.reply.size() > options.maxBodyBytes) {
            exchange.error = kTooLarge;  // a cut reply would only mislead its reader
        } else if (transfer.status < 200 || transfer.status >= 300) {
            exchange.error = "HTTP " + std::to_string(transfer.status);
        } else {
            exchange.body = std::move(transfer.reply);
            exchange.ok = true;
        }
        exchange.done = true;
        transfer.fetch->userData = nullptr;
        emscripten_fetch_close(transfer.fetch);
        transfer.fetch = nullptr;
    }

    void Poll() {
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (!it->second->finished) {
                ++it;
                continue;
            }
            Finish(*it->second);
            it = transfers.erase(it);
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
