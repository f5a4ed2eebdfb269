/*
 * Builds the table of names and values behind an enum. The constructor runs declareSlots, whose
 * Slot variables each append a value to a list kept per thread, then pairs those values by
 * position with the names cut from the declaration text. Lookups walk the entries in declared
 * order.
 */
#include "engine/base/enum_names.h"

#include "engine/base/text.h"

namespace quenzo {
namespace {

std::vector<int>& RecordedValues() {
  thread_local std::vector<int> values;
  return values;
}

}  // namespace

// One more than the value before, or 0 for the first: Spring, Summer = 5, Autumn gives 0, 5, 6.
EnumTable::Slot::Slot() : Slot(RecordedValues().empty() ? 0 : RecordedValues().back() + 1) {}

EnumTable::Slot::Slot(int value) : value_(value) {
  RecordedValues().push_back(value);
}

EnumTable::EnumTable(std::string_view typeName, std::string_view declaration, void (*declareSlots)())
    : typeName_(typeName) {
  // Values left by a table built earlier on this thread would shift the pairing.
  RecordedValues().clear();
  declareSlots();
  for (const std::string& enumerator : Text::Split(declaration, ',')) {
    const int value = At(RecordedValues(), entries_.size());
    entries_.push_back({Text::Trim(enumerator.substr(0, enumerator.find('='))), value});
  }
}

std::string EnumTable::NameOf(int value) const {
  for (const Entry& entry : entries_) {
    if (entry.value == value) return entry.name;
  }
  return std::to_string(value);
}

std::optional<int> EnumTable::Find(std::string_view name, bool ignoreCase) const {
  // Text that is no number leaves this empty, which equals no entry's value.
  const std::optional<int> number = TryParse<int>(name);
  for (const Entry& entry : entries_) {
    if (entry.name == name || entry.value == number) return entry.value;
    if (ignoreCase && Text::EqualsIgnoreCase(entry.name, name)) return entry.value;
  }
  return std::nullopt;
}

int EnumTable::Require(std::string_view name, bool ignoreCase) const {
  if (const std::optional<int> value = Find(name, ignoreCase)) return *value;
  std::vector<std::string_view> names;
  for (const Entry& entry : entries_)
    names.push_back(entry.name);
  throw ArgumentError(fmt::format("'{}' is not a {} ({})", name, typeName_, Text::Join(names, ", ")));
}

}  // namespace quenzo
