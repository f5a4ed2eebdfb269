// A web request, started by its constructor and finished in a later frame:
//
//   WWW request(url, form);
//   co_await request;
//   if (request.error().empty()) Use(request.text());
//
// Only http and https are spoken, certificates are verified, and time and size are limited. On a simulated clock every
// request ends in the next frame, in the order started. Copies name the same request, which runs on even if all of them
// are dropped. Main thread only.
#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "engine/net/http/www_form.h"

namespace quenzo {

class Texture2D;
struct HttpExchange;

class WWW {
 public:
  // No request: it tests false and counts as done, and its other readers throw NullReference.
  WWW() = default;
  WWW(std::nullptr_t) {}
  explicit WWW(std::string url);
  WWW(std::string url, const WWWForm& form) : WWW(std::move(url), form.text(), form.headers()) {}
  WWW(std::string url, ByteView body, HttpHeaders headers = {});

  explicit operator bool() const { return exchange_ != nullptr; }
  bool isDone() const;

  // Empty on success. A status of 400 or more is an error whose text begins with the number.
  const std::string& error() const;
  int responseCode() const;  // 0 without a reply.
  // After redirects, once done.
  const std::string& url() const;
  const std::string& text() const;
  Bytes bytes() const { return ToBytes(text()); }
  // A new texture from a PNG or JPEG reply; none for anything else.
  Ref<Texture2D> texture() const;
  // The names are in upper case.
  const HttpHeaders& responseHeaders() const;

  // Abandons a request that is still under way; it then counts as failed.
  void Dispose() const;

  static std::string EscapeURL(std::string_view text);
  static std::string UnEscapeURL(std::string_view text);
  // From now on cookies are kept and sent back, for this run.
  static void AcceptCookies();

 private:
  const HttpExchange& exchange() const;

  std::shared_ptr<HttpExchange> exchange_;
};

}  // namespace quenzo
