#include "ConnectionServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "AdminRoutes.h"
#include "ConnectionReactor.h"
#include "HttpConnection.h"
#include "Metrics.h"
#include "ServingQueue.h"

namespace upend::leaderboard {
namespace {

// The connection whose request this thread is serving, for the access log and shared bodies.
thread_local HttpConnection* serving = nullptr;

int64_t MicrosSince(HttpConnection::Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(HttpConnection::Clock::now() -
                                                                 start)
        .count();
}

// Pipelined requests served in a row before the connection waits for its next turn.
constexpr size_t kPipelinedPerTurn = 16;

const char* StatusText(int status) {
    switch (status) {
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

std::string RefusalReason(int status, size_t max_body) {
    switch (status) {
        case 413:
            return "request body too large (limit " + std::to_string(max_body) + " bytes)";
        case 431:
            return "request head too large";
        default:
            return "bad request";
    }
}

}  // namespace

ConnectionServer::ConnectionServer(const ConnectionOptions& options)
    : options_(options), log_(options.access_log) {
    // A client that vanishes mid-reply must not kill the process (TLS writes use write(2)).
    std::signal(SIGPIPE, SIG_IGN);
    if (!options_.cert_file.empty() || !options_.key_file.empty()) {
        tls_ = std::make_unique<TlsContext>(options_.cert_file, options_.key_file);
    }
    set_payload_max_length(options_.limits.max_body);
    set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        LogReply(request, response);
    });
    new_task_queue = [this]() -> httplib::TaskQueue* {
        auto reactor = std::make_unique<ConnectionReactor>(
            options_.threads, options_.limits.max_connections_per_address, MaxConnections(),
            [this](HttpConnection& connection) { Serve(connection, false); },
            [this](const HttpConnection& connection) {
                const int64_t micros = MicrosSince(connection.request_started());
                // metrics: a request cut off for arriving too slowly
                Metrics::Global().RequestAnswered(Metrics::Route::Unframed, 408, micros / 1e6);
                log_.Write(connection.peer_ip(), "-", "-", 408, 0, micros);
            });
        auto* queue = new ServingQueue(std::move(reactor), options_.waiting_threads);
        queue_ = queue;
        return queue;
    };
}

ConnectionServer::~ConnectionServer() = default;

size_t ConnectionServer::MaxConnections() const {
    if (options_.limits.max_connections > 0) return options_.limits.max_connections;
    // Below the descriptor limit, so accept never fails for want of one: each serving thread
    // also holds an epoll and a wake-up descriptor and a store connection or two.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const size_t reserve = 4 * options_.threads + 64;
    const size_t descriptors = limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : limit.rlim_cur;
    return descriptors > 2 * reserve ? descriptors - reserve : descriptors / 2;
}

void ConnectionServer::WidenBacklog(int backlog) {
    // listen(2) on a listening socket only changes its backlog.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, backlog);
}

bool ConnectionServer::process_and_close_socket(socket_t sock) {
    ConnectionReactor& reactor = queue_.load()->reactor();
    const int flags = fcntl(sock, F_GETFL, 0);
    fcntl(sock, F_SETFL, flags | O_NONBLOCK);
    const int one = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    SSL* ssl = nullptr;
    if (tls_ && (ssl = tls_->NewSession(sock)) == nullptr) {
        ::close(sock);
        return false;
    }
    reactor.Adopt(std::make_unique<HttpConnection>(sock, ssl, options_.limits));
    return true;
}

void ConnectionServer::RefuseUnframed(HttpConnection& connection) {
    // Nothing after this request can be framed: one reply, then the connection closes.
    const int status = connection.frame().status;
    const std::string reason = RefusalReason(status, options_.limits.max_body);
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
                              "\r\nConnection: close\r\nContent-Type: text/plain; "
                              "charset=utf-8\r\nContent-Length: " +
                              std::to_string(reason.size()) + "\r\n\r\n" + reason;
    connection.write(reply.data(), reply.size());
    const int64_t micros = MicrosSince(connection.request_started());
    Metrics::Global().RequestAnswered(Metrics::Route::Unframed, status, micros / 1e6);  // metrics
    log_.Write(connection.peer_ip(), "-", "-", status, reason.size(), micros);
    const auto now = HttpConnection::Clock::now();
    if (!connection.FinishRequest(now)) {
        queue_.load()->reactor().Close(connection);
        return;
    }
    connection.Linger(now);
    queue_.load()->reactor().Rest(connection);
}

bool ConnectionServer::Waits(const HttpConnection& connection) const {
    const std::string_view target = connection.frame().target;
    const std::string_view path = target.substr(0, target.find('?'));
    return std::find(options_.waiting_paths.begin(), options_.waiting_paths.end(), path) !=
           options_.waiting_paths.end();
}

void ConnectionServer::Serve(HttpConnection& connection, bool waiting_thread) {
    ServingQueue& queue = *queue_;
    ConnectionReactor& reactor = queue.reactor();
    size_t served_now = 0;
    for (;;) {
        connection.BeginRequest();
        if (connection.frame().verdict == RequestFraming::Verdict::Refused) {
            RefuseUnframed(connection);
            return;
        }
        if (!waiting_thread && Waits(connection)) {
            queue.ServeWaiting([this, &connection] { Serve(connection, true); });
            return;
        }
        const bool last = connection.requests_served() + 1 >= options_.limits.keep_alive_max ||
                          svr_sock_ == INVALID_SOCKET;
        bool client_closes = false;
        serving = &connection;
        const bool answered =
            process_request(connection, last, client_closes,
                            [&](httplib::Request& request) { request.ssl = connection.ssl(); });
        serving = nullptr;
        const auto now = HttpConnection::Clock::now();
        if (!connection.FinishRequest(now)) {
            reactor.Close(connection);
            return;
        }
        // From Rest on the reactor owns the connection, and sends what is left of the reply
        // before it lingers, closes or reads on.
        if (connection.exhausted()) {
            connection.Linger(now);
            reactor.Rest(connection);
            return;
        }
        if (!answered || client_closes || last || !connection.reusable()) {
            if (!connection.sending()) {
                reactor.Close(connection);
                return;
            }
            connection.CloseAfterReply();
            reactor.Rest(connection);
            return;
        }
        if (connection.sending() || !connection.HasWholeRequest()) {
            reactor.Rest(connection);
            return;
        }
        // Pipelined: the next request is already here. A few in a row, then the other
        // connections of this epoll thread get their turn (a waiting thread serves only this
        // one, and could not wake the epoll thread to serve the rest).
        if (!waiting_thread && ++served_now == kPipelinedPerTurn) {
            reactor.Requeue(connection);
            return;
        }
    }
}

void ConnectionServer::ReplyWithSharedBody(const httplib::Request& request,
                                           httplib::Response& response,
                                           std::shared_ptr<const std::string> body,
                                           const std::string& type) {
    if (serving == nullptr) {  // not served by this server: the HTTP layer sends a copy
        response.set_content(*body, type);
        return;
    }
    // The HTTP layer keeps a Content-Length it is given when the body it holds is empty.
    response.set_header("Content-Type", type);
    response.set_header("Content-Length", std::to_string(body->size()));
    if (request.method != "HEAD") serving->QueueSharedBody(std::move(body));
}

void ConnectionServer::LogReply(const httplib::Request& request,
                                const httplib::Response& response) const {
    const HttpConnection* connection = serving;
    const std::string& address = connection ? connection->peer_ip() : request.remote_addr;
    const int64_t micros = connection ? MicrosSince(connection->request_started()) : 0;
    size_t bytes = response.body.size();
    if (bytes == 0 && request.method != "HEAD" && response.has_header("Content-Length")) {
        bytes = std::stoull(response.get_header_value("Content-Length"));  // a shared body
    }
    // metrics: every reply the HTTP layer sent
    Metrics::Global().RequestAnswered(Metrics::RouteOf(request.path), response.status,
                                      micros / 1e6);
    if (!AdminRoutes::Logged(request.path, response.status)) return;  // no line per probe
    log_.Write(address, request.method, request.path, response.status, bytes, micros);
}

}  // namespace upend::leaderboard
