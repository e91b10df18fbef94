// Test double of a misbehaving leaderboard host: a loopback cpp-httplib server (plain HTTP, or
// HTTPS with a given certificate) that answers both protocol paths with whatever reply the test
// chooses: any status and body, a body sent in chunks with no declared length, after a delay.
// Owns its server thread; destroying it cuts delayed replies short and stops the server.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "game/online/HighscoreManager.h"

namespace testing_support {

class FaultyLeaderboard {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool chunked = false;                // no Content-Length: the body is streamed in pieces
        std::chrono::milliseconds delay{0};  // wait this long before answering
    };
    // Chooses the reply for a request to `path` (the upload or the download path).
    using Answer = std::function<Reply(const std::string& path)>;

    // Plain HTTP.
    explicit FaultyLeaderboard(Answer answer)
        : FaultyLeaderboard(std::move(answer), std::make_unique<httplib::Server>(), "http") {}
    // HTTPS with the PEM files given.
    FaultyLeaderboard(Answer answer, const std::string& certFile, const std::string& keyFile)
        : FaultyLeaderboard(std::move(answer),
                            std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()),
                            "https") {}

    ~FaultyLeaderboard() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        woken_.notify_all();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    FaultyLeaderboard(const FaultyLeaderboard&) = delete;
    FaultyLeaderboard& operator=(const FaultyLeaderboard&) = delete;

    bool running() const { return port_ > 0 && server_->is_running(); }
    std::string host() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }

private:
    FaultyLeaderboard(Answer answer, std::unique_ptr<httplib::Server> server, std::string scheme)
        : answer_(std::move(answer)), server_(std::move(server)), scheme_(std::move(scheme)) {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            Respond(request, response);
        };
        server_->Post(HighscoreManager::kUploadPath, handle);
        server_->Post(HighscoreManager::kDownloadPath, handle);
        if (!server_->is_valid()) return;  // a TLS server whose certificate did not load
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 400 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void Respond(const httplib::Request& request, httplib::Response& response) {
        const Reply reply = answer_(request.path);
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex_);
            woken_.wait_for(lock, reply.delay, [this] { return stopping_; });
        }
        response.status = reply.status;
        if (!reply.chunked) {
            response.set_content(reply.body, "text/plain");
            return;
        }
        auto body = std::make_shared<const std::string>(reply.body);
        response.set_chunked_content_provider(
            "text/plain", [body](size_t offset, httplib::DataSink& sink) {
                constexpr size_t kPiece = 64 * 1024;
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                const size_t n = std::min(kPiece, body->size() - offset);
                return sink.write(body->data() + offset, n);  // false once the client has gone
            });
    }

    Answer answer_;
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopping_ = false;
};

}  // namespace testing_support
