#include "game/storage/prefs/typed_prefs.h"

#include <fmt/ranges.h>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"

namespace quenzo {
namespace {

constexpr char kElementSeparator = '#';
constexpr char kComponentSeparator = '&';

Vector3 ParseVector(const std::string& text) {
  const std::vector<std::string> parts = Text::Split(text, kComponentSeparator);
  return {Parse<float>(At(parts, 0)), Parse<float>(At(parts, 1)), Parse<float>(At(parts, 2))};
}

}  // namespace

std::string TypedPrefs::GetStringOrEmpty(const std::string& key) {
  return PlayerPrefs::GetString(key);
}
int TypedPrefs::GetIntOrZero(const std::string& key) {
  return PlayerPrefs::GetInt(key);
}

bool TypedPrefs::GetBool(const std::string& key) {
  return Text::ToLower(Text::Trim(PlayerPrefs::GetString(key))) == "true";
}

std::optional<std::vector<std::string>> TypedPrefs::GetStringArray(const std::string& key) {
  if (PlayerPrefs::HasKey(key)) return Text::Split(PlayerPrefs::GetString(key), kElementSeparator);
  Log::Info("No list is stored under {}", key);
  return std::nullopt;
}

std::optional<std::vector<Vector3>> TypedPrefs::GetVectorArray(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::vector<std::string> pieces = Text::Split(PlayerPrefs::GetString(key), kElementSeparator);
  std::vector<Vector3> vectors;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    vectors.push_back(ParseVector(pieces[i]));
  }
  return vectors;
}

void ExtendedPrefs::SetString(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
}
void ExtendedPrefs::SetInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
}
void ExtendedPrefs::SetBool(const std::string& key, bool value) {
  SetString(key, value ? "True" : "False");
}

void ExtendedPrefs::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
  SetString(key, fmt::to_string(fmt::join(values, std::string(1, kElementSeparator))));
}

void ExtendedPrefs::SetVector3Array(const std::string& key, const std::vector<Vector3>& values) {
  std::string text;
  for (const Vector3& value : values) {
    text += fmt::format("{0}{3}{1}{3}{2}{4}", value.x, value.y, value.z, kComponentSeparator, kElementSeparator);
  }
  SetString(key, text);
}

}  // namespace quenzo
