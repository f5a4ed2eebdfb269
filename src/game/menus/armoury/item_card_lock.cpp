/*
 * Decides from a card's category and tag whether its item is still out of reach, and puts the lock
 * with its points on the card. Refresh runs three checks, and each returns at once unless the card
 * has its own category, so at most one of them calls ShowLock. None of them takes a lock off: a
 * card that gets another item needs Hide before Refresh.
 */
#include "game/menus/armoury/item_card_lock.h"

#include "engine/base/log.h"
#include "engine/ui/ui_label.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

int PlayerLeague() {
  return RankProgress::get_CurrentRank();
}

int LeagueThreshold(int league) {
  const Ref<LeagueProgress> progress = RankProgress::get_Instance();
  // Without league progress the threshold reads as 0, and the lock shows that number.
  return progress ? progress->GetThreshold(league) : 0;
}

}  // namespace

QUENZO_REGISTER(ItemCardLock);

void ItemCardLock::Describe(Schema<ItemCardLock>& schema) {
  schema.Required("cell", &ItemCardLock::cell)
      .Required("lockBackground", &ItemCardLock::lockBackground)
      .Required("lockIcon", &ItemCardLock::lockIcon)
      .Field("pointsLabels", &ItemCardLock::pointsLabels);
}

void ItemCardLock::Hide() {
  lockBackground->SetActive(false);
  lockIcon->SetActive(false);
}

void ItemCardLock::Refresh() {
  RefreshSkinLock();
  RefreshWeaponSkinLock();
  RefreshLeagueLock();
}

void ItemCardLock::ShowLock(int league) {
  lockBackground->SetActive(true);
  lockIcon->SetActive(true);
  for (const Ref<UILabel>& label : pointsLabels) {
    label->gameObject()->SetActive(true);
    // Callers pass a league, and the label shows the points at which that league begins.
    label->set_text(std::to_string(LeagueThreshold(league)));
  }
}

bool ItemCardLock::IsSpecialSkinLocked(const std::string& tag) {
  return tag == SkinsStore::SpecialSkinId && !SkinsStore::IsSkinOwned(tag);
}

bool ItemCardLock::IsWeaponSkinLeagueLocked(const std::string& tag) {
  const ItemSkin* skin = ItemSkinCatalogue::FindById(tag);
  // An id that the catalogue does not know counts as not locked.
  return skin && !ItemSkinCatalogue::IsRankReached(skin);
}

void ItemCardLock::RefreshSkinLock() {
  const std::string& itemTag = cell->get_ItemTag();
  if (cell->get_Category() != ItemCategory::kSkin) return;
  try {
    // The special skin leaves here while it is locked, so it gets no league points from this
    // check.
    if (IsSpecialSkinLocked(itemTag) || SkinsStore::MeetsRankRequirement(itemTag) || SkinsStore::IsSkinOwned(itemTag)) {
      return;
    }
    const auto found = SkinsStore::definitions.find(itemTag);
    // A skin without a definition shows the threshold of league 0.
    ShowLock(found == SkinsStore::definitions.end() ? 0 : found->second.requiredRank);
  } catch (const std::exception& error) {
    Log::Error("A skin's lock could not be shown: {}", error.what());
  }
}

void ItemCardLock::RefreshWeaponSkinLock() {
  const std::string& itemTag = cell->get_ItemTag();
  if (cell->get_Category() != ItemCategory::kItemSkin) return;
  const ItemSkin* skin = ItemSkinCatalogue::FindById(itemTag);
  if (skin && IsWeaponSkinLeagueLocked(itemTag) && !ItemSkinCatalogue::IsOwned(itemTag)) ShowLock(skin->requiredRank);
}

void ItemCardLock::RefreshLeagueLock() {
  const std::string& itemTag = cell->get_ItemTag();
  if (cell->get_Category() != ItemCategory::kHat) return;
  const int required = ItemCategoryTable::GetRequiredRank(itemTag, ItemCategory::kHat);
  // A hat stays locked while all three hold: the league is too low, nothing is stored under its
  // tag, and the cell has no resolved tag. Either of the last two opens it below its league.
  if (PlayerLeague() < required && Storage::GetInt(itemTag) == 0 && cell->get_ResolvedTag().empty()) {
    ShowLock(required);
  }
}

bool ItemCardLock::IsLockLabelShown() const {
  const std::string& itemTag = cell->get_ItemTag();
  const int category = cell->get_Category();
  if (category == ItemCategory::kSkin)
    return !SkinsStore::MeetsRankRequirement(itemTag) && !SkinsStore::IsSkinOwned(itemTag);
  // The tests for weapon skins and hats repeat those of RefreshWeaponSkinLock and
  // RefreshLeagueLock, so a change to one belongs in both.
  if (category == ItemCategory::kItemSkin) {
    return IsWeaponSkinLeagueLocked(itemTag) && !ItemSkinCatalogue::IsOwned(itemTag);
  }
  if (category == ItemCategory::kHat) {
    return PlayerLeague() < ItemCategoryTable::GetRequiredRank(itemTag, ItemCategory::kHat) &&
           Storage::GetInt(itemTag) == 0 && cell->get_ResolvedTag().empty();
  }
  return false;
}

}  // namespace quenzo
