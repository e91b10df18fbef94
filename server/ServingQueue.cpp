#include "ServingQueue.h"

#include <algorithm>

namespace upend::leaderboard {

ServingQueue::ServingQueue(std::unique_ptr<ConnectionReactor> reactor, size_t waiting_threads)
    : reactor_(std::move(reactor)), waiting_(std::max<size_t>(waiting_threads, 1)) {}

ServingQueue::~ServingQueue() { shutdown(); }

void ServingQueue::shutdown() {
    if (shut_down_) return;
    shut_down_ = true;
    // The waiting requests first: they hand their connections back to the reactor (Rest,
    // Close), which must still be there. What epoll threads hand over after this is dropped
    // with the reactor's connections, unanswered and so not acknowledged.
    waiting_.shutdown();
    reactor_->shutdown();
}

}  // namespace upend::leaderboard
