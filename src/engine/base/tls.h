// TLS on the serving end of a connection, over a socket that does not block: each call does what it can at once and
// says what it waits for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace quenzo {

class TlsContext {
 public:
  // A PEM certificate chain and its private key. Throws IoError when either cannot be read or they do not match.
  TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  // "sha256//" and the Base64 of the SHA-256 of the certificate's public key, as a client may pin it.
  std::string KeyFingerprint() const;

 private:
  friend class TlsSession;
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

class TlsSession {
 public:
  enum class Wait { None, Readable, Writable, Failed, Closed };

  TlsSession(const TlsContext& context, int socket);
  ~TlsSession();
  TlsSession(const TlsSession&) = delete;
  TlsSession& operator=(const TlsSession&) = delete;

  // None once the handshake is done.
  Wait Handshake();
  // A count of bytes, or 0 with what to wait for before trying again.
  std::size_t Read(char* data, std::size_t size, Wait& wait);
  std::size_t Write(const char* data, std::size_t size, Wait& wait);
  // Says goodbye, without waiting for the answer.
  void Shutdown();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quenzo
