// The back-end over HTTPS, with a certificate made for the test, and the game's client that trusts it by the
// fingerprint of its key.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "engine/device/settings.h"
#include "engine/net/http/www.h"
#include "engine/scene/frame_loop.h"
#include "server/server.h"

namespace quenzo::server {
namespace {

// A self-signed certificate for 127.0.0.1 and its key, in PEM files.
HttpListener::Tls MakeCertificate(const std::filesystem::path& folder) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Valid from a minute ago until an hour from now, so the certificate already holds when the
  // first connection checks it.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  // The name still belongs to the certificate: the entry goes straight into it, and it is not
  // freed on its own.
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are one name, as self-signing needs. The signature covers the fields set
  // above, so it comes after them all.
  X509_set_issuer_name(certificate, name);
  X509_sign(certificate, key, EVP_sha256());

  // The file names are fixed, so a second pair made in the same folder would overwrite the first.
  const HttpListener::Tls files{folder / "server.crt", folder / "server.key"};
  FILE* out = std::fopen(files.certificate.c_str(), "w");
  PEM_write_X509(out, certificate);
  std::fclose(out);
  out = std::fopen(files.key.c_str(), "w");
  // With no cipher given the key is written unencrypted, and reading it needs no passphrase.
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(certificate);
  EVP_PKEY_free(key);
  return files;
}

// Members are built in the order they are declared: the folder, the host setting as it was, then
// the server, whose certificate is written into that folder. They go in reverse, so the server is
// gone before its folder object.
class ServerTls : public testing::Test {
 protected:
  // Settings outlive a test, so they are put back here, also when an ASSERT has ended the test
  // early.
  ~ServerTls() override {
    Settings::Set("server.certificateFingerprint", "");
    Settings::Set("server.host", host);
  }

  // Steps the frames itself until the request is done. After five seconds it is returned as it
  // stands, so a silent server cannot hang the test.
  WWW Ask(const std::string& scheme) {
    WWW request(fmt::format("{}://127.0.0.1:{}{}", scheme, server.httpPort(), protocol::kHealthPath));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp)
      FrameLoop::Step();
    return request;
  }

  const TemporaryFolder data;
  const std::string host = Settings::GetString("server.host");
  // Port 0 lets the system pick a free one; Ask reads the port really taken from the server.
  Server server{{.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .tls = MakeCertificate(data.path())}};
};

TEST_F(ServerTls, TheGameTrustsTheServerByItsFingerprintAndRefusesAnother) {
  ASSERT_TRUE(server.listener().secure());
  // Taken from the running listener, since each certificate is made with a new key.
  const std::string fingerprint = server.listener().fingerprint();
  ASSERT_TRUE(fingerprint.starts_with("sha256//"));
  Settings::Set("server.host", "127.0.0.1");

  Settings::Set("server.certificateFingerprint", fingerprint);
  const WWW trusted = Ask("https");
  EXPECT_EQ(trusted.error(), "");
  // The body is checked too, so that a missing error alone does not pass for an answer.
  EXPECT_NE(trusted.text().find("time"), std::string::npos);

  // Another key's fingerprint, and then none: a self-signed certificate is no authority's.
  Settings::Set("server.certificateFingerprint", "sha256//" + std::string(43, 'A') + "=");
  // 43 letters and "=" make 44 characters, the length of a SHA-256 digest in base64, so the form
  // is right and only the value differs.
  EXPECT_NE(Ask("https").error(), "");
  Settings::Set("server.certificateFingerprint", "");
  EXPECT_NE(Ask("https").error(), "");

  // Nothing is answered in plain HTTP.
  EXPECT_NE(Ask("http").error(), "");
}

}  // namespace
}  // namespace quenzo::server

namespace quenzo::server {
namespace {

// A certificate and key that do not serve are named, with the reason in words.
TEST(ServerTlsFiles, AreRefusedInWordsThatNameThem) {
  const TemporaryFolder data;
  const HttpListener::Tls files = MakeCertificate(data.path());
  const std::filesystem::path other = data.path() / "other";
  std::filesystem::create_directory(other);
  const HttpListener::Tls another = MakeCertificate(other);
  const std::filesystem::path missing = data.path() / "missing.pem";
  // The second case swaps the two paths: the file can be read, but has no certificate in it. The
  // last pairs two good files of different keys.
  const struct {
    HttpListener::Tls tls;
    std::string says;
  } cases[] = {
      {{missing, files.key},
       fmt::format("cannot read the certificate {}: No such file or directory", missing.string())},
      {{files.key, files.certificate},
       fmt::format("cannot read the certificate {}: it holds no PEM", files.key.string())},
      {{files.certificate, missing}, fmt::format("cannot use the key {}: No such file or directory", missing.string())},
      {{files.certificate, another.key},
       fmt::format("the key {} is not the certificate {}'s own key", another.key.string(), files.certificate.string())},
  };
  // A constructor that returns is the failure. ADD_FAILURE does not end the test, so the remaining
  // cases still run.
  for (const auto& refused : cases) {
    try {
      const Server server({.dataFolder = data.path(), .httpPort = 0, .roomPort = 0, .tls = refused.tls});
      ADD_FAILURE() << refused.says << ": the server started";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), refused.says);
    }
  }
}

}  // namespace
}  // namespace quenzo::server
