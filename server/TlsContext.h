// TlsContext: the server side TLS setup (certificate chain and private key, TLS 1.2 or newer)
// shared by every connection, as the Asio context their streams are made from. Must outlive
// the connections.
#pragma once

#include <boost/asio/ssl/context.hpp>
#include <string>

namespace upend::leaderboard {

class TlsContext {
public:
    // Loads PEM files; throws std::runtime_error naming the file and OpenSSL's reason.
    TlsContext(const std::string& cert_file, const std::string& key_file);

    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    boost::asio::ssl::context& context() { return context_; }

private:
    boost::asio::ssl::context context_;
};

}  // namespace upend::leaderboard
