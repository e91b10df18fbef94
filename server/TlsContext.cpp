/*
 * Builds the TLS context from a certificate chain and a key, and refuses to exist if either fails
 * to load or the two do not match.
 */
#include "TlsContext.h"

#include <openssl/err.h>

#include <stdexcept>

namespace upend::leaderboard {
namespace {

// Takes the oldest queued OpenSSL error and empties the rest of the queue, so a later failure is
// not explained by a leftover one.
std::string OpenSslReason() {
    char text[256] = "unknown error";
    if (const unsigned long code = ERR_get_error(); code != 0) {
        ERR_error_string_n(code, text, sizeof text);
    }
    ERR_clear_error();
    return text;
}

}  // namespace

TlsContext::TlsContext(const std::string& cert_file, const std::string& key_file)
    : context_(boost::asio::ssl::context::tls_server) {
    SSL_CTX* native = context_.native_handle();
    // Protocol limits are set on the shared context, so they hold for every stream made from it.
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_options(native, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
    std::string problem;
    if (SSL_CTX_use_certificate_chain_file(native, cert_file.c_str()) != 1) {
        problem = "cannot load certificate " + cert_file + ": " + OpenSslReason();
    } else if (SSL_CTX_use_PrivateKey_file(native, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
        problem = "cannot load key " + key_file + ": " + OpenSslReason();
    } else if (SSL_CTX_check_private_key(native) != 1) {
        // No OpenSSL reason is added here; the two file names say enough.
        problem = "key " + key_file + " does not match certificate " + cert_file;
    }
    if (!problem.empty()) throw std::runtime_error("TLS: " + problem);
}

}  // namespace upend::leaderboard
