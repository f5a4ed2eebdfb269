// The fields of a form post, sent URL-encoded in the order they were added.
#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace quenzo {

using HttpHeaders = std::map<std::string, std::string>;

class WWWForm {
 public:
  void AddField(std::string_view name, std::string_view value);
  void AddField(std::string_view name, std::integral auto value) { AddField(name, std::to_string(value)); }

  const std::string& text() const { return body_; }
  Bytes data() const { return ToBytes(body_); }
  HttpHeaders headers() const { return {{"Content-Type", "application/x-www-form-urlencoded"}}; }

 private:
  std::string body_;
};

}  // namespace quenzo
