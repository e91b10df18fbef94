// ConnectionReactor: the task queue behind the HTTP server. Worker threads only ever serve
// requests that have fully arrived; a few epoll threads (each watching its share of the
// connections) read what arrives on idle or half-received connections, hand whole requests to
// the workers and close connections that idle past keep-alive or send too slowly. So slow or
// idle clients cost no worker.
//
// Ownership: the reactor owns every connection it was given (Adopt). A connection handed to a
// worker is that worker's to use until it calls Rest (keep it open) or Close. httplib creates
// the reactor through Server::new_task_queue and destroys it after shutdown().
#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "AdmissionControl.h"
#include "HttpConnection.h"

namespace upend::leaderboard {

class ConnectionReactor : public httplib::TaskQueue {
public:
    // Serves the whole request(s) buffered in a connection; must end with Rest or Close.
    using Serve = std::function<void(HttpConnection&)>;
    // Told about a connection closed for sending a request too slowly.
    using CutOff = std::function<void(const HttpConnection&)>;

    // max_connections caps the connections open at once (and per_address those of one client
    // address group, AdmissionControl).
    ConnectionReactor(size_t threads, size_t per_address, size_t max_connections, Serve serve,
                      CutOff cut_off);
    ~ConnectionReactor() override;

    // httplib::TaskQueue: tasks from the accept loop, run on the workers.
    void enqueue(std::function<void()> fn) override;
    // Stops watching (closing idle connections), then lets the workers finish and joins them.
    void shutdown() override;

    // Takes a newly accepted connection, from any thread, when admission control lets it in
    // (shedding the oldest idle connection past a cap); else closes it.
    void Adopt(std::unique_ptr<HttpConnection> connection);
    size_t open_connections() const { return admission_.open(); }
    // A worker is done with connection for now; it goes back to being watched.
    void Rest(HttpConnection& connection);
    // A worker is done with connection for good.
    void Close(HttpConnection& connection);

private:
    struct Entry {
        std::unique_ptr<HttpConnection> connection;
        // Destroyed first: the connection outlives its place in admission control.
        std::unique_ptr<AdmissionControl::Ticket> ticket;
        bool busy = false;  // being served
    };
    // One epoll thread and the connections it watches; a connection's shard follows from its
    // socket number, so workers find it again without being told.
    struct Shard {
        int epoll_fd = -1;
        int wake_fd = -1;
        std::mutex mutex;  // guards connections, the busy flags and stopping
        std::unordered_map<HttpConnection*, Entry> connections;
        bool stopping = false;
        std::atomic<bool> shed_wanted{false};  // admission control marked connections here
        std::thread thread;
    };

    Shard& ShardOf(const HttpConnection& connection);
    void Loop(Shard& shard);
    void OnReady(Shard& shard, HttpConnection* connection);
    static void Arm(Shard& shard, HttpConnection& connection, bool want_write, bool first_time);
    void CloseExpired(Shard& shard, HttpConnection::Clock::time_point now);
    void CloseShed(Shard& shard);
    static void Wake(Shard& shard);

    AdmissionControl admission_;
    Serve serve_;
    CutOff cut_off_;
    httplib::ThreadPool pool_;
    std::vector<std::unique_ptr<Shard>> shards_;
    std::atomic<bool> quit_{false};
    bool shut_down_ = false;
};

}  // namespace upend::leaderboard
