/*
 * Turns a reward into the name and picture that a track's step displays.
 */
#include "game/items/rewards/reward_record.h"

#include "engine/base/text.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"

namespace quenzo {

std::string RewardRecord::GetName() const {
  std::string name;
  // The kind is a plain int, so this range check also protects the array index. An unknown kind
  // leaves the name empty and yields no text.
  if (kind >= kCoins && kind < kItem) name = Localizer::Get(kNameTerms[kind]);
  if (kind == kItem) name = ItemRegistry::GetDisplayNameOfTag(itemTag);
  if (name.empty() || amount == 0) return "";
  if (amount == 1) return name;
  return Text::Format(Localizer::Get(kAmountFormatTerm), amount, name);
}

std::string RewardRecord::GetPicture() const {
  return kind == kItem ? "gift" : pictureName;
}

}  // namespace quenzo
