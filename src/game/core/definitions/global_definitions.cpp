/*
 * Gives the game typed access to the map and item tables in content, to a few global settings, and
 * to a natural text order. The lists and tables are parsed on first use and then kept in function
 * statics, so callers may hold the references. The order works by cutting both texts into runs of
 * digits and of other characters and comparing them pair by pair.
 */
#include "game/core/definitions/global_definitions.h"

#include <algorithm>

#include "engine/base/content_node.h"
#include "engine/base/text.h"
#include "engine/device/settings.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/platform/store_edition.h"

namespace quenzo {
namespace {

using Names = std::vector<std::string>;

ContentNode MapGroups() {
  return ContentFiles::Load("tables/map_groups.yaml");
}
ContentNode ItemLinks() {
  return ContentFiles::Load("tables/item_links.yaml");
}

template <class Value>
OrderedMap<std::string, Value> ReadTable(const ContentNode& node) {
  // A name that occurs twice keeps its last value.
  OrderedMap<std::string, Value> table;
  for (const auto& [name, value] : node.Entries()) {
    table[name] = value.template As<Value>();
  }
  return table;
}

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// The leading run of digits, or of other characters.
std::string_view TakeChunk(std::string_view& text) {
  // The text must not be empty, as its first character decides the kind of run. "ab12c" yields
  // "ab" and leaves "12c" in the caller's view.
  const bool digits = IsDigit(text.front());
  const auto end = std::ranges::find_if(text, [&](char character) { return IsDigit(character) != digits; });
  const std::string_view chunk(text.begin(), end);
  text.remove_prefix(chunk.size());
  return chunk;
}

// Compared as texts, so that no number is too long.
int CompareNumbers(std::string_view a, std::string_view b) {
  // Without leading zeros the longer number is the larger, and equal lengths compare correctly as
  // text. "007" against "12" becomes "7" against "12", and 1 - 2 puts 7 first.
  const std::string first = Text::TrimStart(a, "0");
  const std::string second = Text::TrimStart(b, "0");
  return first.size() == second.size() ? first.compare(second) : static_cast<int>(first.size() - second.size());
}

// As in a dictionary: letter case only settles a tie, small letters first.
int CompareWords(std::string_view a, std::string_view b) {
  const int order = Text::ToLower(a).compare(Text::ToLower(b));
  // The operands are swapped because capitals have the lower character codes: "map" against "Map"
  // ties in lower case, and the reversed comparison then puts "map" first.
  return order != 0 ? order : b.compare(a);
}

}  // namespace

bool GlobalDefinitions::get_IsTestBuild() {
  return Settings::GetBool(kTestBuildSetting);
}

StoreEdition GlobalDefinitions::get_StoreEdition() {
  return StoreEdition::None;
}

const Names& GlobalDefinitions::SoloMapSequence() {
  // Loaded once, so an edit to the content file shows only after a restart.
  static const auto scenes = MapGroups().Require("arenas").As<Names>();
  return scenes;
}

const OrderedMap<std::string, int>& GlobalDefinitions::MapItemSets() {
  static const auto table = ReadTable<int>(MapGroups()["itemSets"]);
  return table;
}

const OrderedMap<std::string, int>& GlobalDefinitions::get_LockedMapPrices() {
  static const auto table = ReadTable<int>(MapGroups()["prices"]);
  return table;
}

const OrderedMap<std::string, std::string>& GlobalDefinitions::SlotSubstitutions() {
  static const auto table = ReadTable<std::string>(ItemLinks()["bootMaterials"]);
  return table;
}

const Names& GlobalDefinitions::MigratedItemKeys() {
  static const auto keys = ItemLinks()["migratedKeys"].As<Names>();
  return keys;
}

const Names& GlobalDefinitions::LegacyItemKeys() {
  static const auto keys = ItemLinks()["legacyKeys"].As<Names>();
  return keys;
}

std::string GlobalDefinitions::NameChangeItemTag() {
  // Looked up in the file on each call; a missing entry gives an empty string.
  return ItemLinks().Get("nameChangeItem", "");
}

std::string GlobalDefinitions::NoviceArmourTag() {
  return ItemLinks().Get("noviceArmour", "");
}

int GlobalDefinitions::MessagesDispatchedInBurst() {
  return RoomNetwork::dispatchedMessageCount();
}

float GlobalDefinitions::get_EnemyStrengthFactor() {
  if (EnemyStrengthChoice == 2) return 1.0f;
  // Choice 2 gives full strength and 1 gives 0.8; any other value falls to 0.6.
  return EnemyStrengthChoice == 1 ? 0.8f : 0.6f;
}

int GlobalDefinitions::CompareNatural(std::string_view a, std::string_view b) {
  // Must be taken before the loop, which eats both views from the front. It decides when no pair
  // of runs differs: "Map" comes before "Map2", and "a1" before "a01", whose numbers are equal.
  const int lengthOrder = static_cast<int>(a.size()) - static_cast<int>(b.size());
  while (!a.empty() && !b.empty()) {
    // Runs compare as numbers only if both are digits; a number against a word is compared as
    // words. "Map2" and "Map10" tie on "Map", then 2 comes before 10, where plain text order would
    // put "Map10" first.
    const bool numbers = IsDigit(a.front()) && IsDigit(b.front());
    const std::string_view first = TakeChunk(a);
    const std::string_view second = TakeChunk(b);
    if (const int order = numbers ? CompareNumbers(first, second) : CompareWords(first, second)) return order;
  }
  return lengthOrder;
}

}  // namespace quenzo
