// TlsContext: the server side TLS setup (certificate chain and private key, TLS 1.2 or newer)
// shared by every connection. Owns the SSL_CTX; connections hold SSL objects made from it,
// so it must outlive them.
#pragma once

#include <openssl/ssl.h>

#include <string>

namespace upend::leaderboard {

class TlsContext {
public:
    // Loads PEM files; throws std::runtime_error naming the file and OpenSSL's reason.
    TlsContext(const std::string& cert_file, const std::string& key_file);
    ~TlsContext();

    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    // A new SSL object in accept state, or null when OpenSSL cannot make one.
    SSL* NewSession(int fd) const;

private:
    SSL_CTX* context_;
};

}  // namespace upend::leaderboard
