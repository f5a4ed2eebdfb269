#include "engine/net/http/ftp_upload.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "engine/base/loopback.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"

namespace quenzo {
namespace {

struct Source {
  std::string_view rest;
};

size_t ReadSource(char* buffer, size_t size, size_t count, void* user) {
  Source& source = *static_cast<Source*>(user);
  const size_t taken = std::min(size * count, source.rest.size());
  std::memcpy(buffer, source.rest.data(), taken);
  source.rest.remove_prefix(taken);
  return taken;
}

// Literal addresses are never looked up, so loopback mode is kept here too.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  if (address->family != AF_INET) return CURL_SOCKET_BAD;
  const in_addr host = reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr;
  if (!Loopback::IsLoopbackHost(inet_ntoa(host))) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace

FtpResult FtpUpload::Store(std::string_view address, std::string_view user, std::string_view password,
                           std::string_view contents) {
  const std::optional<Uri> uri = Uri::TryParse(address);
  if (!uri || (uri->scheme != "ftp" && uri->scheme != "ftps")) return {false, "not an ftp address"};
  if (!Loopback::Allows(uri->host)) return {false, "only loopback addresses may be reached"};

  CURL* handle = curl_easy_init();
  if (!handle) return {false, "no transfer could be made"};
  Source source{contents};
  const std::string url(address);
  const std::string login(user);
  const std::string secret(password);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ReadSource);
  curl_easy_setopt(handle, CURLOPT_READDATA, &source);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(contents.size()));
  curl_easy_setopt(handle, CURLOPT_USERNAME, login.c_str());
  curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Passive transfers only: the server never connects back.
  curl_easy_setopt(handle, CURLOPT_FTPPORT, nullptr);
  if (Loopback::IsOnly()) curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
  const CURLcode code = curl_easy_perform(handle);
  long reply = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
  curl_easy_cleanup(handle);
  if (code != CURLE_OK) return {false, fmt::format("{} (reply {})", curl_easy_strerror(code), reply)};
  return {true, fmt::format("reply {}", reply)};
}

}  // namespace quenzo
