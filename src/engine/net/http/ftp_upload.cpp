/*
 * Uploads a block of bytes to an ftp or ftps address through libcurl, blocking until the transfer
 * ends or times out. Store checks the address, sets up one handle, runs it and turns the outcome
 * into an FtpResult, while ReadSource feeds curl the contents. Loopback mode is kept twice: for
 * the host in the address, and for each socket curl opens.
 */
#include "engine/net/http/ftp_upload.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

#include "engine/base/errors.h"
#include "engine/base/loopback.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"
#include "engine/net/http/web_library.h"

namespace quenzo {
namespace {

const WebLibrary& Web() {
  return WebLibrary::Get();
}

struct Source {
  std::string_view rest;
};

// Curl calls this repeatedly, and `rest` shrinks by what was handed over. With a buffer of 16 KB,
// 40 KB go out as 16, 16 and 8; a return of 0 then means the end.
size_t ReadSource(char* buffer, size_t size, size_t count, void* user) {
  Source& source = *static_cast<Source*>(user);
  const size_t taken = std::min(size * count, source.rest.size());
  std::memcpy(buffer, source.rest.data(), taken);
  source.rest.remove_prefix(taken);
  return taken;
}

// Literal addresses are never looked up, so loopback mode is kept here too.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  // A bad socket makes curl give up the connection. IPv6 is refused as a whole, since only IPv4
  // addresses are checked below.
  if (address->family != AF_INET) return CURL_SOCKET_BAD;
  const in_addr host = reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr;
  if (!Loopback::IsLoopbackHost(inet_ntoa(host))) return CURL_SOCKET_BAD;
  // Close-on-exec keeps child processes from inheriting the connection.
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace

FtpResult FtpUpload::Store(std::string_view address, std::string_view user, std::string_view password,
                           std::string_view contents) {
  const std::optional<Uri> uri = Uri::TryParse(address);
  if (!uri || (uri->scheme != "ftp" && uri->scheme != "ftps")) return {false, "not an ftp address"};
  if (!Loopback::Allows(uri->host)) return {false, "only loopback addresses may be reached"};

  CURL* handle = nullptr;
  try {
    // An InvalidOperation raised here becomes a failed result, so callers have one kind of failure
    // to handle.
    handle = Web().easy_init();
  } catch (const InvalidOperation& missing) {
    return {false, missing.what()};
  }
  if (!handle) return {false, "no transfer could be made"};
  Source source{contents};
  // A string_view need not end in a null character, which curl's C strings require, hence the
  // copies.
  const std::string url(address);
  const std::string login(user);
  const std::string secret(password);
  Web().easy_setopt(handle, CURLOPT_URL, url.c_str());
  Web().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  Web().easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  Web().easy_setopt(handle, CURLOPT_READFUNCTION, &ReadSource);
  // Curl keeps only the pointer, so `source`, and the contents it views, must last until
  // easy_perform returns.
  Web().easy_setopt(handle, CURLOPT_READDATA, &source);
  // The option function is variadic and converts nothing: the argument must have the very type
  // curl reads, here curl_off_t, and long for the 1L flags.
  Web().easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(contents.size()));
  Web().easy_setopt(handle, CURLOPT_USERNAME, login.c_str());
  Web().easy_setopt(handle, CURLOPT_PASSWORD, secret.c_str());
  Web().easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  // Without this, curl may use signals to time out name lookups, which does not suit a program
  // with several threads.
  Web().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Passive transfers only: the server never connects back.
  Web().easy_setopt(handle, CURLOPT_FTPPORT, nullptr);
  if (Loopback::IsOnly()) Web().easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
  const CURLcode code = Web().easy_perform(handle);
  long reply = 0;
  // Must come before the cleanup, which frees the handle. The reply stays 0 when the server never
  // answered.
  Web().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
  Web().easy_cleanup(handle);
  if (code != CURLE_OK) return {false, fmt::format("{} (reply {})", Web().easy_strerror(code), reply)};
  return {true, fmt::format("reply {}", reply)};
}

}  // namespace quenzo
