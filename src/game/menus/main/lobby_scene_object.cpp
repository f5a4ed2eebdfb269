/*
 * Dresses the stage's figure from storage and keeps it in step with the armoury. `Awake` builds
 * the figure; the start routine gives it a weapon, waits for the end of the frame, applies the
 * worn items and only then subscribes to changes. The handlers read the look from storage again
 * and ignore the arguments of their events. The held weapon is a choice made here, so `weaponTag`
 * remembers it. Without a figure the apply methods do nothing, while `Update` still answers taps.
 */
#include "game/menus/main/lobby_scene_object.h"

#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/input/input.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(LobbySceneObject);

void LobbySceneObject::Describe(Schema<LobbySceneObject>&) {}

void LobbySceneObject::Awake() {
  Instance = this;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPreviewPrefab);
  if (!prefab) return Log::Error("No figure for the stage at {}", kPreviewPrefab);
  const Ref<GameObject> figure = Instantiate(prefab);
  figure->transform()->SetParent(transform(), false);
  preview = figure->GetComponent<CharacterPreview>();
  if (!preview) return;
  preview->PlayIdle();
  CommonUtils::DisableLightProbesInHierarchy(preview->transform());
}

void LobbySceneObject::Start() {
  StartCoroutine(StartRoutine());
}

Routine LobbySceneObject::StartRoutine() {
  ChooseWeapon();
  co_await WaitForEndOfFrame();
  ApplyWornItems();
  WornItems::WornItemChanged.Add(this, &LobbySceneObject::OnWornItemChanged);
  ArmouryVisibility::LobbyShownChanged.Add(this, &LobbySceneObject::OnLobbyShownChanged);
  DisplaySwitches::Changed.Add(this, &LobbySceneObject::ApplyWornItems);
  DisplaySwitches::DetailedGearChanged.Add(this, &LobbySceneObject::ApplyWornItems);
  SkinsStore::SelectionChanged.Add(this, &LobbySceneObject::OnSkinSelected);
}

void LobbySceneObject::OnDestroy() {
  // Mirrors the subscriptions in `StartRoutine`; one added there needs its removal here, or the
  // event keeps a handler of a destroyed object.
  WornItems::WornItemChanged.Remove(this, &LobbySceneObject::OnWornItemChanged);
  ArmouryVisibility::LobbyShownChanged.Remove(this, &LobbySceneObject::OnLobbyShownChanged);
  DisplaySwitches::Changed.Remove(this, &LobbySceneObject::ApplyWornItems);
  DisplaySwitches::DetailedGearChanged.Remove(this, &LobbySceneObject::ApplyWornItems);
  SkinsStore::SelectionChanged.Remove(this, &LobbySceneObject::OnSkinSelected);
  // A newer stage may already have put itself here in its `Awake`; clearing without the check
  // would lose it.
  if (Instance == this) Instance = nullptr;
}

void LobbySceneObject::OnWornItemChanged(const std::string&, int, const std::string&) {
  ApplyWornItems();
}

void LobbySceneObject::OnSkinSelected(const std::string&, const std::string&) {
  if (preview) preview->ApplyLocalPlayerSkin();
}

// Whatever the armoury changed shows on the stage once it closes: a weapon just equipped there is the one the figure
// holds, and else it holds one of the carried weapons at random.
void LobbySceneObject::OnLobbyShownChanged(bool shown) {
  if (shown) {
    slotsWhenOpened = WornItems::GetWeaponSlotTags();
    return;
  }
  const std::vector<std::string> slots = WornItems::GetWeaponSlotTags();
  std::string equipped;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    // With {a, b} recorded and {a, c} now, the second slot differs and the figure takes c. An
    // emptied slot also differs but gives nothing to hold, and of several changed slots the first
    // filled one wins. A slot beyond the recorded list counts as changed.
    const bool changed = slot >= slotsWhenOpened.size() || slotsWhenOpened[slot] != slots[slot];
    if (changed && !slots[slot].empty()) {
      equipped = slots[slot];
      break;
    }
  }
  // Cleared so that the next close compares only with what its own opening recorded.
  slotsWhenOpened.clear();
  if (equipped.empty()) {
    ChooseWeapon();
  } else {
    weaponTag = equipped;
    Log::Info("The stage's figure holds {}, just equipped", weaponTag);
    ApplyWeapon();
    ApplyArmour();
    // The pass in `Awake` reached only what the figure had then, so it is repeated after the
    // weapon and the armour are set.
    if (preview) CommonUtils::DisableLightProbesInHierarchy(preview->transform());
  }
  ApplyWornItems();
}

void LobbySceneObject::ChooseWeapon() {
  std::vector<std::string> candidates;
  for (const std::string& tag : WornItems::GetWeaponSlotTags()) {
    if (!tag.empty()) candidates.push_back(tag);
  }
  if (candidates.empty()) {
    Log::Warning("The stage's figure has no weapon to hold");
    weaponTag.clear();
  } else {
    weaponTag = candidates.at(Random::Range(0, static_cast<int>(candidates.size())));
    Log::Info("The stage's figure holds {}", weaponTag);
  }
  ApplyWeapon();
  ApplyArmour();
  if (preview) CommonUtils::DisableLightProbesInHierarchy(preview->transform());
}

void LobbySceneObject::ApplyWeapon() {
  if (preview) preview->SetWeapon(weaponTag);
}

void LobbySceneObject::ApplyWornItems() {
  if (!preview) return;
  // The player's own look: the skin worn in matches, and a painted cape. The worn pieces take the plain look while
  // the armoury's switch for their detailed one is off.
  const bool plain = !DisplaySwitches::get_DetailedGear();
  preview->ApplyLocalPlayerSkin();
  const std::string cape = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  preview->SetCape(cape, cape == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr, plain);
  preview->SetMask(Storage::GetString(ItemStorageKeys::get_WornMaskKey()), plain);
  preview->SetHat(ApplyUpgradeRule(Storage::GetString(ItemStorageKeys::get_WornHatKey()), ItemCategory::kHat,
                                   ItemStorageKeys::HatLookKey),
                  plain);
  preview->SetBoots(Storage::GetString(ItemStorageKeys::get_WornBootsKey()), plain);
  // `ApplyArmour` ends with `ApplyDetailedFigures` on the whole figure, so it follows the other
  // pieces; a piece set after it would miss that pass.
  ApplyArmour();
}

void LobbySceneObject::ApplyArmour() {
  if (!preview) return;
  preview->SetArmour(ApplyUpgradeRule(Storage::GetString(ItemStorageKeys::get_WornArmourKey()), ItemCategory::kArmour,
                                      ItemStorageKeys::ArmourLookKey));
  DisplaySwitches::ApplyDetailedFigures(preview->transform());
}

std::string LobbySceneObject::ApplyUpgradeRule(const std::string& worn, int category, const std::string& lookKey) {
  const std::string look = Storage::GetString(lookKey);
  if (look.empty()) return worn;
  const auto& chains = ItemCategoryTable::chainsByCategory();
  // `front()` on an empty list is undefined, so a category without chains is turned away first.
  if (!chains.contains(category) || chains.at(category).empty()) return worn;
  const auto& chain = chains.at(category).front();
  const auto wornAt = std::ranges::find(chain, worn);
  const auto lookAt = std::ranges::find(chain, look);
  // Both pieces must be in that first chain to be compared. A worn tag that the chain does not
  // list comes back as it is, so a stored look does not dress a category whose tag is empty and
  // unlisted.
  if (wornAt == chain.end() || lookAt == chain.end()) return worn;
  // The position in the chain is the rank: in {a, b, c}, worn a with look c gives c, worn c with
  // look b stays c, and equal pieces stay as worn.
  return lookAt > wornAt ? look : worn;
}

void LobbySceneObject::Update() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  // The ray goes through the middle of the screen wherever the finger lands: on a 1920 by 1080
  // screen that is (960, 540). A touch that begins only triggers the check.
  const Ray ray =
      camera->ScreenPointToRay({static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0});
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (Input::GetTouch(i).phase != TouchPhase::Began) continue;
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, kTapDistance) || !hit.collider) continue;
    if (hit.collider->gameObject()->name() != kTapTargetName) continue;
    PlayerPrefs::SetInt(PreferenceKeys::get_ProfileFromStagePrefKey(), 1);
    MapLoadingScreen::Open(ConnectSceneNames::kConnect);
    // One touch is enough; a second finger that came down in the same frame must not open the
    // scene again.
    return;
  }
}

}  // namespace quenzo
