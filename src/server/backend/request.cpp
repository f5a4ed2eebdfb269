/*
 * Reads a request's fields and builds the stock replies. Form pairs go into one map, which the
 * typed getters read through Field, so a missing field and a malformed one both end in a Refusal.
 */
#include "server/backend/request.h"

#include "engine/base/text.h"
#include "engine/base/uri.h"

namespace quenzo::server {
namespace {

Reply WithStatus(int status, Reply reply) {
  reply.status = status;
  return reply;
}

}  // namespace

void Request::ReadForm(std::string_view form) {
  for (const std::string& pair : Text::Split(form, '&', Text::Empty::Remove)) {
    // The pair is cut before unescaping, so an escaped & or = stays in its value: "a=1%3D2" gives
    // a the value "1=2". Without '=', the whole pair is the name and the value is empty.
    const std::size_t equals = pair.find('=');
    const std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
    fields.try_emplace(Uri::UnescapeFormField(pair.substr(0, equals)), Uri::UnescapeFormField(value));
  }
}

std::string Request::Field(std::string_view name, std::string_view fallback) const {
  // A field that is present but empty gives "", not the fallback.
  return Has(name) ? Field(name) : std::string(fallback);
}

const std::string& Request::Field(std::string_view name) const {
  if (!Has(name)) throw Refusal(fmt::format("the field {} is missing", name));
  return At(fields, name);
}

std::int64_t Request::IntField(std::string_view name) const {
  if (const auto number = TryParse<std::int64_t>(Field(name))) return *number;
  throw Refusal(fmt::format("the field {} is not an integer", name));
}

JsonValue Request::JsonField(std::string_view name) const {
  if (std::optional<JsonValue> json = JsonValue::Parse(Field(name))) return std::move(*json);
  throw Refusal(fmt::format("the field {} is not JSON", name));
}

Reply Reply::NotFound() {
  return WithStatus(404, "not found");
}

Reply Reply::Redirect(std::string url) {
  Reply reply = WithStatus(302, "moved");
  reply.location = std::move(url);
  return reply;
}

Reply Reply::ServerError() {
  return WithStatus(500, "the server failed");
}

}  // namespace quenzo::server
