// Carries the exchanges behind `WWW`, a little in each frame.
#pragma once

#include <memory>
#include <optional>

#include "engine/net/http/www_form.h"

namespace quenzo {

// One request and, once it is done, its outcome.
struct HttpExchange {
  std::string url;
  std::optional<std::string> postBody;
  HttpHeaders requestHeaders;

  bool done = false;
  std::string error;
  int status = 0;
  std::string reply;
  HttpHeaders replyHeaders;

  void Fail(std::string reason) {
    error = std::move(reason);
    done = true;
  }
};

class HttpClient {
 public:
  static constexpr std::size_t kMaxReplySize = 16 * 1024 * 1024;

  static std::shared_ptr<HttpExchange> Start(HttpExchange request);
  static void AcceptCookies();
};

}  // namespace quenzo
