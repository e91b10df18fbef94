#include "HttpServer.h"

#include <pthread.h>
#include <sys/resource.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>
#include <stdexcept>

#include "ThrottledLog.h"

namespace upend::leaderboard {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Connections the kernel queues before they are accepted: a burst of phones at once.
constexpr int kBacklog = 1024;

void LogAcceptError(const boost::system::error_code& error) {
    static ThrottledLog log;
    log.Write("cannot accept a connection: " + error.message());
}

}  // namespace

HttpServer::HttpServer(const HttpServerOptions& options, SessionContext::Handler handler,
                       SessionContext::Waits waits)
    : options_(options), waiting_(std::max<size_t>(options.waiting_threads, 1)), acceptor_([&] {
          for (size_t i = 0; i < std::max<size_t>(options.threads, 1); ++i) {
              contexts_.push_back(std::make_unique<asio::io_context>(1));
          }
          return contexts_.front()->get_executor();
      }()) {
    // A client that vanishes mid-reply must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!options_.cert_file.empty() || !options_.key_file.empty()) {
        tls_ = std::make_unique<TlsContext>(options_.cert_file, options_.key_file);
    }
    context_.limits = options_.limits;
    context_.handler = std::move(handler);
    context_.waits = std::move(waits);
    context_.waiting_pool = &waiting_;
    context_.tls = tls_ ? &tls_->context() : nullptr;
    context_.log = AccessLog(options_.access_log);
    context_.answered = options_.answered;
    context_.logged = options_.logged;
    context_.admission.Configure(options_.limits.max_connections_per_address,
                                 MaxConnections(options_));
}

HttpServer::~HttpServer() { Stop(); }

size_t HttpServer::MaxConnections(const HttpServerOptions& options) {
    if (options.limits.max_connections > 0) return options.limits.max_connections;
    // Below the descriptor limit, so accept never fails for want of one: the service also
    // holds its store connections and a few descriptors per thread.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const size_t reserve = 4 * (options.threads + options.waiting_threads) + 64;
    const size_t descriptors = limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : limit.rlim_cur;
    return descriptors > 2 * reserve ? descriptors - reserve : descriptors / 2;
}

int HttpServer::Start(const std::string& host, int port) {
    if (running_) return acceptor_.local_endpoint().port();
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error) throw std::runtime_error("cannot listen on " + host + ": not an IP address");
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // SO_REUSEADDR only lets a restart bind past connections in TIME_WAIT; a port another
    // socket listens on is still refused.
    if (!acceptor_.open(endpoint.protocol(), error) &&
        !acceptor_.set_option(tcp::acceptor::reuse_address(true), error) &&
        !acceptor_.bind(endpoint, error)) {
        acceptor_.listen(kBacklog, error);
    }
    if (error) {
        acceptor_.close();
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 error.message());
    }
    running_ = true;
    for (auto& context : contexts_) work_.push_back(asio::make_work_guard(*context));
    for (auto& context : contexts_) {
        threads_.emplace_back([raw = context.get()] {
            pthread_setname_np(pthread_self(), "lb-serve");
            raw->run();
        });
    }
    asio::post(acceptor_.get_executor(), [this] { Accept(); });
    return acceptor_.local_endpoint().port();
}

void HttpServer::Accept() {
    asio::io_context& target = *contexts_[next_context_++ % contexts_.size()];
    acceptor_.async_accept(target, [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (error) {
            // Out of descriptors, most likely: try again shortly instead of spinning.
            LogAcceptError(error);
            auto timer = std::make_shared<asio::steady_timer>(acceptor_.get_executor(),
                                                              std::chrono::milliseconds(10));
            timer->async_wait([this, timer](boost::system::error_code) { Accept(); });
            return;
        }
        StartSession(std::move(socket), context_);
        Accept();
    });
}

void HttpServer::Stop() {
    if (!running_) return;
    running_ = false;
    context_.stopping = true;
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
    // Idle and half-received connections close now; those being answered after their reply.
    context_.admission.ShedAll();
    work_.clear();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    waiting_.join();
}

}  // namespace upend::leaderboard
