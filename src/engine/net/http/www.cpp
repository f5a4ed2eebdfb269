/*
 * Wraps a shared `HttpExchange`, which `HttpClient` fills in a later frame, in read-only
 * accessors. The readers of the outcome go through `exchange()`, which throws when there is no
 * request, while `isDone` and `Dispose` accept that case.
 */
#include "engine/net/http/www.h"

#include "engine/base/errors.h"
#include "engine/base/uri.h"
#include "engine/net/http/http_client.h"
#include "engine/render/texture_2d.h"

namespace quenzo {

WWW::WWW(std::string url) : exchange_(HttpClient::Start({.url = std::move(url)})) {}

WWW::WWW(std::string url, ByteView body, HttpHeaders headers)
    : exchange_(HttpClient::Start(
          {.url = std::move(url), .postBody = BytesToText(body), .requestHeaders = std::move(headers)})) {}

const HttpExchange& WWW::exchange() const {
  if (!exchange_) throw NullReference("no request was started");
  return *exchange_;
}

bool WWW::isDone() const {
  return !exchange_ || exchange_->done;
}

// Also empty while the request is under way, so `isDone` must be asked first.
const std::string& WWW::error() const {
  return exchange().error;
}

int WWW::responseCode() const {
  return exchange().status;
}

const std::string& WWW::url() const {
  return exchange().url;
}

const std::string& WWW::text() const {
  return exchange().reply;
}

Ref<Texture2D> WWW::texture() const {
  const Ref<Texture2D> picture = Create<Texture2D>(1, 1);
  return picture->LoadImage(ByteView(text())) ? picture : nullptr;
}

const HttpHeaders& WWW::responseHeaders() const {
  return exchange().replyHeaders;
}

void WWW::Dispose() const {
  // Without an exchange `isDone` is true, so the null pointer is not followed. A finished result
  // is kept as it is.
  if (!isDone()) exchange_->Fail("the request was abandoned");
}

std::string WWW::EscapeURL(std::string_view text) {
  return Uri::EscapeFormField(text);
}

std::string WWW::UnEscapeURL(std::string_view text) {
  return Uri::UnescapeFormField(text);
}

void WWW::AcceptCookies() {
  HttpClient::AcceptCookies();
}

}  // namespace quenzo
