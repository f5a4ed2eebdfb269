// Readers of form fields that refuse the request unless the value is of the kind and size expected.
#pragma once

#include <limits>

#include "protocol/backend/wire_names.h"
#include "server/backend/routes.h"

namespace quenzo::server {

namespace action = protocol::action;
namespace key = protocol::key;

// Accounts and clans have positive ids that fit 32 bits. They travel as text.
using Id = std::int64_t;

inline constexpr int kMaxShortText = 128;
inline constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

inline void Require(bool condition, const char* complaint) {
  if (!condition) throw Refusal(complaint);
}

// Lengths are in characters.
std::string TextField(const Call& call, std::string_view name, int maxLength = kMaxShortText);
// The same, but not blank.
std::string NameField(const Call& call, std::string_view name, int maxLength = kMaxShortText);
std::int64_t NumberField(const Call& call, std::string_view name, std::int64_t lowest = 0,
                         std::int64_t highest = kMaxCount);
Id IdField(const Call& call, std::string_view name);
// A JSON list of texts; none when the field is absent.
std::vector<std::string> TextListField(const Call& call, std::string_view name);
// The same, leaving out whatever is no id.
std::vector<Id> IdListField(const Call& call, std::string_view name);

// Empty, or a small PNG in Base64. Other players' games will decode it, so its stated size is checked too.
void RequirePicture(std::string_view base64);

// The first column of each row.
JsonList FirstColumn(const JsonList& rows);

}  // namespace quenzo::server
