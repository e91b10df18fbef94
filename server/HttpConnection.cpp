#include "HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "AdmissionControl.h"
#include "RequestFraming.h"

namespace upend::leaderboard {
namespace {

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

HttpConnection::HttpConnection(int fd, SSL* ssl, const ConnectionLimits& limits)
    : fd_(fd), ssl_(ssl), limits_(limits), handshaking_(ssl != nullptr) {
    accepted_ = idle_since_ = request_started_ = last_progress_ = Clock::now();
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, peer_ip_, peer_port_);
        address_group_ = AdmissionControl::GroupOf(address);
    }
    length = sizeof address;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, local_ip_, local_port_);
    }
}

HttpConnection::~HttpConnection() {
    if (ssl_) {
        if (!handshaking_ && !broken_) SSL_shutdown(ssl_);  // best effort, never waits
        SSL_free(ssl_);
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

ssize_t HttpConnection::SocketOutcome(ssize_t n, ssize_t blocked) {
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return blocked;
    return kError;
}

ssize_t HttpConnection::TlsOutcome(int n, ssize_t closed) const {
    if (n > 0) return n;
    switch (SSL_get_error(ssl_, n)) {
        case SSL_ERROR_WANT_READ:
            return kWantRead;
        case SSL_ERROR_WANT_WRITE:
            return kWantWrite;
        case SSL_ERROR_ZERO_RETURN:
            return closed;
        default:
            return kError;
    }
}

ssize_t HttpConnection::ReceiveSome(char* buffer, size_t size) {
    if (!ssl_) return SocketOutcome(::recv(fd_, buffer, size, 0), kWantRead);
    return TlsOutcome(SSL_read(ssl_, buffer, static_cast<int>(std::min<size_t>(size, 1 << 30))),
                      kEof);
}

ssize_t HttpConnection::SendSome(const char* data, size_t size) {
    if (!ssl_) return SocketOutcome(::send(fd_, data, size, MSG_NOSIGNAL), kWantWrite);
    // The peer closing TLS while a reply is still going out breaks the connection.
    return TlsOutcome(SSL_write(ssl_, data, static_cast<int>(std::min<size_t>(size, 1 << 30))),
                      kError);
}

bool HttpConnection::Wait(short events, std::chrono::milliseconds timeout,
                          Clock::time_point deadline) const {
    const auto now = Clock::now();
    const auto until_deadline =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    const auto wait = std::min(timeout, until_deadline);
    if (wait.count() <= 0) return false;
    pollfd entry{fd_, events, 0};
    int rc = 0;
    do {
        rc = ::poll(&entry, 1, static_cast<int>(wait.count()));
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

HttpConnection::Progress HttpConnection::Advance(Clock::time_point now) {
    const Progress progress = AdvanceOnce(now);
    UpdateIdle();
    return progress;
}

HttpConnection::Progress HttpConnection::AdvanceOnce(Clock::time_point now) {
    if (lingering_) {
        char discard[kReadChunk];
        ssize_t n = 0;
        while ((n = ReceiveSome(discard, sizeof discard)) > 0) {
        }
        return n == kWantRead ? Progress::Waiting : Progress::Closed;
    }
    if (handshaking_) {
        const int rc = SSL_accept(ssl_);
        if (rc != 1) {
            switch (SSL_get_error(ssl_, rc)) {
                case SSL_ERROR_WANT_READ:
                    return Progress::Waiting;
                case SSL_ERROR_WANT_WRITE:
                    return Progress::WantWrite;
                default:
                    broken_ = true;
                    return Progress::Closed;
            }
        }
        handshaking_ = false;
        idle_since_ = now;
    }
    if (sending()) {
        const ssize_t n = SendBuffered(now);
        if (n == kError) return Progress::Closed;
        if (n < 0) return n == kWantRead ? Progress::Waiting : Progress::WantWrite;
        if (close_after_reply_) return Progress::Closed;
        if (linger_after_reply_) {
            Linger(now);
            return Progress::Waiting;
        }
    }
    bool want_write = false;
    while (pending() < limits_.request_budget) {
        char chunk[kReadChunk];
        const ssize_t n = ReceiveSome(chunk, sizeof chunk);
        if (n > 0) {
            Compact();
            if (pending() == 0) request_started_ = now;  // first byte of a request
            in_.append(chunk, static_cast<size_t>(n));
            last_progress_ = now;
            // A plain socket that did not fill the chunk is drained for now; TLS may still
            // hold decrypted bytes, so it reads on until it would block.
            if (!ssl_ && static_cast<size_t>(n) < kReadChunk) break;
            continue;
        }
        if (n == kEof) peer_closed_ = true;
        if (n == kError) {
            broken_ = true;
            return Progress::Closed;
        }
        want_write = n == kWantWrite;
        break;
    }
    if (HasWholeRequest()) return Progress::Whole;
    if (peer_closed_) return Progress::Closed;
    return want_write ? Progress::WantWrite : Progress::Waiting;
}

HttpConnection::Clock::time_point HttpConnection::expiry() const {
    if (handshaking_) return accepted_ + limits_.request_timeout;
    if (lingering_) return idle_since_ + limits_.read_timeout;
    if (sending()) {
        // Like a request, a reply taken steadily but slowly is cut off too.
        return std::min(send_progress_ + limits_.write_timeout,
                        reply_left_ + limits_.request_timeout + limits_.write_timeout);
    }
    if (pending() > 0) {
        return std::min(request_started_ + limits_.request_timeout,
                        last_progress_ + limits_.read_timeout);
    }
    return idle_since_ + limits_.keep_alive_timeout;
}

bool HttpConnection::HasWholeRequest() const {
    if (pending() == 0 || lingering_) return false;
    return RequestFraming::IsWhole(std::string_view(in_).substr(in_pos_), limits_.max_body);
}

void HttpConnection::BeginRequest() {
    idle_.store(false, std::memory_order_relaxed);
    budget_left_ = limits_.request_budget;
    frame_ = RequestFraming::Inspect(std::string_view(in_).substr(in_pos_), limits_.max_body);
    request_end_ = in_pos_ + frame_.length;
}

size_t HttpConnection::request_left() const {
    if (frame_.verdict != RequestFraming::Verdict::Whole) return pending();
    return request_end_ > in_pos_ ? request_end_ - in_pos_ : 0;
}

bool HttpConnection::FinishRequest(Clock::time_point now) {
    ++requests_served_;
    // A body the HTTP layer did not read (a GET's, a refused one's) is skipped as framed, so
    // the next request starts where it does.
    if (frame_.verdict == RequestFraming::Verdict::Whole && in_pos_ < request_end_) {
        in_pos_ = request_end_;
    }
    // A client slow to take its reply must not hold the thread: what the socket does not
    // take now, the reactor sends as the client reads.
    reply_left_ = send_progress_ = now;
    if (broken_) out_.clear();
    if (sending()) SendBuffered(now);
    idle_since_ = now;
    // Bytes of the next request that came with this one: its clock starts now.
    if (pending() > 0) request_started_ = last_progress_ = now;
    Compact();
    UpdateIdle();
    return !broken_;
}

void HttpConnection::Linger(Clock::time_point now) {
    if (sending()) {
        linger_after_reply_ = true;
        return;
    }
    if (ssl_) SSL_shutdown(ssl_);
    ::shutdown(fd_, SHUT_WR);
    lingering_ = true;
    in_.clear();
    in_pos_ = 0;
    idle_since_ = now;
}

void HttpConnection::Compact() {
    if (in_pos_ == 0) return;
    if (in_pos_ == in_.size()) {
        in_.clear();
    } else if (in_pos_ > in_.size() / 2) {
        in_.erase(0, in_pos_);
    } else {
        return;
    }
    in_pos_ = 0;
}

ssize_t HttpConnection::SendBuffered(Clock::time_point now) {
    while (out_sent_ < out_.size()) {
        const ssize_t n = SendSome(out_.data() + out_sent_, out_.size() - out_sent_);
        if (n <= 0) {
            if (n != kWantWrite && n != kWantRead) {
                broken_ = true;
                out_.clear();
                out_sent_ = 0;
                return kError;
            }
            return n;  // TLS retries with the same bytes, as SSL_write requires
        }
        out_sent_ += static_cast<size_t>(n);
        send_progress_ = now;
    }
    out_.clear();
    out_sent_ = 0;
    return 1;
}

bool HttpConnection::Flush() {
    // Writes get their own time-out per wait, and the request's bound plus one such wait.
    const auto deadline = request_started_ + limits_.request_timeout + limits_.write_timeout;
    while (!broken_ && sending()) {
        const ssize_t n = SendBuffered(Clock::now());
        if (n < 0 && n != kError &&
            !Wait(n == kWantRead ? POLLIN : POLLOUT, limits_.write_timeout, deadline)) {
            broken_ = true;
        }
    }
    out_.clear();
    out_sent_ = 0;
    return !broken_;
}

// Serving side: everything a served request needs is buffered (RequestFraming), so there is
// never anything to wait for.
bool HttpConnection::is_readable() const { return request_left() > 0; }

bool HttpConnection::is_writable() const { return !broken_; }

ssize_t HttpConnection::read(char* ptr, size_t size) {
    if (budget_left_ == 0) {
        exhausted_ = true;  // the rest of this request stays unread: the connection cannot go on
        return -1;
    }
    // The serving thread never waits for the client: the reactor handed the request on once
    // framing found it whole, so wanting more than its framed end means the HTTP layer reads
    // the request differently (a POST without a length) or a body is refused unread. Waiting
    // here would let a few such clients hold every serving thread until their time-outs, and
    // reading on would take bytes of the next request.
    const size_t available = request_left();
    if (available == 0) {
        exhausted_ = true;
        return -1;
    }
    const size_t n = std::min({size, available, budget_left_});
    std::memcpy(ptr, in_.data() + in_pos_, n);
    in_pos_ += n;
    budget_left_ -= n;
    return static_cast<ssize_t>(n);
}

ssize_t HttpConnection::write(const char* ptr, size_t size) {
    if (broken_) return -1;
    // Head and body go out in one send when the reply is done (FinishRequest).
    out_.append(ptr, size);
    if (out_.size() >= kReadChunk * 4 && !Flush()) return -1;
    return static_cast<ssize_t>(size);
}

void HttpConnection::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = peer_ip_;
    port = peer_port_;
}

void HttpConnection::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = local_ip_;
    port = local_port_;
}

}  // namespace upend::leaderboard
