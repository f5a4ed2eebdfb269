/*
 * Holds one JSON value in a variant and offers two ways to read it. The As methods go through
 * Expect and demand the stored type, while the To methods convert between numbers, flags and text,
 * and build on each other and on the As methods. Find is the base of the lookups that leave the
 * tree alone; the non-const operator[] changes it.
 */
#include "engine/base/json.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "engine/base/text.h"

namespace quenzo {
namespace {

// `Variant` is deduced with its constness, so one body serves both the const and the mutable
// accessors.
template <class T, class Variant>
auto& Expect(Variant& value, std::string_view what) {
  if (auto* held = std::get_if<T>(&value)) return *held;
  throw InvalidCast(fmt::format("the JSON value is not {}", what));
}

}  // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(double value) : value_(value) {}
// Goes through the shortest text: 0.1f prints as "0.1" and is read as the double 0.1, where a
// plain widening would give 0.10000000149. If the text does not parse, the widened value is kept.
JsonValue::JsonValue(float value) : value_(TryParse<double>(fmt::to_string(value)).value_or(value)) {}
JsonValue::JsonValue(const char* text) : value_(std::string(text)) {}
JsonValue::JsonValue(std::string_view text) : value_(std::string(text)) {}
JsonValue::JsonValue(std::string text) : value_(std::move(text)) {}
JsonValue::JsonValue(JsonList list) : value_(std::move(list)) {}
JsonValue::JsonValue(JsonObject object) : value_(std::move(object)) {}
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

// By value, so that a tree can be replaced by one of its own branches.
JsonValue& JsonValue::operator=(JsonValue other) noexcept {
  value_ = std::move(other.value_);
  return *this;
}

bool JsonValue::AsBool() const {
  return Expect<bool>(value_, "a flag");
}
std::int64_t JsonValue::AsInt64() const {
  return Expect<std::int64_t>(value_, "an integer");
}
// Integers beyond 2^53 may lose their last digits here.
double JsonValue::AsDouble() const {
  return IsInt() ? static_cast<double>(AsInt64()) : Expect<double>(value_, "a number");
}
const std::string& JsonValue::AsString() const {
  return Expect<std::string>(value_, "text");
}
const JsonList& JsonValue::AsList() const {
  return Expect<JsonList>(value_, "a list");
}
JsonList& JsonValue::AsList() {
  return Expect<JsonList>(value_, "a list");
}
const JsonObject& JsonValue::AsObject() const {
  return Expect<JsonObject>(value_, "an object");
}
JsonObject& JsonValue::AsObject() {
  return Expect<JsonObject>(value_, "an object");
}

// Text that is no flag is read as a number, and anything but zero is true.
bool JsonValue::ToBool() const {
  if (IsString()) {
    if (const std::optional<bool> flag = TryParse<bool>(AsString())) return *flag;
  }
  return ToDouble() != 0;
}

int JsonValue::ToInt() const {
  // Rounding comes first, so the range check sees the final integer.
  const std::int64_t value = ToInt64();
  if (!std::in_range<int>(value)) throw OutOfRange(fmt::format("{} does not fit in 32 bits", value));
  return static_cast<int>(value);
}

std::int64_t JsonValue::ToInt64() const {
  if (IsInt()) return AsInt64();
  // Text is parsed as an integer directly, since a detour through double would blur large values.
  if (IsString()) return quenzo::Parse<std::int64_t>(AsString());
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::rint(ToDouble());
  // Written as a negation so that NaN, which fails every comparison, is refused too. Casting such
  // a value would be undefined.
  if (!(std::abs(rounded) < 0x1p63)) throw OutOfRange(fmt::format("{} does not fit in 64 bits", rounded));
  return static_cast<std::int64_t>(rounded);
}

double JsonValue::ToDouble() const {
  if (IsNull()) return 0;
  if (IsBool()) return AsBool() ? 1 : 0;
  return IsString() ? quenzo::Parse<double>(AsString()) : AsDouble();
}

std::string JsonValue::ToText() const {
  if (IsNull()) return "";
  return IsString() ? AsString() : ToString();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  const auto found = AsObject().find(key);
  return found == AsObject().end() ? nullptr : &found->second;
}

const JsonValue& JsonValue::Get(std::string_view key) const {
  // One shared null gives Get something to refer to, so a chain of lookups through missing keys
  // ends in null.
  static const JsonValue kNull;
  const JsonValue* found = Find(key);
  return found ? *found : kNull;
}

JsonValue& JsonValue::operator[](const std::string& key) {
  if (IsNull()) value_ = JsonObject();
  // Throws InvalidCast when the value is neither null nor an object.
  return AsObject()[key];
}

bool JsonValue::operator==(const JsonValue& other) const {
  // The variant calls values of different types unequal, so 1 and 1.0 are compared as doubles. Two
  // integers are still compared exactly.
  if (IsNumber() && other.IsNumber() && IsInt() != other.IsInt()) return AsDouble() == other.AsDouble();
  return value_ == other.value_;
}

std::ostream& operator<<(std::ostream& out, const JsonValue& value) {
  return out << value.ToString();
}

}  // namespace quenzo
