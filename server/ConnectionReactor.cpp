#include "ConnectionReactor.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ThrottledLog.h"

namespace upend::leaderboard {
namespace {

constexpr int kMaxEvents = 256;
// How often idle connections are checked against their expiry, in milliseconds.
constexpr int kSweepMillis = 50;
// Each serving thread watches its own share of the connections and serves their requests
// itself: a request costs no hand-over between threads.
size_t ShardCount(size_t threads) { return std::max<size_t>(threads, 1); }
// httplib's accept loop hands each new socket to the task queue; taking it in is quick.
constexpr size_t kAcceptThreads = 2;

// Admission notices, at most one a second: a flood must not flood the log too.
void LogNotice(const std::string& notice) {
    static ThrottledLog log;
    log.Write(notice);
}

}  // namespace

ConnectionReactor::ConnectionReactor(size_t threads, size_t per_address, size_t max_connections,
                                     Serve serve, CutOff cut_off)
    : admission_(per_address, max_connections),
      serve_(std::move(serve)),
      cut_off_(std::move(cut_off)),
      pool_(kAcceptThreads) {
    for (size_t i = 0; i < ShardCount(threads); ++i) {
        auto shard = std::make_unique<Shard>();
        shard->epoll_fd = epoll_create1(EPOLL_CLOEXEC);
        shard->wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (shard->epoll_fd < 0 || shard->wake_fd < 0) {
            shutdown();
            throw std::runtime_error("cannot create epoll or eventfd");
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;  // null marks the wake-up descriptor
        epoll_ctl(shard->epoll_fd, EPOLL_CTL_ADD, shard->wake_fd, &event);
        shards_.push_back(std::move(shard));
    }
    for (auto& shard : shards_) {
        shard->thread = std::thread([this, raw = shard.get()] { Loop(*raw); });
    }
}

ConnectionReactor::~ConnectionReactor() {
    shutdown();
    for (auto& shard : shards_) {
        if (shard->wake_fd >= 0) ::close(shard->wake_fd);
        if (shard->epoll_fd >= 0) ::close(shard->epoll_fd);
    }
}

void ConnectionReactor::enqueue(std::function<void()> fn) { pool_.enqueue(std::move(fn)); }

void ConnectionReactor::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    quit_ = true;
    for (auto& shard : shards_) {
        Wake(*shard);
        if (shard->thread.joinable()) shard->thread.join();
    }
    // Busy connections finish their request; Rest then closes them (stopping is set).
    pool_.shutdown();
    for (auto& shard : shards_) {
        std::lock_guard lock(shard->mutex);
        shard->connections.clear();
    }
}

ConnectionReactor::Shard& ConnectionReactor::ShardOf(const HttpConnection& connection) {
    return *shards_[static_cast<size_t>(connection.socket()) % shards_.size()];
}

void ConnectionReactor::Adopt(std::unique_ptr<HttpConnection> connection) {
    AdmissionControl::Admission admission = admission_.Admit(*connection);
    if (!admission.notice.empty()) LogNotice(admission.notice);
    if (admission.shed_socket >= 0) {
        Shard& shed = *shards_[static_cast<size_t>(admission.shed_socket) % shards_.size()];
        shed.shed_wanted = true;
        Wake(shed);
    }
    if (!admission.ticket) return;  // refused: dropping it closes the socket
    Shard& shard = ShardOf(*connection);
    std::lock_guard lock(shard.mutex);
    if (shard.stopping) return;
    HttpConnection& watched = *connection;
    shard.connections.emplace(&watched,
                              Entry{std::move(connection), std::move(admission.ticket), false});
    Arm(shard, watched, false, true);
}

void ConnectionReactor::Wake(Shard& shard) {
    const uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(shard.wake_fd, &one, sizeof one);
}

void ConnectionReactor::CloseShed(Shard& shard) {
    // On the shard's own thread, so no event for these connections is being handled.
    std::lock_guard lock(shard.mutex);
    std::erase_if(shard.connections, [](const auto& entry) {
        return !entry.second.busy && entry.second.connection->shed_requested();
    });
}

void ConnectionReactor::Rest(HttpConnection& connection) {
    Shard& shard = ShardOf(connection);
    std::unique_ptr<HttpConnection> closing;
    {
        std::lock_guard lock(shard.mutex);
        if (!shard.stopping) {
            shard.connections[&connection].busy = false;
            // Re-armed under the lock: once armed, the epoll thread may own and close it. A
            // reply not all sent yet waits for the socket to take more.
            Arm(shard, connection, connection.sending(), false);
            return;
        }
        auto it = shard.connections.find(&connection);
        if (it == shard.connections.end()) return;
        closing = std::move(it->second.connection);
        shard.connections.erase(it);
    }
    // Shutting down, nobody watches any more: the reply in flight still goes out (within the
    // write time-out), outside the lock.
    closing->Flush();
}

void ConnectionReactor::Requeue(HttpConnection& connection) {
    Shard& shard = ShardOf(connection);
    std::lock_guard lock(shard.mutex);
    shard.requeued.push_back(&connection);  // still busy: no sweep closes it meanwhile
}

void ConnectionReactor::ServeRequeued(Shard& shard) {
    std::vector<HttpConnection*> turn;
    {
        std::lock_guard lock(shard.mutex);
        turn.swap(shard.requeued);
    }
    for (HttpConnection* connection : turn) serve_(*connection);
}

void ConnectionReactor::Close(HttpConnection& connection) {
    Shard& shard = ShardOf(connection);
    std::lock_guard lock(shard.mutex);
    shard.connections.erase(&connection);
}

void ConnectionReactor::Arm(Shard& shard, HttpConnection& connection, bool want_write,
                            bool first_time) {
    // One-shot: after an event the descriptor stays quiet until armed again, so a connection
    // is never seen twice at once.
    epoll_event event{};
    event.events = (want_write ? EPOLLOUT : EPOLLIN) | EPOLLONESHOT | EPOLLRDHUP;
    event.data.ptr = &connection;
    epoll_ctl(shard.epoll_fd, first_time ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, connection.socket(),
              &event);
}

void ConnectionReactor::Loop(Shard& shard) {
    pthread_setname_np(pthread_self(), "lb-serve");
    std::vector<epoll_event> events(kMaxEvents);
    auto last_sweep = HttpConnection::Clock::now();
    while (!quit_) {
        // Requeued connections have whole requests buffered: do not sleep on them.
        const bool ready = [&] {
            std::lock_guard lock(shard.mutex);
            return !shard.requeued.empty();
        }();
        const int count =
            epoll_wait(shard.epoll_fd, events.data(), kMaxEvents, ready ? 0 : kSweepMillis);
        for (int i = 0; i < count; ++i) {
            auto* connection = static_cast<HttpConnection*>(events[i].data.ptr);
            if (connection == nullptr) {
                uint64_t drained = 0;
                [[maybe_unused]] auto read = ::read(shard.wake_fd, &drained, sizeof drained);
                continue;
            }
            OnReady(shard, connection);
        }
        if (ready) ServeRequeued(shard);
        if (shard.shed_wanted.exchange(false)) CloseShed(shard);
        const auto now = HttpConnection::Clock::now();
        if (now - last_sweep >= std::chrono::milliseconds(kSweepMillis)) {
            CloseExpired(shard, now);
            last_sweep = now;
        }
    }
    std::lock_guard lock(shard.mutex);
    shard.stopping = true;
    std::erase_if(shard.connections, [](const auto& entry) { return !entry.second.busy; });
}

void ConnectionReactor::OnReady(Shard& shard, HttpConnection* connection) {
    // Armed connections belong to this thread. A thread that armed one (a shutdown's flush,
    // the accept pool's Adopt) did so under the lock; taking it orders that thread's writes to
    // the connection before this thread's reads (epoll alone says nothing about memory).
    { std::lock_guard lock(shard.mutex); }
    switch (connection->Advance(HttpConnection::Clock::now())) {
        case HttpConnection::Progress::Waiting:
            Arm(shard, *connection, false, false);
            return;
        case HttpConnection::Progress::WantWrite:
            Arm(shard, *connection, true, false);
            return;
        case HttpConnection::Progress::Closed: {
            std::lock_guard lock(shard.mutex);
            shard.connections.erase(connection);
            return;
        }
        case HttpConnection::Progress::Whole: {
            {
                std::lock_guard lock(shard.mutex);
                shard.connections[connection].busy = true;
            }
            serve_(*connection);
            return;
        }
    }
}

void ConnectionReactor::CloseExpired(Shard& shard, HttpConnection::Clock::time_point now) {
    std::lock_guard lock(shard.mutex);
    std::erase_if(shard.connections, [&](const auto& entry) {
        const HttpConnection& connection = *entry.second.connection;
        if (entry.second.busy || connection.expiry() > now) return false;
        if (connection.mid_request() && cut_off_) cut_off_(connection);
        return true;
    });
}

}  // namespace upend::leaderboard
