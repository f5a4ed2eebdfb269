/*
 * Turns the server's offer objects into entries, and derives from their items the texts and the
 * picture that present them. The key read by FromDictionary has to equal what PackKey builds, as
 * packs are matched by that text.
 */
#include "game/online/offers/offer_entry.h"

#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/entry_record.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

constexpr char kSeveralItemsImage[] = "offers/bundle";
constexpr int kHoursPerDay = 24;

std::string TextMember(const JsonValue& object, std::string_view key) {
  return object.Has(key) ? object[key].AsString() : std::string();
}

int IntMember(const JsonValue& object, std::string_view key) {
  // An absent member gives 0. For "hours" that differs from kNotTimed, which is -1.
  return object.Has(key) ? JsonValue(object[key].AsInt64()).ToInt() : 0;
}

}  // namespace

std::string PackKey(bool isGems, int packIndex) {
  // The index counts from 0 and the key from 1: gems with index 2 give "gems_3".
  return fmt::format("{}_{}", isGems ? "gems" : "coins", packIndex + 1);
}

std::string PackKey(const EntryRecord& pack) {
  return PackKey(pack.currencyKey == GemsCurrency::GemsKey, pack.index);
}

std::string OfferItem::FormatDuration(bool shortForm) const {
  // Days are rounded down: 23 hours are shown as hours, 24 as 1 day and 47 still as 1 day.
  if (hours < kHoursPerDay) return Text::Format(Localizer::Get("offers.hoursShort"), hours);
  return Text::Format(Localizer::Get(shortForm ? "offers.daysShort" : "offers.days"), hours / kHoursPerDay);
}

OfferEntry OfferEntry::FromDictionary(const JsonValue& object) {
  OfferEntry entry{.key = TextMember(object, "pack"), .enabled = IntMember(object, "enabled") == 1};
  if (!object["items"].IsList()) return entry;
  for (const JsonValue& item : object["items"].AsList()) {
    if (!item.IsObject()) continue;
    entry.items.push_back({TextMember(item, "tag"), IntMember(item, "amount"), IntMember(item, "hours")});
  }
  return entry;
}

std::string OfferEntry::GetLabelText() const {
  // Several items have no single amount to show, so the text stays empty and GetIcon gives the
  // common picture.
  if (items.size() != 1) return {};
  const OfferItem& item = items.front();
  return item.hours == OfferItem::kNotTimed ? std::to_string(item.amount) : item.FormatDuration(true);
}

Ref<Texture2D> OfferEntry::GetIcon() const {
  if (items.empty()) return nullptr;
  if (items.size() > 1) return Resources::Load<Texture2D>(kSeveralItemsImage);
  return ItemRegistry::GetUpgradeResult(items.front().tag);
}

}  // namespace quenzo
