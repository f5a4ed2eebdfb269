/*
 * Wraps OpenSSL for the server side of TLS. A TlsContext loads one certificate chain and key, and
 * each TlsSession made from it drives one connected socket. Handshake is repeated until it answers
 * None, then Read and Write carry the data. Results that are not progress go through WaitAfter,
 * which tells the caller whether to wait for the socket or give up. OpenSSL queues errors per
 * thread, so failure paths empty that queue to keep old errors out of later answers.
 */
#include "engine/base/tls.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <climits>
#include <cstring>

#include "engine/base/bytes.h"
#include "engine/base/crypto.h"
#include "engine/base/errors.h"

namespace quenzo {
namespace {

// The reason of the first error queued, in words, such as "no start line" for a file that is not PEM.
std::string OpenSslError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no reason given";
  if (ERR_SYSTEM_ERROR(code)) return std::strerror(ERR_GET_REASON(code));
  if (ERR_GET_LIB(code) == ERR_LIB_PEM && ERR_GET_REASON(code) == PEM_R_NO_START_LINE) return "it holds no PEM";
  const char* reason = ERR_reason_error_string(code);
  if (reason) return reason;
  std::array<char, 256> text{};
  ERR_error_string_n(code, text.data(), text.size());
  return text.data();
}

// OpenSSL takes lengths as int. A larger buffer is handled in part, and the returned count tells
// the caller how far it got.
int Clamp(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

struct TlsContext::Parts {
  std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
};

TlsContext::TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : parts_(std::make_unique<Parts>()) {
  SSL_CTX* context = parts_->context.get();
  if (!context) throw IoError("cannot make a TLS context: " + OpenSslError());
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  // With partial writes SSL_write may report success after some of the data. The second mode lets
  // a retry pass the same bytes from another address, as when the caller's buffer has been
  // reallocated.
  SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) != 1) {
    throw IoError(fmt::format("cannot read the certificate {}: {}", certificate.string(), OpenSslError()));
  }
  // Reading a key checks it against the certificate already read.
  const bool read = SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) == 1;
  // Peeking leaves the error queued, so that OpenSslError can still report it below.
  const bool mismatched = ERR_GET_REASON(ERR_peek_error()) == X509_R_KEY_VALUES_MISMATCH;
  if (!read && !mismatched) throw IoError(fmt::format("cannot use the key {}: {}", key.string(), OpenSslError()));
  // The explicit check also catches a key that loaded without complaint but does not belong to the
  // certificate.
  if (mismatched || SSL_CTX_check_private_key(context) != 1) {
    ERR_clear_error();
    throw IoError(fmt::format("the key {} is not the certificate {}'s own key", key.string(), certificate.string()));
  }
}

// Defined here because unique_ptr needs the complete Parts to delete it.
TlsContext::~TlsContext() = default;

// Hashes the DER form of the public key alone, so a renewed certificate with the same key keeps
// its fingerprint. The result is empty if the key cannot be encoded.
std::string TlsContext::KeyFingerprint() const {
  X509* certificate = SSL_CTX_get0_certificate(parts_->context.get());
  unsigned char* der = nullptr;
  // Given a null pointer, i2d_PUBKEY allocates the buffer itself, which is why it is released with
  // OPENSSL_free.
  const int length = certificate ? i2d_PUBKEY(X509_get0_pubkey(certificate), &der) : -1;
  if (length <= 0) return {};
  const std::string key(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length));
  OPENSSL_free(der);
  return "sha256//" + Base64::Encode(Crypto::Sha256(key));
}

struct TlsSession::Parts {
  std::unique_ptr<SSL, void (*)(SSL*)> session{nullptr, SSL_free};

  // Must directly follow the call that gave `result`, on the same thread. A read may need the
  // socket writable and a write may need it readable, so callers should go by the answer.
  Wait WaitAfter(int result) const {
    switch (SSL_get_error(session.get(), result)) {
      case SSL_ERROR_WANT_READ:
        return Wait::Readable;
      case SSL_ERROR_WANT_WRITE:
        return Wait::Writable;
      case SSL_ERROR_ZERO_RETURN:
        return Wait::Closed;
      default:
        ERR_clear_error();
        return Wait::Failed;
    }
  }
};

// Does not throw: on failure the session stays null and Handshake answers Failed. The socket
// remains the caller's to close, as SSL_set_fd does not take it over.
TlsSession::TlsSession(const TlsContext& context, int socket) : parts_(std::make_unique<Parts>()) {
  parts_->session.reset(SSL_new(context.parts_->context.get()));
  if (parts_->session && SSL_set_fd(parts_->session.get(), socket) != 1) parts_->session.reset();
}

TlsSession::~TlsSession() = default;

TlsSession::Wait TlsSession::Handshake() {
  if (!parts_->session) return Wait::Failed;
  const int result = SSL_accept(parts_->session.get());
  return result == 1 ? Wait::None : parts_->WaitAfter(result);
}

// Keep reading until `wait` is not None: OpenSSL may hold decrypted bytes for which the socket no
// longer signals.
std::size_t TlsSession::Read(char* data, std::size_t size, Wait& wait) {
  const int count = SSL_read(parts_->session.get(), data, Clamp(size));
  wait = count > 0 ? Wait::None : parts_->WaitAfter(count);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// After Readable or Writable, try again with the same bytes first, because OpenSSL may already
// have encrypted them.
std::size_t TlsSession::Write(const char* data, std::size_t size, Wait& wait) {
  const int count = SSL_write(parts_->session.get(), data, Clamp(size));
  wait = count > 0 ? Wait::None : parts_->WaitAfter(count);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

void TlsSession::Shutdown() {
  if (parts_->session) SSL_shutdown(parts_->session.get());
}

}  // namespace quenzo
