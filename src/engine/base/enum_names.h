// Enums that know their names, for content, saves and the wire:
//
//   QUENZO_ENUM(Season, Spring, Summer = 5, Autumn);   // at namespace scope, with no trailing comma
//   EnumName(Season::Autumn);                          // "Autumn"
//   TryParseEnum<Season>("Summer");
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quenzo {

class EnumTable {
 public:
  struct Entry {
    std::string name;
    int value = 0;
  };

  // The macro declares the enumerator list a second time, as variables of this type, so that the compiler works out
  // each value. Every one of them records its value in the table being built.
  class Slot {
   public:
    Slot();
    Slot(int value);
    Slot(const Slot& other) : Slot(other.value_) {}
    operator int() const { return value_; }

   private:
    int value_;
  };

  EnumTable(std::string_view typeName, std::string_view declaration, void (*declareSlots)());

  const std::string& typeName() const { return typeName_; }
  const std::vector<Entry>& entries() const { return entries_; }
  std::string NameOf(int value) const;
  std::optional<int> Find(std::string_view name, bool ignoreCase) const;
  int Require(std::string_view name, bool ignoreCase) const;

 private:
  std::string typeName_;
  std::vector<Entry> entries_;
};

#define QUENZO_ENUM(Name, ...)                                                                                  \
  enum class Name { __VA_ARGS__ };                                                                              \
  [[maybe_unused]] inline const ::quenzo::EnumTable& EnumTableOf(Name) {                                        \
    static const ::quenzo::EnumTable enumTable(#Name, #__VA_ARGS__,                                             \
                                               [] { [[maybe_unused]] ::quenzo::EnumTable::Slot __VA_ARGS__; }); \
    return enumTable;                                                                                           \
  }                                                                                                             \
  static_assert(true)

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumTableOf(value); };

// A value without a name gives its number.
template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf(value).NameOf(static_cast<int>(value));
}

// Accepts a name, or the number of a declared value.
template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
  const std::optional<int> value = EnumTableOf(E{}).Find(name, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Throws ArgumentError, listing the names.
template <NamedEnum E>
E ParseEnum(std::string_view name, bool ignoreCase = false) {
  return static_cast<E>(EnumTableOf(E{}).Require(name, ignoreCase));
}

template <NamedEnum E>
bool IsDefined(E value) {
  return TryParseEnum<E>(EnumName(value)).has_value();
}

// In the order declared.
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumTable::Entry& entry : EnumTableOf(E{}).entries())
    values.push_back(static_cast<E>(entry.value));
  return values;
}

}  // namespace quenzo
