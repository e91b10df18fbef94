// HttpServer: the service's HTTP transport, on Boost.Beast and Asio. One listening socket (a
// second process on the same port is refused: no SO_REUSEPORT), a few serving threads each
// running its own Asio context, new connections spread over them in turn, and a pool of
// waiting threads for requests whose handler waits on the store. Admission control caps the
// connections per address group and in all (the oldest idle one shed first), and every reply
// gets an access log line. The handler answers every request, at once or later from any
// thread; it is called on a serving thread, or on a waiting thread for the paths `waits`
// names (a handler that blocks), and must be thread-safe.
// Stop() (or destruction) stops accepting, lets the requests in flight be answered, closes
// every connection and joins the threads.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpSession.h"
#include "TlsContext.h"

namespace upend::leaderboard {

struct HttpServerOptions {
    size_t threads = 1;
    size_t waiting_threads = 24;  // handlers waiting at once, at most
    ConnectionLimits limits;
    std::string cert_file;  // both set: serve TLS only
    std::string key_file;
    std::FILE* access_log = stderr;     // not owned; null logs nothing
    SessionContext::Answered answered;  // told of every reply (metrics); may be empty
    SessionContext::Logged logged;      // which replies are logged; empty: all
};

class HttpServer {
public:
    // Throws std::runtime_error when the TLS files cannot be used.
    HttpServer(const HttpServerOptions& options, SessionContext::Handler handler,
               SessionContext::Waits waits);
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port (0: any free port), listens and starts serving; returns the port.
    // Throws std::runtime_error ("address in use" among them) when it cannot listen.
    int Start(const std::string& host, int port);
    // Idempotent.
    void Stop();

    bool tls() const { return tls_ != nullptr; }
    const HttpCounters& counters() const { return context_.counters; }
    size_t open_connections() const { return context_.admission.open(); }

private:
    using Work = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    void Accept();
    static size_t MaxConnections(const HttpServerOptions& options);

    HttpServerOptions options_;
    std::unique_ptr<TlsContext> tls_;
    boost::asio::thread_pool waiting_;
    SessionContext context_;
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
    std::vector<Work> work_;
    std::vector<std::thread> threads_;
    boost::asio::ip::tcp::acceptor acceptor_;
    size_t next_context_ = 0;  // on the acceptor's thread only
    bool running_ = false;
};

}  // namespace upend::leaderboard
