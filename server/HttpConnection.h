// HttpConnection: one accepted client socket (plain or TLS) with its receive and send
// buffers, as the httplib::Stream the HTTP layer reads requests from and writes replies to.
// The socket is non-blocking throughout. While idle the connection belongs to the reactor,
// which calls Advance() as bytes arrive; once a whole request is buffered it is served.
// A reply the client does not take at once is left to the reactor too, so a slow reader holds
// no thread either.
// Owns the socket and the SSL object, closing both when destroyed.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

#include "ConnectionLimits.h"
#include "RequestFraming.h"

namespace upend::leaderboard {

class HttpConnection : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    enum class Progress {
        Waiting,    // wants more bytes from the client
        WantWrite,  // TLS needs to send before it can go on
        Whole,      // a whole request is buffered: serve it
        Closed,     // the client went away or broke the protocol
    };

    // Takes ownership of fd and of ssl (null for plain HTTP, else in accept state).
    HttpConnection(int fd, SSL* ssl, const ConnectionLimits& limits);
    ~HttpConnection() override;

    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Reactor side, never blocks: finishes the TLS handshake, then the reply left to it (and
    // then lingers or closes if the serving code said so), then takes what has arrived.
    Progress Advance(Clock::time_point now);
    // When the reactor gives up on the connection: idle too long, a request too slow, or a
    // reply not taken.
    Clock::time_point expiry() const;
    // True when part of a request has arrived (a cut-off is then worth a log line).
    bool mid_request() const { return pending() > 0 && !lingering_ && !sending(); }
    // True while part of a reply waits for the client to take it.
    bool sending() const { return !out_.empty(); }

    // Serving side: before and after the HTTP layer serves one request. BeginRequest frames
    // the request at the front of the buffer; the HTTP layer may read up to its end, no further.
    void BeginRequest();
    const RequestFraming::Frame& frame() const { return frame_; }
    // Sends what of the reply the socket takes now and leaves the rest to the reactor;
    // false when the connection cannot go on.
    bool FinishRequest(Clock::time_point now);
    // Closes the connection once the reply has gone out (at once when it has).
    void CloseAfterReply() { close_after_reply_ = true; }
    // Sends all of the reply, waiting up to the write time-out: for replies too large to keep
    // (from write) and for the last reply at shutdown.
    bool Flush();
    // True while the connection may carry another request.
    bool reusable() const { return !broken_ && !peer_closed_ && !exhausted_; }
    // True when the HTTP layer wanted more of a request than had arrived, or more than its
    // byte budget: the rest of it may still be coming.
    bool exhausted() const { return exhausted_; }
    // Once the reply has gone out, ends sending and lets the reactor swallow what the client
    // still sends for a moment, so the reply is not lost to a reset caused by unread bytes.
    void Linger(Clock::time_point now);
    bool HasWholeRequest() const;

    // Admission control, from any thread: whether the connection waits for a new request
    // with nothing of one received and nothing left to send, and the mark that asks its
    // reactor thread to close it.
    bool idle() const { return idle_.load(std::memory_order_relaxed); }
    void RequestShed() { shed_requested_.store(true, std::memory_order_relaxed); }
    bool shed_requested() const { return shed_requested_.load(std::memory_order_relaxed); }
    // The client address as admission control groups it (AdmissionControl::GroupOf).
    const std::string& address_group() const { return address_group_; }

    size_t requests_served() const { return requests_served_; }
    Clock::time_point request_started() const { return request_started_; }
    const std::string& peer_ip() const { return peer_ip_; }
    SSL* ssl() const { return ssl_; }

    // httplib::Stream
    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

private:
    static constexpr size_t kReadChunk = 16 * 1024;

    // Outcome of one non-blocking socket call: > 0 bytes moved, or one of these.
    static constexpr ssize_t kEof = 0;
    static constexpr ssize_t kError = -1;
    static constexpr ssize_t kWantRead = -2;
    static constexpr ssize_t kWantWrite = -3;

    size_t pending() const { return in_.size() - in_pos_; }
    // Bytes of the framed request the HTTP layer has not read yet.
    size_t request_left() const;
    ssize_t ReceiveSome(char* buffer, size_t size);
    ssize_t SendSome(const char* data, size_t size);
    // The outcome of a plain socket call that returned n, read from errno at once; `blocked`
    // is what a call that would block waits for.
    static ssize_t SocketOutcome(ssize_t n, ssize_t blocked);
    // The outcome of a TLS call that returned n, read from SSL_get_error at once; `closed` is
    // what the peer's close_notify means to this call.
    ssize_t TlsOutcome(int n, ssize_t closed) const;
    // Waits for the socket (POLLIN or POLLOUT) until timeout or deadline; false if neither.
    bool Wait(short events, std::chrono::milliseconds timeout, Clock::time_point deadline) const;
    // Sends what the socket takes of out_ without waiting: 1 once all of it is out, else
    // kWantWrite / kWantRead, or kError (the connection is then broken).
    ssize_t SendBuffered(Clock::time_point now);
    void Compact();
    Progress AdvanceOnce(Clock::time_point now);
    void UpdateIdle() { idle_.store(pending() == 0 && !sending(), std::memory_order_relaxed); }

    int fd_;
    SSL* ssl_;
    ConnectionLimits limits_;
    bool handshaking_;

    std::string in_;
    size_t in_pos_ = 0;
    std::string out_;
    size_t out_sent_ = 0;

    Clock::time_point accepted_;
    Clock::time_point idle_since_;
    Clock::time_point request_started_;
    Clock::time_point last_progress_;
    Clock::time_point reply_left_;     // when serving left the rest of a reply to the reactor
    Clock::time_point send_progress_;  // when the client last took some of it
    RequestFraming::Frame frame_;
    size_t request_end_ = 0;  // in in_, when frame_ is whole
    size_t budget_left_ = 0;
    size_t requests_served_ = 0;
    bool peer_closed_ = false;
    bool broken_ = false;
    bool exhausted_ = false;
    bool lingering_ = false;
    bool linger_after_reply_ = false;
    bool close_after_reply_ = false;

    std::atomic<bool> idle_{true};
    std::atomic<bool> shed_requested_{false};
    std::string address_group_;
    std::string peer_ip_, local_ip_;
    int peer_port_ = -1, local_port_ = -1;
};

}  // namespace upend::leaderboard
