/*
 * Picks the sprite name and the tint of a quest's row from fixed tables. GetSpriteName looks first
 * at the quest's class, for a mode or a weapon category, and falls back on its id, while GetColor
 * goes by the id alone. The id sets and sprite tables are built on first use and then kept in the
 * object.
 */
#include "game/progression/daily/quest_image.h"

#include "engine/base/text.h"
#include "game/items/wear/item_category.h"
#include "game/progression/daily/counter_quest.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// The sets ignore letter case.
std::string Folded(const std::string& id) {
  return Text::ToLower(id);
}

}  // namespace

// Both the stored ids and the asked one are folded to lower case; folding only one side would make
// ids with capitals miss.
bool QuestImage::IsArena(const std::string& id) {
  if (!_arenaQuests) _arenaQuests = std::set<std::string>{Folded(QuestCatalog::WaveCount)};
  return _arenaQuests->contains(Folded(id));
}

bool QuestImage::IsOffline(const std::string& id) {
  if (!_offlineQuests)
    _offlineQuests = std::set<std::string>{Folded(QuestCatalog::OfflineEnemyKill),
                                           Folded(QuestCatalog::EnemyKillWithWeaponCategory)};
  return _offlineQuests->contains(Folded(id));
}

// Has to run before a sprite table is read, since the lookups dereference the optionals unchecked.
// Repeated calls leave a filled table alone.
void QuestImage::BuildSprites() {
  if (!_modeSprites) {
    _modeSprites.emplace();
    _modeSprites->reserve(6);
    _modeSprites->emplace(GameMode::kFreeForAll, "daily_mode_ffa");
    _modeSprites->emplace(GameMode::kCoop, "daily_mode_coop");
    _modeSprites->emplace(GameMode::kTeamFight, "daily_mode_team");
    _modeSprites->emplace(GameMode::kLastStanding, "daily_mode_last");
    _modeSprites->emplace(GameMode::kCaptureTheFlag, "daily_mode_flag");
    _modeSprites->emplace(GameMode::kCapturePoints, "daily_mode_points");
  }
  if (!_categorySprites) {
    _categorySprites.emplace();
    _categorySprites->reserve(6);
    _categorySprites->emplace(ItemCategory::kBackup, "daily_weapon_backup");
    _categorySprites->emplace(ItemCategory::kMelee, "daily_weapon_melee");
    _categorySprites->emplace(ItemCategory::kHeavy, "daily_weapon_heavy");
    _categorySprites->emplace(ItemCategory::kPrimary, "daily_weapon_primary");
    _categorySprites->emplace(ItemCategory::kSniper, "daily_weapon_sniper");
    _categorySprites->emplace(ItemCategory::kSpecial, "daily_weapon_special");
  }
}

Color32 QuestImage::GetColor(const TrackedQuest* quest) {
  if (!quest) return DefaultColor();
  if (IsOffline(quest->get_Id())) return Color32(255, 184, 0, 255);
  if (IsArena(quest->get_Id())) return Color32(255, 121, 0, 255);
  return DefaultColor();
}

std::string QuestImage::GetSpriteName(const TrackedQuest* quest) {
  if (!quest) return get_DefaultSprite();
  if (const auto* mode = dynamic_cast<const ModeCounterQuest*>(quest)) return GetModeSprite(mode->get_Mode());
  // The class is tested before the id sets, so an EnemyKillWithWeaponCategory quest for kSniper
  // shows daily_weapon_sniper rather than daily_offline, while GetColor still gives it the offline
  // tint.
  if (const auto* category = dynamic_cast<const CategoryCounterQuest*>(quest)) {
    return IsOffline(quest->get_Id()) ? GetOfflineCategorySprite(category->get_WeaponCategory())
                                      : GetCategorySprite(category->get_WeaponCategory());
  }
  if (IsArena(quest->get_Id())) return get_ArenaSprite();
  if (IsOffline(quest->get_Id())) return get_OfflineSprite();
  return get_DefaultSprite();
}

std::string QuestImage::GetModeSprite(int mode) {
  BuildSprites();
  const auto found = _modeSprites->find(mode);
  return found == _modeSprites->end() ? get_DefaultSprite() : found->second;
}

std::string QuestImage::GetCategorySprite(int category) {
  BuildSprites();
  const auto found = _categorySprites->find(category);
  return found == _categorySprites->end() ? get_DefaultSprite() : found->second;
}

// Differs from GetCategorySprite only for a category without a table entry, which gets the offline
// sprite instead of the default one.
std::string QuestImage::GetOfflineCategorySprite(int category) {
  BuildSprites();
  const auto found = _categorySprites->find(category);
  return found == _categorySprites->end() ? get_OfflineSprite() : found->second;
}

}  // namespace quenzo
