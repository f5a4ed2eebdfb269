/*
 * Dresses the two figures on the duel's panel, this player's from storage and the opponent's from
 * messages. Build creates the models, and Hook ties in the menus, so that a change there redraws
 * the own figure and sends the matching message. SendWholeLook sends everything at once when
 * DuelController finds an opponent; after that each change goes out alone. Every arriving message
 * passes FromOpponent before it touches the opponent's figure, and named items are checked against
 * the ones the game knows. The controller's panel has to exist before Build can make the models.
 */
#include "game/match/modes/duel_figures.h"

#include <algorithm>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wardrobe.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/duel_panel.h"
#include "game/match/network/match_network_player.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(DuelFigures);

namespace {

bool IsKnownWear(const std::string& id) {
  return std::ranges::any_of(Wardrobe::Items(), [&id](const WearDesign& design) { return design.tag == id; });
}

// A peer's item id names a resource: only the game's own items are shown.
std::string KnownWearOrNone(const std::string& id) {
  return IsKnownWear(id) ? id : "";
}

Ref<Texture2D> DecodePicture(const Bytes& png, int width, int height) {
  const Ref<Texture2D> texture = Create<Texture2D>(width, height, TextureFormat::ARGB32, true);
  // Bytes that are no picture give null, and the callers then leave the figure as it was.
  if (!texture->LoadImage(png)) return nullptr;
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

// Each worn item but the armour takes the hub's other look while the worn items are hidden; the figures of this build
// have one look, so a hidden item is left off.
std::string Shown(const std::string& id, bool hidden) {
  return hidden ? "" : id;
}

bool OwnItemsHidden() {
  return false;  // Nothing in this build hides the worn items: the same as the figures of the other modes.
}

// The weapon in the current slot, or null without slots. An index of 5 among 3 slots becomes 2,
// and -1 becomes 0.
std::shared_ptr<WeaponAmmo> RememberedWeapon() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  // Emptiness is tested first, since the clamp's upper bound would be -1, below its lower one,
  // which std::clamp does not allow.
  if (!items || items->get_WeaponSlots().empty()) return nullptr;
  const int index =
      std::clamp(items->get_CurrentWeaponIndex(), 0, static_cast<int>(items->get_WeaponSlots().size()) - 1);
  return items->get_WeaponSlots()[index];
}

}  // namespace

void DuelFigures::Describe(Schema<DuelFigures>& schema) {
  // Two methods answer to DuelCapeMessage and differ in their arguments: an id alone, or an id
  // with a picture.
  schema.Required("duel", &DuelFigures::duel)
      .Remote("AccessoriesHiddenMessage", &DuelFigures::OnDuelHidden)
      .Remote("DuelSkinMessage", &DuelFigures::OnDuelSkin)
      .Remote("DuelCapeMessage", &DuelFigures::OnDuelCape)
      .Remote("DuelCapeMessage", &DuelFigures::OnDuelCustomCape)
      .Remote("DuelSlot4Message", &DuelFigures::OnDuelArmour)
      .Remote("DuelExtraSlotMessage", &DuelFigures::OnDuelMask)
      .Remote("DuelSlot3Message", &DuelFigures::OnDuelBoots)
      .Remote("DuelSlot2Message", &DuelFigures::OnDuelHat)
      .Remote("DuelWeaponMessage", &DuelFigures::OnDuelWeapon)
      .Remote("DuelPetMessage", &DuelFigures::OnDuelPet);
}

void DuelFigures::Awake() {
  networkView = GetComponent<NetworkView>();
}

// May run again: existing models are kept and only dressed anew. Without a panel no model is made,
// and the Show methods skip a missing one.
void DuelFigures::Build() {
  const Ref<DuelPanel> panel = duel ? duel->get_Panel() : nullptr;
  if (panel && !ownModel) ownModel = CreateModel(panel->ownAnchor);
  if (panel && !opponentModel) opponentModel = CreateModel(panel->opponentAnchor);
  ShowOwnSkin();
  ShowOwnCape();
  ShowOwnMask();
  ShowOwnHat();
  ShowOwnBoots();
  ShowOwnWeapon();
  ShowOwnArmour();
  ShowOwnPet();
}

Ref<CharacterPreview> DuelFigures::CreateModel(const Ref<Transform>& anchor) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kModelPrefab);
  if (!prefab || !anchor) return nullptr;
  const Ref<GameObject> model = Instantiate(prefab, anchor);
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  model->transform()->set_localScale(Vector3::one);
  // Inactive parts are included, since a part switched on later would otherwise be on the prefab's
  // layer and could be missed by a camera that draws the anchor's.
  for (const Ref<Transform>& part : model->GetComponentsInChildren<Transform>(true))
    part->gameObject()->set_layer(anchor->gameObject()->layer());
  const Ref<CharacterPreview> preview = model->GetComponent<CharacterPreview>();
  if (preview) preview->PlayIdle();
  return preview;
}

void DuelFigures::ShowOwnSkin() {
  if (ownModel) ownModel->ApplySkinTexture(SkinsStore::selectedSkinTexture);
}

void DuelFigures::ShowOwnCape() {
  if (!ownModel) return;
  const std::string id = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  // Only the custom cape brings a picture of its own; any other id goes without a texture.
  ownModel->SetCape(Shown(id, OwnItemsHidden()),
                    id == PlayerAppearance::kCustomCapeId ? SkinsStore::customCapeTexture : nullptr);
}

void DuelFigures::ShowOwnMask() {
  if (ownModel) ownModel->SetMask(Shown(Storage::GetString(ItemStorageKeys::get_WornMaskKey()), OwnItemsHidden()));
}

void DuelFigures::ShowOwnHat() {
  if (ownModel) ownModel->SetHat(Shown(Storage::GetString(ItemStorageKeys::get_WornHatKey()), OwnItemsHidden()));
}

void DuelFigures::ShowOwnBoots() {
  if (ownModel) ownModel->SetBoots(Shown(Storage::GetString(ItemStorageKeys::get_WornBootsKey()), OwnItemsHidden()));
}

void DuelFigures::ShowOwnWeapon() {
  const std::shared_ptr<WeaponAmmo> slot = RememberedWeapon();
  const Ref<GameObject> weapon = slot ? slot->weapon : nullptr;
  // The slot holds an object, while the figure wants a tag, so the record is found by the object's
  // name. Without a record the figure keeps the weapon it has.
  const ItemRecord* record = weapon ? ItemRegistry::GetByPrefabName(weapon->name()) : nullptr;
  if (ownModel && record) ownModel->SetWeapon(record->get_Tag());
}

void DuelFigures::ShowOwnArmour() {
  if (ownModel) ownModel->SetArmour(Storage::GetString(ItemStorageKeys::get_WornArmourKey()));
}

void DuelFigures::ShowOwnPet() {
  DefinitionCollection::get_Instance();
  if (ownModel) ownModel->SetPet(DefinitionCollection::GetSavedSelection());
}

void DuelFigures::ShowOwnAccessories() {
  ShowOwnCape();
  ShowOwnMask();
  ShowOwnHat();
  ShowOwnBoots();
}

// ---- Telling the opponent.

void DuelFigures::SendHidden() {
  networkView->RPC(&DuelFigures::OnDuelHidden, RpcTarget::Others, OwnItemsHidden());
}

// Sends the picture itself as PNG, since the receiver draws it from the bytes; without a selected
// skin nothing goes out.
void DuelFigures::SendSkin() {
  if (const Ref<Texture2D> skin = SkinsStore::selectedSkinTexture) {
    networkView->RPC(&DuelFigures::OnDuelSkin, RpcTarget::Others, Bytes(skin->EncodeToPNG()));
  }
}

void DuelFigures::SendCape() {
  const std::string id = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  // Any other cape travels as its id alone; the custom one also needs its picture.
  if (id != PlayerAppearance::kCustomCapeId) return networkView->RPC(&DuelFigures::OnDuelCape, RpcTarget::Others, id);
  const Ref<Texture2D> cape = SkinsStore::customCapeTexture;
  // A picture of another size is not sent at all, so the opponent goes on showing the cape it had.
  if (!cape || cape->width() != PlayerAppearance::kCapeWidth || cape->height() != PlayerAppearance::kCapeHeight) return;
  networkView->RPC(&DuelFigures::OnDuelCustomCape, RpcTarget::Others, id, Bytes(cape->EncodeToPNG()));
}

void DuelFigures::SendMask() {
  networkView->RPC(&DuelFigures::OnDuelMask, RpcTarget::Others, Storage::GetString(ItemStorageKeys::get_WornMaskKey()));
}

void DuelFigures::SendHat() {
  networkView->RPC(&DuelFigures::OnDuelHat, RpcTarget::Others, Storage::GetString(ItemStorageKeys::get_WornHatKey()));
}

void DuelFigures::SendBoots() {
  networkView->RPC(&DuelFigures::OnDuelBoots, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornBootsKey()));
}

void DuelFigures::SendWeapon() {
  const std::shared_ptr<WeaponAmmo> slot = RememberedWeapon();
  const Ref<GameObject> weapon = slot ? slot->weapon : nullptr;
  if (!weapon) return;
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  // Both names go along, so that a receiver without this prefab can try equipTag.
  networkView->RPC(&DuelFigures::OnDuelWeapon, RpcTarget::Others, weapon->name(),
                   item ? item->equipTag : std::string());
}

void DuelFigures::SendArmour() {
  networkView->RPC(&DuelFigures::OnDuelArmour, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornArmourKey()), OwnItemsHidden());
}

void DuelFigures::SendPet() {
  DefinitionCollection::get_Instance();
  networkView->RPC(&DuelFigures::OnDuelPet, RpcTarget::Others, DefinitionCollection::GetSavedSelection());
}

void DuelFigures::SendWholeLook() {
  if (!networkView) return;
  // The flag goes first because the receiver applies it to each item as the item arrives.
  SendHidden();
  SendSkin();
  SendCape();
  SendMask();
  SendHat();
  SendBoots();
  SendWeapon();
  SendArmour();
  SendPet();
}

// ---- The opponent's look. Only the opponent dresses the opponent's figure.

// The opponent's look may come before this side has looked for the opponent.
bool DuelFigures::FromOpponent() {
  if (!duel) return false;
  // This does more than look: FindOpponent also sends this side's whole look and can take the duel
  // from Waiting to Pausing.
  if (!duel->opponent) duel->FindOpponent();
  const Ref<MatchNetworkPlayer> opponent = duel->opponent;
  // A true answer also means that opponentModel exists, which is why the handlers use it without a
  // test.
  return opponentModel && opponent && Multiplayer::CurrentMessage().sender.ID == opponent->networkView->ownerId();
}

void DuelFigures::OnDuelHidden(bool hidden) {
  if (!FromOpponent() || hidden == opponentHidden) return;
  opponentHidden = hidden;
  opponentModel->SetCape(Shown(opponentModel->get_CapeId(), hidden));
  opponentModel->SetBoots(Shown(opponentModel->get_BootsId(), hidden));
  opponentModel->SetHat(Shown(opponentModel->get_HatId(), hidden));
  opponentModel->SetMask(Shown(opponentModel->get_MaskId(), hidden));
}

void DuelFigures::OnDuelSkin(Bytes png) {
  if (!FromOpponent()) return;
  const Ref<Texture2D> skin = DecodePicture(png, SkinsStore::kSkinWidth, SkinsStore::kSkinHeight);
  if (!skin) return Log::Warning("The opponent's skin is no picture");
  opponentModel->ApplySkinTexture(skin);
}

void DuelFigures::OnDuelCape(std::string id) {
  if (FromOpponent()) opponentModel->SetCape(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelFigures::OnDuelCustomCape(std::string id, Bytes png) {
  // Pictures are taken for the custom cape only, so this comparison does the work of
  // KnownWearOrNone.
  if (!FromOpponent() || id != PlayerAppearance::kCustomCapeId) return;
  const Ref<Texture2D> cape = DecodePicture(png, PlayerAppearance::kCapeWidth, PlayerAppearance::kCapeHeight);
  if (!cape) return Log::Warning("The opponent's cape is no picture");
  opponentModel->SetCape(Shown(id, opponentHidden), cape);
}

// The flag is received but not used: armour stays on while the other items are hidden.
void DuelFigures::OnDuelArmour(std::string id, bool) {
  if (FromOpponent()) opponentModel->SetArmour(KnownWearOrNone(id));
}

void DuelFigures::OnDuelMask(std::string id) {
  if (FromOpponent()) opponentModel->SetMask(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelFigures::OnDuelBoots(std::string id) {
  if (FromOpponent()) opponentModel->SetBoots(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelFigures::OnDuelHat(std::string id) {
  if (FromOpponent()) opponentModel->SetHat(Shown(KnownWearOrNone(id), opponentHidden));
}

// The opponent may carry a weapon this build lacks: its fallback stands in.
void DuelFigures::OnDuelWeapon(std::string prefabName, std::string fallbackName) {
  if (!FromOpponent()) return;
  // For the names P and T the order is: prefab P, prefab T, then the item tagged T. If all three
  // fail the former weapon stays.
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  if (!record) record = ItemRegistry::GetByPrefabName(fallbackName);
  if (!record) record = ItemRegistry::GetByTag(fallbackName);
  if (record) opponentModel->SetWeapon(record->get_Tag());
}

void DuelFigures::OnDuelPet(std::string id) {
  if (!FromOpponent()) return;
  // An empty id passes as it is; any other needs a record, and without one the pet stays as it
  // was.
  if (id.empty() || DefinitionCollection::GetRecordOrOwn(id)) opponentModel->SetPet(id);
}

void DuelFigures::UpdateModels() {
  const Ref<DuelPanel> panel = duel ? duel->get_Panel() : nullptr;
  const bool shown = panel && panel->get_Shown();
  if (ownModel && ownModel->gameObject()->activeSelf() != shown) ownModel->gameObject()->SetActive(shown);
  // shown is true only with a panel, and so with a duel, which makes the call on duel possible
  // here.
  const bool opponentShown = shown && duel->IsOpponentShown();
  if (opponentModel && opponentModel->gameObject()->activeSelf() != opponentShown) {
    opponentModel->gameObject()->SetActive(opponentShown);
  }
}

// instance may not be set yet when this runs, and then Hook does nothing; DuelController::Setup
// calls it again.
void DuelFigures::OnEnable() {
  Hook();
}

void DuelFigures::Hook() {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kDuel || !duel || DuelController::instance.Get() != duel.Get())
    return;
  // Each hub callback is a single slot, so a repeated Hook replaces the old function instead of
  // adding one.
  if (const Ref<LobbyHub> hub = LobbyHub::Instance) {
    hub->onWornItemChanged = [this](int category, const std::string&, const std::string&) {
      OnWornItemChanged(category);
    };
    hub->onWornItemRemoved = [this](int category, const std::string&) { OnWornItemChanged(category); };
    hub->onWeaponEquipped = [this](const std::string&) { OnWeaponChanged(); };
    hub->onSkinEquipped = [this](const std::string&) { OnSkinChanged(); };
  }
  // Hook runs more than once, from OnEnable and from Setup. The flag lets the pet handlers in only
  // the first time, or each pet change would be shown and sent twice.
  if (!std::exchange(hooksSet, true)) {
    WornItems::PetSelected.Add(this, &DuelFigures::OnPetChanged);
    WornItems::PetDeselected.Add(this, &DuelFigures::OnPetChanged);
  }
  // Removing before adding reaches the same end without a flag.
  DisplaySwitches::Changed.Remove(this, &DuelFigures::OnAccessoriesToggled);
  DisplaySwitches::Changed.Add(this, &DuelFigures::OnAccessoriesToggled);
  DisplaySwitches::DetailedGearChanged.Remove(this, &DuelFigures::OnDetailedGearToggled);
  DisplaySwitches::DetailedGearChanged.Add(this, &DuelFigures::OnDetailedGearToggled);
}

void DuelFigures::Unhook() {
  if (const Ref<LobbyHub> hub = LobbyHub::Instance) {
    hub->onWornItemChanged = nullptr;
    hub->onWornItemRemoved = nullptr;
    hub->onWeaponEquipped = nullptr;
    hub->onSkinEquipped = nullptr;
  }
  DisplaySwitches::Changed.Remove(this, &DuelFigures::OnAccessoriesToggled);
  DisplaySwitches::DetailedGearChanged.Remove(this, &DuelFigures::OnDetailedGearToggled);
  // Only the pet handlers depend on the flag, so this early return has to stay below the other
  // removals.
  if (!std::exchange(hooksSet, false)) return;
  WornItems::PetSelected.Remove(this, &DuelFigures::OnPetChanged);
  WornItems::PetDeselected.Remove(this, &DuelFigures::OnPetChanged);
}

// Each change shows on this player's figure, then goes to the opponent.
void DuelFigures::OnWornItemChanged(int category) {
  if (!networkView) return;
  // Sent before the item, as in SendWholeLook; for a category not listed below it is all that goes
  // out.
  SendHidden();
  switch (category) {
    case ItemCategory::kHat:
      ShowOwnHat();
      SendHat();
      break;
    case ItemCategory::kArmour:
      ShowOwnArmour();
      SendArmour();
      break;
    case ItemCategory::kCape:
      ShowOwnCape();
      SendCape();
      break;
    case ItemCategory::kBoots:
      ShowOwnBoots();
      SendBoots();
      break;
    case ItemCategory::kMask:
      ShowOwnMask();
      SendMask();
      break;
    default:
      break;
  }
}

void DuelFigures::OnPetChanged() {
  ShowOwnPet();
  if (networkView) SendPet();
}

// Armour is not redrawn here: the hidden flag does not apply to it, and it has its own switch in
// OnDetailedGearToggled.
void DuelFigures::OnAccessoriesToggled() {
  ShowOwnAccessories();
  if (networkView && MatchNetworkPlayer::IsMultiplayer()) SendHidden();
}

void DuelFigures::OnDetailedGearToggled() {
  ShowOwnArmour();
  if (networkView && MatchNetworkPlayer::IsMultiplayer()) SendArmour();
}

void DuelFigures::OnWeaponChanged() {
  ShowOwnWeapon();
  if (networkView) SendWeapon();
}

void DuelFigures::OnSkinChanged() {
  ShowOwnSkin();
  if (networkView) SendSkin();
}

void DuelFigures::OnDestroy() {
  // The events and the hub hold this object's pointer and would call into it after it is gone.
  Unhook();
}

}  // namespace quenzo
