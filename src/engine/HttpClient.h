// The HTTP client: form POSTs that run in the background and are polled from the main loop,
// so no frame ever waits on the network. Each exchange has a total time-out.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One request and, once done, its outcome. Shared between the client and whoever waits.
struct HttpExchange {
    bool done = false;
    bool ok = false;    // completed with a 2xx status
    long status = 0;    // HTTP status, 0 when no reply came
    std::string body;   // reply body (capped, see HttpClient)
    std::string error;  // why it failed, for the log; empty on success
};

class HttpClient {
public:
    struct Options {
        std::chrono::milliseconds totalTimeout{30000};
        size_t maxBodyBytes = 1 << 20;  // a longer reply fails ("reply too large")
        bool verifyPeer = true;         // HTTPS certificate checks
        std::string caFile;             // extra CA bundle (tests with their own certificate)
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a POST with the fields URL-encoded in the given order. Never blocks.
    std::shared_ptr<const HttpExchange> PostForm(const std::string& url, const FormFields& fields);
    // Advances transfers without waiting; completed exchanges are marked done. Main loop only.
    void Poll();
    // Number of exchanges still running.
    size_t active() const;

    // application/x-www-form-urlencoded encoding of the fields, in order.
    static std::string EncodeForm(const FormFields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
