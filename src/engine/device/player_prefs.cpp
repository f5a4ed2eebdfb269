/*
 * Maps typed preferences onto one JSON store of the profile. The setters write plain integers and
 * texts but wrap floats, and the getters check the stored form before using it, so a mismatch ends
 * in the fallback.
 */
#include "engine/device/player_prefs.h"

#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"

namespace quenzo {
namespace {

// JSON cannot tell 12.0 from 12, so a float is stored as {"float": 12}.
constexpr const char* kFloatTag = "float";

KeyValueFile& Store() {
  return Profile::Store("preferences");
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  const JsonValue& value = Store().Get(key);
  // SetInt stores nothing wider than an int, so the cast from 64 bits keeps its values whole.
  return value.IsInt() ? static_cast<int>(value.AsInt64()) : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  // After SetFloat with 12 this finds 12 under the tag; after SetInt with 12 there is no tag, and
  // the fallback is returned.
  const JsonValue& value = Store().Get(key).Get(kFloatTag);
  return value.IsNumber() ? value.ToFloat() : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  const JsonValue& value = Store().Get(key);
  return value.IsString() ? value.AsString() : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().Set(key, JsonObject{{kFloatTag, value}});
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().Set(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().Has(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().Remove(key);
}

void PlayerPrefs::DeleteAll() {
  Store().Clear();
}

void PlayerPrefs::Save() {
  Store().Sync();
}

}  // namespace quenzo
