/*
 * Loads the authored weapon skins once, sorts them, and answers queries about them through
 * pointers into the loaded asset. Ownership and selection live in Storage: the skin's id is the
 * key of its owned flag, and the tag of a chain's first weapon, with a suffix, is the key of the
 * selection. Weapon names and tags are therefore reduced to the chain's base before a selection is
 * read or written. A changed selection is stored first and then shown by rebuilding the weapons on
 * display.
 */
#include "game/progression/skins/item_skin_catalogue.h"

#include <algorithm>

#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_change.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/progression/league/rank_progress.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kAssetName[] = "skins/weapon_skins_data";

// The authored list of weapon skins.
struct ItemSkinCatalogueAsset : Asset {
  static void Describe(Schema<ItemSkinCatalogueAsset>& schema) {
    schema.Field("skins", &ItemSkinCatalogueAsset::skins);
  }

  std::vector<ItemSkin> skins;
};

// Filters the sorted list in order, so each subset is also sorted by rank and price.
template <class Predicate>
ItemSkinCatalogue::Skins Where(Predicate matches) {
  ItemSkinCatalogue::Skins skins;
  std::ranges::copy_if(ItemSkinCatalogue::get_All(), std::back_inserter(skins), matches);
  return skins;
}

const ItemRecord* BaseRecordOf(const std::string& prefabName) {
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  return record ? ItemRegistry::GetByTag(UpgradeChains::GetChainBaseTag(record->Tag)) : nullptr;
}

// The order matters: listeners and the refreshed displays that look up the selection must find the
// new one already stored. An empty id stands for the weapon's own look.
void Select(const ItemRecord& base, const std::string& skinId) {
  Storage::SetString(ItemSkinCatalogue::SelectionKey(base.Tag), skinId);
  ItemSkinCatalogue::SelectionChanged.Raise(&base, skinId);
  ItemSkinCatalogue::RefreshAfterSkinChange(base.Tag);
}

}  // namespace

QUENZO_REGISTER(ItemSkinCatalogueAsset);

const ItemSkinCatalogue::Skins& ItemSkinCatalogue::get_All() {
  static Ref<ItemSkinCatalogueAsset> asset;
  static Skins all;
  // A failed load leaves the asset null, so the next call tries again; after a success the list is
  // never rebuilt.
  if (asset) return all;

  asset = Resources::Load<ItemSkinCatalogueAsset>(kAssetName);
  if (!asset) {
    Log::Error("The weapon skins are missing");
    return all;
  }
  for (const ItemSkin& skin : asset->skins) {
    // These pointers stay good because the static reference keeps the asset alive; its vector must
    // not grow or be reordered afterwards.
    all.push_back(&skin);
  }
  // Pairs compare by rank first: rank 3 at 80 comes before rank 4 at 10. Skins equal in both keep
  // their authored order.
  std::ranges::stable_sort(all, {}, [](const ItemSkin* skin) { return std::pair(skin->requiredRank, skin->price); });
  return all;
}

const std::vector<std::string>& ItemSkinCatalogue::skinItemTags() {
  static std::vector<std::string> tags;
  // Being empty is the sign that it is not filled yet, so a failed load is tried again here too.
  if (tags.empty()) std::ranges::transform(get_All(), std::back_inserter(tags), &ItemSkin::skinId);
  return tags;
}

const ItemSkin* ItemSkinCatalogue::FindById(const std::string& skinId) {
  const auto found = std::ranges::find(get_All(), skinId, &ItemSkin::skinId);
  return found == get_All().end() ? nullptr : *found;
}

ItemSkinCatalogue::Skins ItemSkinCatalogue::GetForItem(const std::string& prefabName) {
  const ItemRecord* base = BaseRecordOf(prefabName);
  // A name the registry does not know is compared as it stands.
  return Where([&](const ItemSkin* skin) { return skin->BaseItemName() == (base ? base->PrefabName : prefabName); });
}

ItemSkinCatalogue::Skins ItemSkinCatalogue::GetOwned() {
  return Where([](const ItemSkin* skin) { return IsOwned(skin->skinId); });
}

ItemSkinCatalogue::Skins ItemSkinCatalogue::GetPurchasable() {
  return Where(&IsPurchasable);
}

ItemSkinCatalogue::Skins ItemSkinCatalogue::GetUnlockedAtRank(int rank) {
  // An exact match: the skins that this very rank unlocks, without those of lower ranks.
  return Where([rank](const ItemSkin* skin) { return skin->requiredRank == rank; });
}

bool ItemSkinCatalogue::IsOwned(const std::string& skinId) {
  return Storage::GetInt(skinId, true) > 0;
}

bool ItemSkinCatalogue::MarkOwned(const std::string& skinId) {
  // Checking the catalogue first keeps flags for unknown ids out of Storage.
  if (!FindById(skinId)) return false;
  Storage::SetInt(skinId, 1, true);
  return true;
}

bool ItemSkinCatalogue::IsRankReached(const ItemSkin* skin) {
  return skin && RankProgress::get_CurrentRank() >= skin->requiredRank;
}

bool ItemSkinCatalogue::IsPurchasable(const ItemSkin* skin) {
  // The rank test comes first because it also rejects null, which the second half would
  // dereference.
  return IsRankReached(skin) && !IsOwned(skin->skinId);
}

bool ItemSkinCatalogue::IsAvailable(const std::string& skinId) {
  const ItemSkin* skin = FindById(skinId);
  if (!skin) Log::Error("There is no weapon skin \"{}\"", skinId);
  // An unknown id is logged and then counts as available, whereas IsRankReached answers false for
  // null.
  return !skin || IsRankReached(skin);
}

std::string ItemSkinCatalogue::SelectionKey(const std::string& tag) {
  return tag + ".skin";
}

const ItemSkin* ItemSkinCatalogue::GetSelectedSkin(const std::string& prefabName) {
  const std::string id = GetSelectedSkinId(prefabName);
  return id.empty() ? nullptr : FindById(id);
}

std::string ItemSkinCatalogue::GetSelectedSkinId(const std::string& prefabName) {
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  return record ? GetSelectedSkinIdForTag(record->Tag) : std::string();
}

std::string ItemSkinCatalogue::GetSelectedSkinIdForTag(const std::string& tag) {
  // Going through the chain's base makes an upgrade read the same key as its first weapon. If B is
  // an upgrade of A, both read "A.skin".
  return Storage::GetString(SelectionKey(UpgradeChains::GetChainBaseTag(tag)));
}

bool ItemSkinCatalogue::SelectForItem(const std::string& skinId, const std::string& prefabName) {
  const ItemRecord* base = BaseRecordOf(prefabName);
  // Ownership is tested here but not fit, so the caller has to bring a skin made for this weapon's
  // chain.
  if (!base || !IsOwned(skinId)) return false;
  Select(*base, skinId);
  return true;
}

bool ItemSkinCatalogue::SelectForEquippedWeapon(const std::string& skinId) {
  const ItemSkin* skin = FindById(skinId);
  const Ref<ItemPrefab> weapon = ItemManager::sharedManager ? ItemManager::sharedManager->get_ItemInHand() : nullptr;
  if (!skin || !IsOwned(skinId) || !weapon) return false;

  const std::string prefabName = CommonUtils::GetCleanName(weapon);
  const ItemRecord* base = BaseRecordOf(prefabName);
  // The skin goes onto the weapon in hand before anything is stored, so a skin that does not fit
  // the model leaves the saved selection unchanged.
  if (!base || base->PrefabName != skin->BaseItemName() || !ItemSkin::ApplyTo(*skin, weapon->gameObject()))
    return false;
  Storage::SetString(SelectionKey(base->Tag), skinId);
  // The tag is that of the weapon in hand, not of its base, so the lobby figure shows the upgrade
  // itself. The record cannot be null, as BaseRecordOf found it by the same name.
  RefreshAfterSkinChange(ItemRegistry::GetByPrefabName(prefabName)->Tag);
  return true;
}

bool ItemSkinCatalogue::ResetSelection(const std::string& skinId) {
  const ItemSkin* skin = FindById(skinId);
  const ItemRecord* base = skin ? BaseRecordOf(skin->BaseItemName()) : nullptr;
  if (!base) {
    Log::Error("The weapon skin \"{}\" belongs to no weapon", skinId);
    return false;
  }
  // This clears whatever skin the chain wears, even if it is not the one passed in.
  Select(*base, "");
  return true;
}

void ItemSkinCatalogue::RefreshAfterSkinChange(const std::string& tag) {
  // Each place is refreshed only if it exists at the moment. Changing to the weapon index already
  // in use makes the player take up the same weapon again; this needs the item manager to exist
  // whenever there is a local player.
  if (const Ref<PlayerController> player = PlayerController::Local())
    player->weaponChange->ChangeTo(ItemManager::sharedManager->get_CurrentWeaponIndex());
  if (LobbyHub::Instance && LobbyHub::Instance->get_Figure() && !tag.empty())
    LobbyHub::Instance->get_Figure()->ShowWeapon(tag);
  if (LobbySceneObject::Instance) LobbySceneObject::Instance->ChooseWeapon();
  if (MatchHud::Instance) MatchHud::Instance->weaponSlots->RefreshSpecialButtons();
}

}  // namespace quenzo
