#include "game/items/rewards/reward_record.h"

#include "engine/base/text.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"

namespace quenzo {

std::string RewardRecord::GetName() const {
  std::string name;
  if (kind >= 0 && kind <= 6) name = Localizer::Get(kNameTerms[kind]);
  if (kind == 7) name = ItemRegistry::GetDisplayNameOfTag(itemTag);
  if (name.empty() || amount == 0) return "";
  if (amount == 1) return name;
  return Text::Format(Localizer::Get(kAmountFormatTerm), amount, name);
}

std::string RewardRecord::GetPicture() const {
  return kind == 7 ? "gift" : pictureName;
}

}  // namespace quenzo
