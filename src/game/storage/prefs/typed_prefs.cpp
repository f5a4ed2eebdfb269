/*
 * Stores lists, vectors, colours, images and wider number types as text in the preferences, and
 * reads them back. Many getters pair a parser with ReadValue or ReadList, which deal with a
 * missing key, so that the parser sees only stored text. A list is cut at '#' and a compound value
 * at '&', so a list of vectors is split twice. A missing list is nullopt, while a missing single
 * value gets a default. The ExtendedPrefs setters write matching forms and leave PlayerPrefs::Save
 * to the caller.
 */
#include "game/storage/prefs/typed_prefs.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <functional>

#include "engine/base/bytes.h"
#include "engine/base/enum_names.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"

namespace quenzo {
namespace {

// Both characters are part of the stored format: changing one would make lists and vectors already
// on a device unreadable.
constexpr char kElementSeparator = '#';
constexpr char kComponentSeparator = '&';

// T cannot be deduced from a plain function passed as a Reader, so the callers name it, as in
// ReadList<int>.
template <class T>
using Reader = std::function<T(const std::string&)>;

// Every list but the text list ends each element in '#': the piece after the last one is not an element, and a text
// without any '#' holds none.
template <class T>
std::optional<std::vector<T>> ReadList(const std::string& key, const Reader<T>& parse) {
  // Lets a caller tell a list that was never stored from one stored with no elements.
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::vector<std::string> pieces = Text::Split(PlayerPrefs::GetString(key), kElementSeparator);
  std::vector<T> values;
  // Relies on Split giving at least one piece even for empty text; with none, the unsigned size
  // would wrap round to a huge number.
  values.reserve(pieces.size() - 1);
  // Stops before the last piece: "3#5#" splits into "3", "5" and an empty piece and gives 3 and 5,
  // while "3#5" gives only 3.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // A parser that throws ends the whole read, so a half-filled list is not returned.
    values.push_back(parse(pieces[i]));
  }
  return values;
}

template <class T>
T ReadValue(const std::string& key, const Reader<T>& parse, T absent = T{}) {
  // The default is for a missing key only. Text that is stored but malformed goes to the parser,
  // which may throw.
  if (!PlayerPrefs::HasKey(key)) return absent;
  return parse(PlayerPrefs::GetString(key));
}

// The first `count` components; a shorter text throws, extra components are ignored.
std::vector<float> Components(const std::string& text, size_t count) {
  const std::vector<std::string> parts = Text::Split(text, kComponentSeparator);
  std::vector<float> values;
  for (size_t i = 0; i < count; ++i) {
    // For a count of 2, "1.5&2.5&9" gives 1.5 and 2.5, while "1.5" alone fails at index 1.
    values.push_back(Parse<float>(At(parts, i)));
  }
  return values;
}

Vector2 ParseVector2(const std::string& text) {
  // Components returns exactly as many numbers as it was asked for, so the fixed indexes here and
  // in the parsers below stay in range.
  const std::vector<float> c = Components(text, 2);
  return {c[0], c[1]};
}
Vector3 ParseVector3(const std::string& text) {
  const std::vector<float> c = Components(text, 3);
  return {c[0], c[1], c[2]};
}
Vector4 ParseVector4(const std::string& text) {
  const std::vector<float> c = Components(text, 4);
  return {c[0], c[1], c[2], c[3]};
}
Quaternion ParseQuaternion(const std::string& text) {
  const std::vector<float> c = Components(text, 4);
  return {c[0], c[1], c[2], c[3]};
}
Color ParseColor(const std::string& text) {
  const std::vector<float> c = Components(text, 4);
  return {c[0], c[1], c[2], c[3]};
}
Rect ParseRect(const std::string& text) {
  const std::vector<float> c = Components(text, 4);
  return {c[0], c[1], c[2], c[3]};
}

// Digits may be grouped by commas, as the number text of a count is written for people.
uint16_t ParseGroupedUShort(const std::string& text) {
  std::string digits = text;
  // "1,234" becomes 1234. The places of the commas are not checked, so "12,34" reads the same.
  std::erase(digits, ',');
  return Parse<uint16_t>(digits);
}

bool ParseStrictBool(const std::string& text) {
  return Parse<bool>(text);
}

char32_t ParseCharOrZero(const std::string& text) {
  // Broken UTF-8, empty text and text of several characters all give the zero character instead of
  // an error.
  if (!Utf::IsValid(text)) return U'\0';
  const std::u32string characters = Utf::Decode(text);
  return characters.size() == 1 ? characters[0] : U'\0';
}

KeyCode ParseKeyCode(const std::string& text) {
  return ParseEnum<KeyCode>(text);
}

template <class T>
T ParseNumber(const std::string& text) {
  return Parse<T>(text);
}

}  // namespace

std::string TypedPrefs::GetStringOrEmpty(const std::string& key) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : std::string();
}

std::optional<std::vector<std::string>> TypedPrefs::GetStringArray(const std::string& key) {
  // Does not use ReadList, because SetStringArray puts '#' only between texts: "a#b" holds two,
  // and ReadList would lose the "b".
  if (PlayerPrefs::HasKey(key)) return Text::Split(PlayerPrefs::GetString(key), kElementSeparator);
  Log::Info("No list is stored under {}", key);
  return std::nullopt;
}

std::optional<std::vector<std::string>> TypedPrefs::GetSeparatedStrings(const std::string& key, char separator) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  // The separator must be the one the text was written with; a '#' in it has no special meaning
  // here.
  return Text::Split(PlayerPrefs::GetString(key), separator);
}

int TypedPrefs::GetIntOrZero(const std::string& key) {
  // Read as a native number, like the float below, and not as text, so the default for a missing
  // key comes from PlayerPrefs.
  return PlayerPrefs::GetInt(key);
}
float TypedPrefs::GetFloat(const std::string& key) {
  return PlayerPrefs::GetFloat(key);
}

std::optional<std::vector<int>> TypedPrefs::GetIntArray(const std::string& key) {
  return ReadList<int>(key, ParseNumber<int>);
}
uint32_t TypedPrefs::GetUInt(const std::string& key) {
  // This and the wider number types are kept as text, since a 64-bit integer or a double would not
  // fit the native int or float.
  return ReadValue<uint32_t>(key, ParseNumber<uint32_t>);
}
std::optional<std::vector<uint32_t>> TypedPrefs::GetUIntArray(const std::string& key) {
  return ReadList<uint32_t>(key, ParseNumber<uint32_t>);
}
int64_t TypedPrefs::GetLong(const std::string& key) {
  return ReadValue<int64_t>(key, ParseNumber<int64_t>);
}
std::optional<std::vector<int64_t>> TypedPrefs::GetLongArray(const std::string& key) {
  return ReadList<int64_t>(key, ParseNumber<int64_t>);
}
uint64_t TypedPrefs::GetULong(const std::string& key) {
  return ReadValue<uint64_t>(key, ParseNumber<uint64_t>);
}
std::optional<std::vector<uint64_t>> TypedPrefs::GetULongArray(const std::string& key) {
  return ReadList<uint64_t>(key, ParseNumber<uint64_t>);
}
int16_t TypedPrefs::GetShort(const std::string& key) {
  return ReadValue<int16_t>(key, ParseNumber<int16_t>);
}
std::optional<std::vector<int16_t>> TypedPrefs::GetShortArray(const std::string& key) {
  return ReadList<int16_t>(key, ParseNumber<int16_t>);
}
uint16_t TypedPrefs::GetUShort(const std::string& key) {
  return ReadValue<uint16_t>(key, ParseGroupedUShort);
}
std::optional<std::vector<uint16_t>> TypedPrefs::GetUShortArray(const std::string& key) {
  // The grouping commas do not clash with the list's '#': "1,200#15#" gives 1200 and 15.
  return ReadList<uint16_t>(key, ParseGroupedUShort);
}
uint8_t TypedPrefs::GetByte(const std::string& key) {
  return ReadValue<uint8_t>(key, ParseNumber<uint8_t>);
}
std::optional<std::vector<uint8_t>> TypedPrefs::GetByteArray(const std::string& key) {
  return ReadList<uint8_t>(key, ParseNumber<uint8_t>);
}
int8_t TypedPrefs::GetSByte(const std::string& key) {
  return ReadValue<int8_t>(key, ParseNumber<int8_t>);
}
std::optional<std::vector<int8_t>> TypedPrefs::GetSByteArray(const std::string& key) {
  return ReadList<int8_t>(key, ParseNumber<int8_t>);
}
std::optional<std::vector<float>> TypedPrefs::GetFloatArray(const std::string& key) {
  return ReadList<float>(key, ParseNumber<float>);
}
double TypedPrefs::GetDouble(const std::string& key) {
  return ReadValue<double>(key, ParseNumber<double>);
}
std::optional<std::vector<double>> TypedPrefs::GetDoubleArray(const std::string& key) {
  return ReadList<double>(key, ParseNumber<double>);
}
TypedPrefs::Decimal TypedPrefs::GetDecimal(const std::string& key) {
  return ReadValue<Decimal>(key, ParseNumber<Decimal>);
}
std::optional<std::vector<TypedPrefs::Decimal>> TypedPrefs::GetDecimalArray(const std::string& key) {
  return ReadList<Decimal>(key, ParseNumber<Decimal>);
}

bool TypedPrefs::GetBool(const std::string& key) {
  // Malformed text gives false here, whereas a malformed element of GetBoolArray throws.
  return TryParse<bool>(PlayerPrefs::GetString(key)).value_or(false);
}
std::optional<std::vector<bool>> TypedPrefs::GetBoolArray(const std::string& key) {
  return ReadList<bool>(key, ParseStrictBool);
}
char32_t TypedPrefs::GetChar(const std::string& key) {
  return ReadValue<char32_t>(key, ParseCharOrZero);
}
std::optional<std::vector<char32_t>> TypedPrefs::GetCharArray(const std::string& key) {
  return ReadList<char32_t>(key, ParseCharOrZero);
}
KeyCode TypedPrefs::GetKeyCode(const std::string& key) {
  // A missing key means the space bar, not the enum's zero value.
  return ReadValue<KeyCode>(key, ParseKeyCode, KeyCode::Space);
}
std::optional<std::vector<KeyCode>> TypedPrefs::GetKeyCodeArray(const std::string& key) {
  return ReadList<KeyCode>(key, ParseKeyCode);
}

Vector2 TypedPrefs::GetVector2(const std::string& key) {
  return ReadValue<Vector2>(key, ParseVector2);
}
std::optional<std::vector<Vector2>> TypedPrefs::GetVector2Array(const std::string& key) {
  return ReadList<Vector2>(key, ParseVector2);
}
Vector3 TypedPrefs::GetVector3(const std::string& key) {
  return ReadValue<Vector3>(key, ParseVector3);
}
std::optional<std::vector<Vector3>> TypedPrefs::GetVectorArray(const std::string& key) {
  // Reads what ExtendedPrefs::SetVector3Array writes.
  return ReadList<Vector3>(key, ParseVector3);
}
Vector4 TypedPrefs::GetVector4(const std::string& key) {
  return ReadValue<Vector4>(key, ParseVector4);
}
std::optional<std::vector<Vector4>> TypedPrefs::GetVector4Array(const std::string& key) {
  return ReadList<Vector4>(key, ParseVector4);
}
Quaternion TypedPrefs::GetQuaternion(const std::string& key) {
  // All zeros is not a rotation, as the identity has a w of 1, so a missing key can be told from a
  // stored identity.
  return ReadValue<Quaternion>(key, ParseQuaternion, Quaternion(0, 0, 0, 0));
}
std::optional<std::vector<Quaternion>> TypedPrefs::GetQuaternionArray(const std::string& key) {
  return ReadList<Quaternion>(key, ParseQuaternion);
}
Color TypedPrefs::GetColor(const std::string& key) {
  // A missing key gives black with zero alpha, which is fully transparent.
  return ReadValue<Color>(key, ParseColor, Color(0, 0, 0, 0));
}
std::optional<std::vector<Color>> TypedPrefs::GetColorArray(const std::string& key) {
  return ReadList<Color>(key, ParseColor);
}
Rect TypedPrefs::GetRect(const std::string& key) {
  return ReadValue<Rect>(key, ParseRect);
}
std::optional<std::vector<Rect>> TypedPrefs::GetRectArray(const std::string& key) {
  return ReadList<Rect>(key, ParseRect);
}

Ref<Texture2D> TypedPrefs::GetTexture(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return nullptr;
  // The text is width, height and image, as in "64&32&" followed by Base64, whose alphabet has no
  // '&' to upset the split.
  const std::vector<std::string> parts = Text::Split(PlayerPrefs::GetString(key), kComponentSeparator);
  const Bytes image = Base64::Decode(At(parts, 2));
  const int width = Parse<int>(At(parts, 0));
  const int height = Parse<int>(At(parts, 1));
  // Created only after all three parts have been read, so a short or malformed text throws before
  // a texture exists.
  const Ref<Texture2D> texture = Create<Texture2D>(width, height);
  texture->LoadImage(image);
  return texture;
}

void TypedPrefs::LoadPosition(const std::string& key, Ref<GameObject> target) {
  // The target must not be null. With nothing stored it is still moved, to the default Vector3, so
  // a caller who wants it left in place checks the key first.
  target->transform()->set_position(GetVector3(key));
}

void ExtendedPrefs::SetString(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
}
void ExtendedPrefs::SetInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
}
void ExtendedPrefs::SetBool(const std::string& key, bool value) {
  // Written as a word for GetBool to read; PrefBoolValue keeps a number instead, so the two must
  // not share a key.
  SetString(key, value ? "True" : "False");
}

void ExtendedPrefs::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
  Log::Debug("Storing {} texts under {}", values.size(), key);
  // No '#' follows the last text, as GetStringArray expects. A text must not contain '#' itself,
  // or it would come back as two.
  SetString(key, fmt::to_string(fmt::join(values, std::string(1, kElementSeparator))));
}

void ExtendedPrefs::SetVector3Array(const std::string& key, const std::vector<Vector3>& values) {
  std::string text;
  for (const Vector3& value : values) {
    // Each vector ends in '#', the last one included, because ReadList drops whatever follows the
    // final '#'. The vector (1.5, 2.5, -3.5) becomes "1.5&2.5&-3.5#", and an empty list becomes
    // empty text.
    text += fmt::format("{0}{3}{1}{3}{2}{4}", value.x, value.y, value.z, kComponentSeparator, kElementSeparator);
  }
  SetString(key, text);
}

}  // namespace quenzo
