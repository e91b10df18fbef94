// ServingQueue: the task queue the HTTP server is given. It owns the connection reactor,
// where requests are served on the epoll thread that read them, and a pool of threads for
// requests that wait on the store (uploads wait for their group commit): an epoll thread
// that waited there would hold every other connection it watches, and only one upload per
// epoll thread could join a commit. At shutdown the pool finishes its requests before the
// reactor closes the connections.
#pragma once

#include <httplib.h>

#include <functional>
#include <memory>

#include "ConnectionReactor.h"

namespace upend::leaderboard {

class ServingQueue : public httplib::TaskQueue {
public:
    ServingQueue(std::unique_ptr<ConnectionReactor> reactor, size_t waiting_threads);
    ~ServingQueue() override;

    ConnectionReactor& reactor() { return *reactor_; }

    // httplib::TaskQueue: taking in new sockets, handed to the reactor.
    void enqueue(std::function<void()> fn) override { reactor_->enqueue(std::move(fn)); }
    void shutdown() override;

    // Runs serve on a thread that may wait. After shutdown it never runs: the connection it
    // serves is closed unanswered with the others.
    void ServeWaiting(std::function<void()> serve) { waiting_.enqueue(std::move(serve)); }

private:
    std::unique_ptr<ConnectionReactor> reactor_;
    httplib::ThreadPool waiting_;
    bool shut_down_ = false;
};

}  // namespace upend::leaderboard
