/*
 * Carries each accepted socket through a cycle of asynchronous steps: optional TLS handshake,
 * read, parse, handler, write, then the next request or the close. StartSession picks the plain or
 * TLS stream, and Admit asks admission control for a ticket before the session runs. Each pending
 * operation holds a shared pointer to its session, so a session lives until a completion starts
 * nothing further. Handlers may answer from another thread, but the write is then posted back to
 * the connection's executor. The atomic phase tells admission control which sessions can be closed
 * without losing a reply.
 */
#include "HttpSession.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "ReplyFraming.h"
#include "RequestReader.h"
#include "ThrottledLog.h"

namespace upend::leaderboard {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;
using tcp = asio::ip::tcp;

constexpr size_t kReadChunk = 16 * 1024;
// The slowest steady client a large body is allowed for, in bytes a second.
constexpr size_t kSlowestBodyRate = 32 * 1024;
// Interim reply for a client that holds its body back until told to send it. Static storage,
// because the asynchronous write refers to these bytes after Parse has returned.
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string RefusalReason(int status, size_t max_body) {
    switch (status) {
        case 413:
            return "request body too large (limit " + std::to_string(max_body) + " bytes)";
        case 431:
            return "request head too large";
        case 501:
            return "transfer coding not implemented";
        default:
            return "bad request";
    }
}

// Admission notices, at most one a second: a flood must not flood the log too.
void LogNotice(const std::string& notice) {
    static ThrottledLog log;
    log.Write(notice);
}

// Copies the endpoint into a sockaddr_storage, the form admission control groups by. The copy is
// bounded by the smaller of the two sizes and the rest stays zero.
std::string GroupOf(const tcp::endpoint& endpoint) {
    sockaddr_storage address{};
    std::memcpy(&address, endpoint.data(), std::min<size_t>(endpoint.size(), sizeof address));
    return AdmissionControl::GroupOf(address);
}

// Stream is either a bare tcp_stream or an ssl_stream around one. Both run the same code, apart
// from the handshake in Run.
template <class Stream>
class Session : public AdmissionControl::Member,
                public std::enable_shared_from_this<Session<Stream>> {
public:
    // The tls pack is empty for a plain stream and holds the TLS context for an encrypted one, so
    // a single constructor builds both.
    template <class... Tls>
    Session(tcp::socket socket, SessionContext& context, std::string peer_ip, Tls&... tls)
        : stream_(std::move(socket), tls...),
          context_(context),
          limits_(context.limits),
          reader_(context.limits.max_body),
          peer_ip_(std::move(peer_ip)) {}

    void Run(std::unique_ptr<AdmissionControl::Ticket> ticket) {
        ticket_ = std::move(ticket);
        if constexpr (kTls) {
            // Limits the whole handshake, so a client that connects and never completes it is
            // closed. WaitForRequest then replaces this deadline.
            Lowest().expires_after(limits_.request_timeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error) return self->Close();
                                        self->WaitForRequest();
                                    });
        } else {
            WaitForRequest();
        }
    }

    // AdmissionControl::Member
    bool idle() const override { return phase_.load() == Phase::Idle; }
    const std::string& peer_ip() const override { return peer_ip_; }
    // Runs the close on the connection's own executor. The weak pointer lets a session that ends
    // first simply go, and the phase is checked again there because a request may have become
    // whole since the call. A busy session is left to send its reply.
    void Shed() override {
        asio::post(stream_.get_executor(), [weak = this->weak_from_this()] {
            const auto self = weak.lock();
            if (!self || self->phase_.load() == Phase::Busy) return;
            // Closing during a stop is not shedding for a newcomer, so it stays out of the count.
            if (!self->context_.stopping) ++self->context_.counters.connections_shed;
            self->Close();
        });
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;
    enum class Phase { Idle, Reading, Busy, Closing };

    // The timeouts belong to the TCP layer, so a deadline set here also covers the TLS operations
    // running above it.
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    void WaitForRequest() {
        if (context_.stopping) return Close();
        // Resets the reader for the next request, which ends the life of the previous request's
        // body. It must therefore come after the reply has been written.
        reader_.Start();
        if (buffer_.size() > 0) {  // pipelined: the next request is already here
            first_byte_ = Clock::now();
            phase_ = Phase::Reading;
            return Parse();
        }
        phase_ = Phase::Idle;
        Lowest().expires_after(limits_.keep_alive_timeout);
        stream_.async_read_some(
            buffer_.prepare(kReadChunk),
            [self = this->shared_from_this()](beast::error_code error, size_t n) {
                // The request's clock starts at its first byte.
                self->first_byte_ = Clock::now();
                self->phase_ = Phase::Reading;
                if (error) return self->Close();
                self->buffer_.commit(n);
                self->Parse();
            });
    }

    void ReadMore() {
        const auto now = Clock::now();
        // Each read gets read_timeout, but never past request_timeout from the first byte. With
        // limits of 10 s and 30 s, a read started 25 s in gets only 5 s, so sending a few bytes at
        // a time cannot stretch a request.
        const auto deadline =
            std::min(now + limits_.read_timeout, first_byte_ + limits_.request_timeout);
        if (deadline <= now) return CutOff();
        Lowest().expires_at(deadline);
        stream_.async_read_some(
            buffer_.prepare(kReadChunk),
            [self = this->shared_from_this()](beast::error_code error, size_t n) {
                // Only a timeout is logged as a cut-off; a client that disconnects is closed
                // without a log line.
                if (error == beast::error::timeout) return self->CutOff();
                if (error) return self->Close();
                self->buffer_.commit(n);
                self->Parse();
            });
    }

    void Parse() {
        switch (reader_.Feed(buffer_)) {
            case RequestReader::Progress::NeedMore:
                return ReadMore();
            case RequestReader::Progress::Continue:
                // The interim reply has its own write deadline, but the request's clock keeps
                // running from its first byte.
                Lowest().expires_after(limits_.write_timeout);
                asio::async_write(
                    stream_, asio::buffer(kContinue.data(), kContinue.size()),
                    [self = this->shared_from_this()](beast::error_code error, size_t) {
                        if (error) return self->Close();
                        self->ReadMore();
                    });
                return;
            case RequestReader::Progress::Whole:
                return Serve();
            case RequestReader::Progress::Refused:
                return Refuse(reader_.refusal());
        }
    }

    void Serve() {
        phase_ = Phase::Busy;
        RequestReader::Request& request = reader_.request();
        // Method and path are copied into members because the log line needs them after the
        // handler has finished.
        method_ = request.method_string();
        path_ = *RequestReader::PathOf(request.target());
        version_ = request.version();
        head_only_ = request.method() == http::verb::head;
        // The reply being prepared counts towards the limit: with keep_alive_max at 100, served_
        // is 99 at the hundredth request, 99 + 1 < 100 fails, and the connection closes after it.
        keep_alive_ = request.keep_alive() && served_ + 1 < limits_.keep_alive_max;
        if (request.method() == http::verb::unknown) {
            reply_ = HttpReply::Text(501, "method not implemented");
            return Write();
        }
        // The view points into this session, which respond keeps alive. A handler on another
        // thread must not use the view once it has responded, since the session may already be
        // moving on to the next request.
        const HttpRequest view{method_, path_, request.body(), peer_ip_, &request};
        // Until the reply is back, the connection's thread keeps running for it.
        // Each connection's context runs on one thread: a reply given on it is written at once.
        SessionContext::Respond respond =
            [self = this->shared_from_this(), work = asio::make_work_guard(stream_.get_executor()),
             own = std::this_thread::get_id()](HttpReply reply) mutable {
                if (std::this_thread::get_id() == own) {
                    self->reply_ = std::move(reply);
                    return self->Write();
                }
                asio::post(work.get_executor(), [self, reply = std::move(reply)]() mutable {
                    self->reply_ = std::move(reply);
                    self->Write();
                });
            };
        // Without a waits function or a pool, the handler runs right here, and while it runs the
        // other connections on this thread wait.
        if (!context_.waits || !context_.waiting_pool || !context_.waits(path_)) {
            return context_.handler(view, std::move(respond));
        }
        asio::post(*context_.waiting_pool,
                   [handler = &context_.handler, view, respond = std::move(respond)]() mutable {
                       (*handler)(view, std::move(respond));
                   });
    }

    void Refuse(int status) {
        phase_ = Phase::Busy;
        ++context_.counters.requests_refused;
        refused_ = true;
        // No parsed request is used here, so the log gets dashes and the reply is framed as
        // HTTP/1.1 (11).
        method_ = "-";
        path_ = "-";
        version_ = 11;
        head_only_ = false;
        keep_alive_ = false;
        reply_ = HttpReply::Text(status, RefusalReason(status, limits_.max_body));
        Write();
    }

    void Write() {
        // Checked before framing, so that the reply itself is framed for a connection that will
        // close.
        if (context_.stopping) keep_alive_ = false;
        // Told as the reply is handed to the socket, so whoever has it sees it counted.
        if (context_.answered) {
            // Reports seconds from the first byte to this point, handler time included; the log
            // line in Written also includes the time spent sending.
            context_.answered(path_, reply_.status, MicrosSinceFirstByte() / 1e6);
        }
        // Kept in a member because the asynchronous write refers to the message until it
        // completes.
        response_.emplace(FrameReply(reply_, version_, head_only_, keep_alive_));
        const size_t bytes = head_only_ ? 0 : reply_.Body().size();
        // Large bodies get extra time: 1 MiB adds 1000 * 1048576 / 32768 = 32000 ms to
        // write_timeout. A HEAD reply sends no body and adds nothing.
        Lowest().expires_after(limits_.write_timeout +
                               std::chrono::milliseconds(1000 * bytes / kSlowestBodyRate));
        http::async_write(stream_, *response_,
                          [self = this->shared_from_this(), bytes](
                              beast::error_code error, size_t) { self->Written(error, bytes); });
    }

    void Written(beast::error_code error, size_t bytes) {
        // Counted and logged even when the write failed; the error is looked at only afterwards.
        ++served_;
        ++context_.counters.requests_answered;
        if (!context_.logged || context_.logged(path_, reply_.status)) {
            context_.log.Write(peer_ip_, method_, path_, reply_.status, bytes,
                               MicrosSinceFirstByte());
        }
        response_.reset();
        reply_ = HttpReply();
        if (error) return Close();
        // After a refusal the client may still be sending what was refused.
        if (!keep_alive_) return refused_ ? Linger() : Close();
        WaitForRequest();
    }

    int64_t MicrosSinceFirstByte() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - first_byte_)
            .count();
    }

    // The 408 goes to the metrics and the log, not to the client, and the logged filter is not
    // asked.
    void CutOff() {
        ++context_.counters.requests_cut_off;
        const int64_t micros = MicrosSinceFirstByte();
        if (context_.answered) context_.answered("-", 408, micros / 1e6);
        context_.log.Write(peer_ip_, "-", "-", 408, 0, micros);
        Close();
    }

    // After a reply that closes the connection: no more sending, and what the client still
    // sends is read and dropped for a moment, so the reply is not lost to a reset caused by
    // bytes left unread.
    void Linger() {
        phase_ = Phase::Closing;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once for the whole linger and not renewed by Discard, so a client that keeps sending
        // is still closed after at most two seconds.
        Lowest().expires_after(std::min(limits_.read_timeout, std::chrono::milliseconds(2000)));
        Discard();
    }

    void Discard() {
        // Reads below TLS, since the bytes are dropped and need no decrypting.
        Lowest().async_read_some(asio::buffer(discard_), [self = this->shared_from_this()](
                                                             beast::error_code error, size_t) {
            if (error) return self->Close();
            self->Discard();
        });
    }

    void Close() {
        // Closing cancels a pending operation, whose handler then calls Close again; the flag
        // makes that second call do nothing.
        if (closed_) return;
        closed_ = true;
        // Busy makes idle() false and turns a late Shed into a no-op.
        phase_ = Phase::Busy;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    Stream stream_;
    // Held by reference, as are the limits inside it, so the context must outlive every session.
    SessionContext& context_;
    const ConnectionLimits& limits_;
    beast::flat_buffer buffer_;
    RequestReader reader_;
    HttpReply reply_;
    std::optional<Response> response_;
    std::string peer_ip_;
    std::string method_, path_;  // of the request being answered, for the log
    unsigned version_ = 11;
    bool head_only_ = false;
    bool keep_alive_ = false;
    bool closed_ = false;
    bool refused_ = false;
    size_t served_ = 0;
    Clock::time_point first_byte_ = Clock::now();
    // Atomic because idle() may be asked from a thread other than the connection's own.
    std::atomic<Phase> phase_{Phase::Idle};
    char discard_[4096];
    // Last, so destroyed first: the connection leaves admission control before it goes.
    std::unique_ptr<AdmissionControl::Ticket> ticket_;
};

template <class Stream, class... Tls>
void Admit(tcp::socket socket, SessionContext& context, Tls&... tls) {
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    // The client may already have gone, leaving no address to group by; the socket is then dropped
    // and neither counter moves.
    if (error) return;
    auto session = std::make_shared<Session<Stream>>(std::move(socket), context,
                                                     peer.address().to_string(), tls...);
    // The session must exist first, as it is the member being admitted. Until Run starts an
    // operation, this local pointer is its only owner.
    AdmissionControl::Admission admission = context.admission.Admit(*session, GroupOf(peer));
    if (!admission.notice.empty()) LogNotice(admission.notice);
    if (!admission.ticket) {
        ++context.counters.connections_refused;
        return;  // dropping the session closes the socket
    }
    ++context.counters.connections_accepted;
    session->Run(std::move(admission.ticket));
}

}  // namespace

void StartSession(tcp::socket socket, SessionContext& context) {
    beast::error_code ignored;
    // Sends small writes at once instead of holding them to be merged. A failure here costs only
    // delay, so it is ignored.
    socket.set_option(tcp::no_delay(true), ignored);
    if (context.tls) {
        Admit<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), context, *context.tls);
    } else {
        Admit<beast::tcp_stream>(std::move(socket), context);
    }
}

}  // namespace upend::leaderboard
