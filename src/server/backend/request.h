// A request to the back-end and its reply, apart from how they travel.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"

namespace quenzo::server {

// Thrown by a handler to turn a request down: its changes are undone and the failure reply is sent.
class Refusal : public Error {
 public:
  using Error::Error;
};

enum class Method { Get, Post };

struct Request {
  Method method = Method::Post;
  std::string path;
  std::map<std::string, std::string, std::less<>> fields;   // Of the query and the form.
  std::map<std::string, std::string, std::less<>> headers;  // The names are in lower case.
  std::string body;
  // The client's IP address, as text; empty for a request that came from no socket.
  std::string address;

  // Adds the fields of a URL-encoded form; of a repeated name the first counts.
  void ReadForm(std::string_view form);

  bool Has(std::string_view field) const { return fields.contains(field); }
  std::string Field(std::string_view name, std::string_view fallback) const;
  // These throw Refusal when the field is missing or malformed.
  const std::string& Field(std::string_view name) const;
  std::int64_t IntField(std::string_view name) const;
  JsonValue JsonField(std::string_view name) const;
};

// A handler can return text or JSON directly.
struct Reply {
  Reply() = default;
  Reply(const char* text) : body(text) {}
  Reply(std::string text) : body(std::move(text)) {}
  Reply(const JsonValue& json) : body(json.ToString()), contentType("application/json") {}
  Reply(JsonObject object) : Reply(JsonValue(std::move(object))) {}
  Reply(JsonList list) : Reply(JsonValue(std::move(list))) {}

  static Reply NotFound();
  static Reply ServerError();
  static Reply Redirect(std::string url);

  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::string location;
  // Any others, such as a document's marker.
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace quenzo::server
