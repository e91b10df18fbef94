/*
 * Builds one OpenSSL server context from a certificate chain and key, then makes a session per
 * socket from it. The constructor either finishes loading or frees the context and throws, so
 * NewSession works from a loaded context.
 */
#include "TlsContext.h"

#include <openssl/err.h>

#include <stdexcept>

namespace upend::leaderboard {
namespace {

std::string OpenSslReason() {
    char text[256] = "unknown error";
    // Reports the oldest queued error; the clear below drops the rest, so a later failure does not
    // pick up a stale reason.
    if (const unsigned long code = ERR_get_error(); code != 0) {
        ERR_error_string_n(code, text, sizeof text);
    }
    ERR_clear_error();
    return text;
}

}  // namespace

TlsContext::TlsContext(const std::string& cert_file, const std::string& key_file)
    : context_(SSL_CTX_new(TLS_server_method())) {
    if (!context_) throw std::runtime_error("TLS: cannot create context: " + OpenSslReason());
    SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
    SSL_CTX_set_options(context_, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
    // Non-blocking writes are retried from the connection's buffer, which may move.
    SSL_CTX_set_mode(context_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    std::string problem;
    if (SSL_CTX_use_certificate_chain_file(context_, cert_file.c_str()) != 1) {
        problem = "cannot load certificate " + cert_file + ": " + OpenSslReason();
    } else if (SSL_CTX_use_PrivateKey_file(context_, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
        problem = "cannot load key " + key_file + ": " + OpenSslReason();
    } else if (SSL_CTX_check_private_key(context_) != 1) {
        problem = "key " + key_file + " does not match certificate " + cert_file;
    }
    // A constructor that throws never runs its own destructor, so the context is freed here.
    if (!problem.empty()) {
        SSL_CTX_free(context_);
        throw std::runtime_error("TLS: " + problem);
    }
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

SSL* TlsContext::NewSession(int fd) const {
    SSL* ssl = SSL_new(context_);
    if (!ssl) return nullptr;
    // SSL_set_fd attaches the descriptor without taking ownership, so after a failure fd is still
    // open.
    if (SSL_set_fd(ssl, fd) != 1) {
        SSL_free(ssl);
        return nullptr;
    }
    SSL_set_accept_state(ssl);
    return ssl;
}

}  // namespace upend::leaderboard
