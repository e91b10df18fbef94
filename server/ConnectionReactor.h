// ConnectionReactor: the connections behind the HTTP server. A few serving threads, each with
// its own epoll set and its share of the connections, read what arrives and, once a whole
// request is buffered, serve it on the spot (no hand-over to another thread: that cost more
// than the request). They never wait on a client: a half-received request or a reply not yet
// taken waits in the epoll set, so slow or idle clients hold no thread. They close connections
// that idle past keep-alive or send too slowly, and admission control (AdmissionControl)
// decides which new connections come in.
//
// Ownership: the reactor owns every connection it was given (Adopt). A connection being served
// is the serving code's until it calls Rest (keep it open) or Close. httplib creates the
// reactor through Server::new_task_queue and destroys it after shutdown().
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

    // httplib::TaskQueue: tasks from the accept loop (taking in new sockets), run on a small
    // pool of their own.
    void enqueue(std::function<void()> fn) override;
    // Stops watching (closing idle connections) once the requests being served are done, then
    // joins the threads.
    void shutdown() override;

    // Takes a newly accepted connection, from any thread, when admission control lets it in
    // (shedding the oldest idle connection past a cap); else closes it.
    void Adopt(std::unique_ptr<HttpConnection> connection);
    size_t open_connections() const { return admission_.open(); }
    // The serving code is done with connection for now; it goes back to being watched.
    void Rest(HttpConnection& connection);
    // The serving code has more whole requests of connection to serve, after the others'
    // turn: it is served again once this thread's ready events are handled.
    void Requeue(HttpConnection& connection);
    // The serving code is done with connection for good.
    void Close(HttpConnection& connection);

private:
    struct Entry {
        std::unique_ptr<HttpConnection> connection;
        // Destroyed first: the connection outlives its place in admission control.
        std::unique_ptr<AdmissionControl::Ticket> ticket;
        bool busy = false;  // being served
    };
    // One epoll thread and the connections it watches; a connection's shard follows from its
    // socket number, so it is found again without being told.
    struct Shard {
        int epoll_fd = -1;
        int wake_fd = -1;
        std::mutex mutex;  // guards connections, the busy flags and stopping
        std::unordered_map<HttpConnection*, Entry> connections;
        bool stopping = false;
        std::atomic<bool> shed_wanted{false};   // admission control marked connections here
        std::vector<HttpConnection*> requeued;  // served again next round; busy meanwhile
        std::thread thread;
    };

    Shard& ShardOf(const HttpConnection& connection);
    void Loop(Shard& shard);
    void OnReady(Shard& shard, HttpConnection* connection);
    static void Arm(Shard& shard, HttpConnection& connection, bool want_write, bool first_time);
    void CloseExpired(Shard& shard, HttpConnection::Clock::time_point now);
    void CloseShed(Shard& shard);
    void ServeRequeued(Shard& shard);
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
