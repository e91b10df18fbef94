// ConnectionServer: an httplib::Server whose connections go through our own reactor and
// stream (ConnectionReactor, HttpConnection) instead of httplib's thread-per-connection loop:
// bounded per-request time and bytes, TLS when a certificate is given, and one access log
// line per reply. Routes and handlers are registered on it as on any httplib::Server. Requests
// to the waiting paths (handlers that wait on the store) are served on threads of their own
// (ServingQueue), every other request on the epoll thread that read it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AccessLog.h"
#include "ConnectionLimits.h"
#include "TlsContext.h"

namespace upend::leaderboard {

class HttpConnection;
class ServingQueue;

struct ConnectionOptions {
    size_t threads = 1;
    std::vector<std::string> waiting_paths;  // served on the waiting threads
    size_t waiting_threads = 64;             // at most this many wait at once
    ConnectionLimits limits;
    std::string cert_file;  // both set: serve TLS
    std::string key_file;
    std::FILE* access_log = stderr;  // not owned; null logs nothing
};

class ConnectionServer : public httplib::Server {
public:
    // Throws std::runtime_error when the TLS files cannot be used.
    explicit ConnectionServer(const ConnectionOptions& options);
    ~ConnectionServer() override;

    bool tls() const { return tls_ != nullptr; }
    // True once the serving threads are up (httplib says it runs before it makes them).
    bool threads_started() const { return queue_.load() != nullptr; }

    // From a handler: answers the request being served with `body` of `type`. The head goes
    // through the HTTP layer; the body's bytes go out from `body` itself as the client takes
    // them, so a large file holds neither the serving thread nor a copy per client.
    static void ReplyWithSharedBody(const httplib::Request& request, httplib::Response& response,
                                    std::shared_ptr<const std::string> body,
                                    const std::string& type);

    // After binding: lets the kernel queue this many connections not yet accepted (httplib
    // listens with a backlog of 5, too few for a burst of phones connecting at once).
    void WidenBacklog(int backlog);

private:
    bool process_and_close_socket(socket_t sock) override;
    // The cap on open connections: the configured one, or one below the descriptor limit.
    size_t MaxConnections() const;
    // Serves the connection's whole requests; on an epoll thread, one to a waiting path is
    // handed to a waiting thread, which serves it and whatever whole requests follow.
    void Serve(HttpConnection& connection, bool waiting_thread);
    bool Waits(const HttpConnection& connection) const;
    // Answers a request framing refused, and closes the connection once the reply is out.
    void RefuseUnframed(HttpConnection& connection);
    void LogReply(const httplib::Request& request, const httplib::Response& response) const;

    ConnectionOptions options_;
    AccessLog log_;
    std::unique_ptr<TlsContext> tls_;
    std::atomic<ServingQueue*> queue_{nullptr};  // owned by httplib's listen loop
};

}  // namespace upend::leaderboard
