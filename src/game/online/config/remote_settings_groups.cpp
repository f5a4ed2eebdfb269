// The groups of a settings document that are not about single items.
#include "game/core/json/json.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/online/config/remote_settings.h"
#include "game/online/config/settings/settings_keys.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {
namespace {

using namespace SettingsKeys;

constexpr int kPlaceCount = 10;
constexpr int kDefaultMinScore = 5;

// A reward table's kind is the mode's name followed by "Coins" or "Experience".
struct RewardedMode {
  std::string_view name;
  int mode;
  bool hasMinScore = true;
};

constexpr RewardedMode kRewardedModes[] = {
    {"freeForAll", 0},     {"coop", 1},          {"teamFight", 2}, {"lastStanding", 3, false},
    {"captureTheFlag", 4}, {"capturePoints", 5}, {"duel", 8},
};

// Throws when the key is absent, so that the caller learns of a malformed element instead of
// getting a made-up number.
int RequiredInt(const JsonValue& element, const std::string& key) {
  return element.AsObject().at(key).ToInt();
}

// The document's level 2 becomes 1, as the call counts from zero.
void ApplyLevelReward(const JsonValue& reward) {
  PlayerExperience::SetLevelRewards(RequiredInt(reward, "level") - 1, RequiredInt(reward, kCoins),
                                    RequiredInt(reward, kGems));
}

// The serialized group is compared with the one applied last. True means that the packs were
// applied, and `ApplyMainGroups` uses it to decide whether to raise `OffersChanged`.
bool ApplyPacks(const JsonValue& group) {
  const std::string text = Json::Serialize(group);
  if (text == std::exchange(RemoteSettings::LastItemIdsText, text)) return false;
  for (const JsonValue& pack : group.AsList()) {
    ItemIdTable::ApplyPackOverride(RequiredInt(pack, "cents"), RequiredInt(pack, kCoins), RequiredInt(pack, kGems),
                                   RequiredInt(pack, "coinBonus"), RequiredInt(pack, "gemBonus"));
  }
  return true;
}

void ApplyMatchReward(const JsonValue& element) {
  const std::string kind = element.AsObject().at("kind").ToText();
  MatchRewardTables::Column column;
  // Place 1 goes to index 0 and place 10 to index 9, so the column always has ten entries.
  for (int place = 1; place <= kPlaceCount; ++place)
    column.push_back(element[std::to_string(place)].ToInt());
  const int minScore = element.Has("minScore") ? element["minScore"].ToInt() : kDefaultMinScore;

  for (const RewardedMode& mode : kRewardedModes) {
    // The whole kind must match: "coopCoins" selects the currency table of mode 1,
    // "coopExperience" the experience table, and "coop" alone neither.
    const bool isCoins = kind == fmt::format("{}Coins", mode.name);
    if (!isCoins && kind != fmt::format("{}Experience", mode.name)) continue;
    MatchRewardTables::ModeTable& table = *MatchRewardTables::TableOf(mode.mode);
    At(isCoins ? table.currency : table.experience, 0) = column;
    // Both kinds of a mode share this field, so the element applied later decides it.
    if (mode.hasMinScore) table.minScore = minScore;
  }
}

bool IsEnabled(const JsonValue& bonus) {
  return bonus.AsObject().at("enabled").ToBool();
}

// Switching the bonus off keeps the old amounts, so readers must look at `LevelUpBonusEnabled`
// first. When it is on, both amounts are read before the flag is set.
void ApplyLevelUpBonus(const JsonValue& bonus) {
  if (IsEnabled(bonus)) {
    RemoteSettings::LevelUpBonusCoins = RequiredInt(bonus, kCoins);
    RemoteSettings::LevelUpBonusGems = RequiredInt(bonus, kGems);
  }
  RemoteSettings::LevelUpBonusEnabled = IsEnabled(bonus);
}

// The offer is reset to a price of no coins before anything else is read, so no earlier price
// survives. Coins win over gems, and gems are read only when coins are not positive: a count of 3
// with 0 coins and 20 gems sells 3 for 20 gems.
void ApplySpecialOffer(const JsonValue& bonus) {
  RemoteSettings::OfferValue = IsEnabled(bonus) ? RequiredInt(bonus, "count") : 0;
  RemoteSettings::OfferPrice = ItemPrice::Coins(0);
  if (!IsEnabled(bonus)) return;
  if (const int coins = RequiredInt(bonus, kCoins); coins > 0) {
    RemoteSettings::OfferPrice = ItemPrice::Coins(coins);
  } else if (const int gems = RequiredInt(bonus, kGems); gems > 0) {
    RemoteSettings::OfferPrice = ItemPrice::Gems(gems);
  }
}

// An unknown kind is passed over, but an element without a kind throws.
void ApplyBonus(const JsonValue& bonus) {
  const std::string kind = bonus.AsObject().at("kind").ToText();
  if (kind == "levelUp") ApplyLevelUpBonus(bonus);
  if (kind == "specialOffer") ApplySpecialOffer(bonus);
}

}  // namespace

// Absent groups are skipped, except that prices and timed offers are emptied. A malformed group
// throws out of here, and the groups after it are not applied.
void RemoteSettings::ApplyMainGroups(const JsonValue& document) {
  const auto applyItems = [&](std::string_view key, void (*apply)(const JsonObject&)) {
    if (document.Has(key)) apply(document[key].AsObject());
  };
  const auto applyEach = [&](std::string_view key, void (*apply)(const JsonValue&)) {
    if (document.Has(key)) std::ranges::for_each(document[key].AsList(), apply);
  };

  Prices.clear();
  applyItems(kWeapons, &ApplyWeaponOverrides);
  applyItems(kGadgets, &ApplyGadgetOverrides);
  applyItems(kPets, &ApplyPetOverrides);
  applyItems(kWear, &ApplyWearOverrides);
  applyItems(kEggs, &ApplyEggs);
  applyItems(kPlainPrices, &ApplyPlainPrices);
  applyEach(kLevelRewards, &ApplyLevelReward);

  // `Has` guards the call, so a document without packs leaves the amounts and the remembered text
  // untouched.
  bool offersChanged = document.Has(kPacks) && ApplyPacks(document[kPacks]);
  if (document.Has(kOffers)) {
    offersChanged |= ApplyOffersGroup(document[kOffers]);
  } else {
    // Without the group, no timed offer from an earlier document may remain.
    TimedOffers.clear();
    LastOffersText.clear();
  }
  // One event covers both packs and offers, so listeners refresh once per document.
  if (offersChanged) OffersChanged.Raise();

  applyEach(kMatchRewards, &ApplyMatchReward);
  applyEach(kBonuses, &ApplyBonus);
  if (const JsonValue* places = document.Find("announcedLeaguePlaces")) leaguePopupThreshold = places->ToInt();
}

}  // namespace quenzo
