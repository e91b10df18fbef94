// Test double of the leaderboard service: a loopback cpp-httplib server that records every form
// it receives (field order included) and answers downloads with a scripted reply. Replies can be
// held back to keep an exchange in flight. Owns its server thread; stops it when destroyed.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/online/HighscoreManager.h"

namespace testing_support {

class FakeLeaderboard {
public:
    struct Request {
        std::string path;
        std::string contentType;
        std::vector<std::string> fieldOrder;  // names as they came in the body
        httplib::Params fields;               // decoded by httplib's own form reader

        std::string Field(const std::string& name) const {
            auto it = fields.find(name);
            return it == fields.end() ? "<missing>" : it->second;
        }
    };

    FakeLeaderboard() {
        auto record = [this](const httplib::Request& request, httplib::Response& reply) {
            std::unique_lock lock(mutex_);
            requests_.push_back({request.path, request.get_header_value("Content-Type"),
                                 FieldOrder(request.body), request.params});
            // Bounded, so a test that forgets to release cannot hang the server's stop.
            const bool upload = request.path == HighscoreManager::kUploadPath;
            released_.wait_for(lock, std::chrono::seconds(10), [this, upload] {
                return !(upload ? holdingUploads_ : holdingDownloads_);
            });
            reply.status = upload ? uploadStatus_ : downloadStatus_;
            reply.set_content(upload ? "ok" : downloadBody_, "text/plain");
        };
        server_.Post(HighscoreManager::kUploadPath, record);
        server_.Post(HighscoreManager::kDownloadPath, record);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 400 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    ~FakeLeaderboard() {
        Hold(false);
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    FakeLeaderboard(const FakeLeaderboard&) = delete;
    FakeLeaderboard& operator=(const FakeLeaderboard&) = delete;

    bool running() const { return port_ > 0 && server_.is_running(); }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void SetDownloadReply(int status, std::string body) {
        std::lock_guard lock(mutex_);
        downloadStatus_ = status;
        downloadBody_ = std::move(body);
    }
    void SetUploadStatus(int status) {
        std::lock_guard lock(mutex_);
        uploadStatus_ = status;
    }
    // While held, requests are recorded at once but answered only on release.
    void Hold(bool holding) { Hold(holding, holding); }
    void HoldDownloads(bool holding) { Hold(holdingUploads_, holding); }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<Request> requestsTo(const std::string& path) const {
        std::vector<Request> matching;
        for (Request& r : requests())
            if (r.path == path) matching.push_back(std::move(r));
        return matching;
    }
    size_t downloads() const { return requestsTo(HighscoreManager::kDownloadPath).size(); }
    size_t uploads() const { return requestsTo(HighscoreManager::kUploadPath).size(); }

private:
    void Hold(bool uploads, bool downloads) {
        {
            std::lock_guard lock(mutex_);
            holdingUploads_ = uploads;
            holdingDownloads_ = downloads;
        }
        released_.notify_all();
    }

    static std::vector<std::string> FieldOrder(const std::string& body) {
        std::vector<std::string> names;
        size_t start = 0;
        while (start <= body.size() && !body.empty()) {
            size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            std::string pair = body.substr(start, end - start);
            names.push_back(pair.substr(0, pair.find('=')));
            start = end + 1;
        }
        return names;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holdingUploads_ = false;
    bool holdingDownloads_ = false;
    int uploadStatus_ = 200;
    int downloadStatus_ = 200;
    std::string downloadBody_;
    std::vector<Request> requests_;
};

}  // namespace testing_support
