// What other players see of a player: the worn items, the cape, the pet and the gadgets, sent by the local player's
// figure and built by its copies.
#include "game/progression/appearance/player_appearance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/rules/movement_rules.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wardrobe.h"
#include "game/match/contacts/conveyor_belt.h"
#include "game/match/contacts/damage_zone.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/movement/impact_mover.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/state/local_player_flags.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/usage_counters.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// The clip of each pose, by mode.
// By the pose's number; 3 is no pose, and plays as standing.
constexpr std::array<const char*, 12> kModeClips{"Idle",      "Walk", "Jump",    "Idle",    "WalkBack", "WalkLeft",
                                                 "WalkRight", "Fly",  "FlyBack", "FlyLeft", "FlyRight", "Hover"};

// An unset slot becomes that slot's marker for nothing, so the id that is kept and sent says so
// outright.
std::string StoredOr(const std::string& key, const std::string& none) {
  const std::string stored = Storage::GetString(key);
  return stored.empty() ? none : stored;
}

// Both forms of nothing occur: StoredOr gives the marker, while SyncBoots empties bootsId in last
// player standing.
bool IsNothing(const std::string& id, const std::string& none) {
  return id.empty() || id == none;
}

bool SoundsOn() {
  return SoundSwitchPrefs::IsOn(SoundSwitchPrefs::SoundKey, true);
}

}  // namespace

QUENZO_REGISTER(PlayerAppearance);

// Each handler that Send is given in this file has its Remote entry here. The message names do not
// follow the method names: the hat goes as Slot2ItemMessage, the mask as ExtraSlotItemMessage. A
// new message needs both an entry and a matching handler signature.
void PlayerAppearance::Describe(Schema<PlayerAppearance>& schema) {
  schema.Field("player", &PlayerAppearance::player)
      .Field("bodyModel", &PlayerAppearance::bodyModel)
      .Field("hatHolder", &PlayerAppearance::hatHolder)
      .Field("capeHolder", &PlayerAppearance::capeHolder)
      .Field("armourHolder", &PlayerAppearance::armourHolder)
      .Field("maskHolder", &PlayerAppearance::maskHolder)
      .Field("leftBootHolder", &PlayerAppearance::leftBootHolder)
      .Field("rightBootHolder", &PlayerAppearance::rightBootHolder)
      .Field("firstPersonRig", &PlayerAppearance::firstPersonRig)
      .Field("stepClip", &PlayerAppearance::stepClip)
      .Field("jumpClip", &PlayerAppearance::jumpClip)
      .Field("landClip", &PlayerAppearance::landClip)
      .Field("specialSceneStepClip", &PlayerAppearance::specialSceneStepClip)
      .Method("SetCharacterModeSilent", &PlayerAppearance::SetCharacterModeSilent)
      .Remote("AccessoriesHiddenMessage", &PlayerAppearance::OnAccessoriesHidden)
      .Remote("CapeMessage", &PlayerAppearance::OnCape)
      .Remote("CustomCapePngMessage", &PlayerAppearance::OnCustomCapePng)
      .Remote("CustomCapeBase64Message", &PlayerAppearance::OnCustomCapeBase64)
      .Remote("Slot2ItemMessage", &PlayerAppearance::OnHat)
      .Remote("Slot3ItemMessage", &PlayerAppearance::OnBoots)
      .Remote("Slot4ItemMessage", &PlayerAppearance::OnArmour)
      .Remote("ExtraSlotItemMessage", &PlayerAppearance::OnMask)
      .Remote("PetMessage", &PlayerAppearance::OnPet)
      .Remote("GadgetsMessage", &PlayerAppearance::OnGadgets);
}

// ---- Start-up and joins.

void PlayerAppearance::Awake() {
  usesLocalNetwork = !MatchNetworkPlayer::IsInternetMatch();
  movement = GetComponent<FirstPersonMovement>();
  stepSource = GetComponent<AudioSource>();
}

void PlayerAppearance::Start() {
  characterController = GetComponent<CharacterController>();
  stateSync = GetComponent<PlayerStateSync>();
  isMultiplayer = MatchNetworkPlayer::IsMultiplayer();
  usesRealtimeService = MatchNetworkPlayer::IsInternetMatch();
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  // A figure without a network view counts as the local player's own, as does any figure outside
  // multiplayer. The callback registration below is stricter and wants a real view.
  isMine = !isMultiplayer || !view || view->isMine();
  if (isMultiplayer && view && view->isMine()) RoomNetwork::AddCallbackTarget(gameObject());

  // The player controller shows and hides the figure of the local player, and the copies keep their colliders, which
  // shots hit.
  if (!isMine) {
    if (firstPersonRig) firstPersonRig->SetActive(false);
    // A copy must stop here. The Sync methods read this device's storage, so going on would
    // replace the copy's ids with the local player's items.
    return;
  }
  SyncAccessoriesHidden();
  SyncCape();
  SyncHat();
  SyncBoots();
  SyncArmour();
  // SyncHat only stores its id, so the mask comes after it: the UpdateWornBonuses call in SyncMask
  // is the first here to see the cape, the hat and the mask together.
  SyncMask();
  SyncPet();
  SyncGadgets();
}

void PlayerAppearance::OnPlayerJoined(NetworkPlayer newcomer) {
  ResendToPlayer(newcomer);
}

void PlayerAppearance::OnPlayerConnected(NetworkPlayer newcomer) {
  ResendOnLocalNetworkJoin(newcomer);
}

// Everyone hears the hidden flag again; the newcomer alone gets the rest.
void PlayerAppearance::ResendToPlayer(NetworkPlayer newcomer) {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  // Only the owner answers a newcomer. A copy of the figure on another device would read that
  // device's storage and report the wrong player's items.
  if (!view || !view->isMine()) return;
  SyncAccessoriesHidden();
  SyncHat(newcomer);
  SyncCape(newcomer);
  SyncBoots(newcomer);
  SyncArmour(newcomer);
  SyncMask(newcomer);
  SyncPet(newcomer);
  SyncGadgets(newcomer);
}

// The newcomer is left unnamed because Send has no call to one player on the local network;
// everyone there gets the items again.
void PlayerAppearance::ResendOnLocalNetworkJoin(NetworkPlayer) {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view || !view->isMine()) return;
  SyncAccessoriesHidden();
  SyncHat();
  SyncCape();
  SyncBoots();
  SyncArmour();
  SyncMask();
  SyncPet();
  SyncGadgets();
}

void PlayerAppearance::OnDestroy() {
  // SyncArmour sets this flag when it counts the armour, so a figure that counted nothing saves
  // nothing.
  if (usageCounted) {
    UsageCounters::get_Instance().SaveWornItemCounts();
    usageCounted = false;
  }
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

// ---- Senders.

bool PlayerAppearance::IsSending() const {
  // The Sync methods store their ids before they ask this, so a game without a network still has
  // them for the bonuses.
  return MatchNetworkPlayer::IsMultiplayer() && GetComponent<NetworkView>();
}

// Calls the given handler on the other devices, or on the target alone where that is possible. The
// sender's own handler does not run, which is why each Sync method sets its members itself. Values
// are taken by copy and moved on, so a caller can hand over the bytes of a cape picture without a
// second copy.
template <class... Arguments, class... Values>
void PlayerAppearance::Send(void (PlayerAppearance::*message)(Arguments...), std::optional<NetworkPlayer> target,
                            Values... values) {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view || !MatchNetworkPlayer::IsMultiplayer()) return;
  // The local network has no call to one player.
  if (target && MatchNetworkPlayer::IsInternetMatch()) {
    view->RPC(message, *target, std::move(values)...);
  } else {
    view->RPC(message, RpcTarget::Others, std::move(values)...);
  }
}

void PlayerAppearance::SyncAccessoriesHidden(std::optional<NetworkPlayer> target) {
  // Nothing in this build hides the worn items of the other players.
  accessoriesHidden = false;
  if (PlayerController::MatchMode() == GameMode::kLastStanding || !IsSending()) return;
  // In an internet match this can be reached before the connection stands; the flag is then set
  // here but not sent.
  if (MatchNetworkPlayer::IsInternetMatch() && !RoomNetwork::connected()) return;
  Send(&PlayerAppearance::OnAccessoriesHidden, target, accessoriesHidden);
}

void PlayerAppearance::SyncCape(std::optional<NetworkPlayer> target) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return;
  // The id and the bonuses are settled before the network is looked at, so they also hold in
  // single player and when the picture below cannot be sent.
  capeId = StoredOr(ItemStorageKeys::get_WornCapeKey(), ItemStorageKeys::get_CapeSlotEmptyValue());
  UpdateWornBonuses();
  if (!IsSending()) return;
  // A stock cape travels as its id. For a painted one the picture goes instead, and
  // OnCustomCapePng sets kCustomCapeId on the other side.
  if (capeId != kCustomCapeId) return Send(&PlayerAppearance::OnCape, target, capeId);
  const Ref<Texture2D> cape = SkinsStore::customCapeTexture;
  // Another size is never sent: the copies keep the cape they had.
  if (!cape || cape->width() != kCapeWidth || cape->height() != kCapeHeight) return;
  Bytes png = cape->EncodeToPNG();
  if (MatchNetworkPlayer::IsInternetMatch()) {
    Send(&PlayerAppearance::OnCustomCapePng, target, std::move(png));
  } else {
    // The local network gets the picture as text, which is a third longer: 300 bytes become 400
    // characters.
    Send(&PlayerAppearance::OnCustomCapeBase64, target, Base64::Encode(png));
  }
}

void PlayerAppearance::SyncHat(std::optional<NetworkPlayer> target) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return;
  hatId = StoredOr(ItemStorageKeys::get_WornHatKey(), ItemStorageKeys::get_WornHatEmptyValue());
  // The flag says that this hat is not hidden; the receiver still joins it with its own
  // accessoriesHidden.
  if (IsSending()) Send(&PlayerAppearance::OnHat, target, hatId, false);
}

// In last player standing no worn item shows, but the boots are still told.
void PlayerAppearance::SyncBoots(std::optional<NetworkPlayer> target) {
  const std::string stored = StoredOr(ItemStorageKeys::get_WornBootsKey(), ItemStorageKeys::get_WornBootsEmptyValue());
  bootsId = PlayerController::MatchMode() == GameMode::kLastStanding ? "" : stored;
  if (IsSending()) Send(&PlayerAppearance::OnBoots, target, stored);
}

void PlayerAppearance::SyncArmour(std::optional<NetworkPlayer> target) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return;
  armourId = StoredOr(ItemStorageKeys::get_WornArmourKey(), ItemStorageKeys::get_WornArmourEmptyValue());
  if (!IsSending()) return;
  Send(&PlayerAppearance::OnArmour, target, armourId, false);
  // The armour is sent again for each newcomer, so the flag keeps one figure from counting its
  // armour more than once.
  if (!MatchNetworkPlayer::IsInternetMatch() || usageCounted) return;
  UsageCounters::get_Instance().CountWornItemUse(armourId, true);
  usageCounted = true;
}

void PlayerAppearance::SyncMask(std::optional<NetworkPlayer> target) {
  if (PlayerController::MatchMode() == GameMode::kLastStanding) return;
  maskId = StoredOr(ItemStorageKeys::get_WornMaskKey(), ItemStorageKeys::get_WornMaskEmptyValue());
  // The held item's factors depend on the mask, so they are refreshed even when nothing is sent.
  UpdateWornBonuses();
  if (IsSending()) Send(&PlayerAppearance::OnMask, target, maskId);
}

// The pet and the gadgets have no test for last player standing, unlike the cape, hat, armour and
// mask: they are read and sent in that mode too.
void PlayerAppearance::SyncPet(std::optional<NetworkPlayer> target) {
  DefinitionCollection::get_Instance();
  petId = DefinitionCollection::GetSavedSelection();
  if (IsSending()) Send(&PlayerAppearance::OnPet, target, petId);
}

void PlayerAppearance::SyncGadgets(std::optional<NetworkPlayer> target) {
  // The gadgets in the match's slots; the worn-item store holds none.
  supportGadgetTag = UpgradeCatalogue::GetSlotTag(GadgetCategory::Support);
  throwingGadgetTag = UpgradeCatalogue::GetSlotTag(GadgetCategory::Throwing);
  toolGadgetTag = UpgradeCatalogue::GetSlotTag(GadgetCategory::Tools);
  if (IsSending()) Send(&PlayerAppearance::OnGadgets, target, supportGadgetTag, throwingGadgetTag, toolGadgetTag);
}

// ---- Receivers. A peer's ids become resource paths, so only worn items of the game are built.

bool PlayerAppearance::IsKnownItem(const std::string& id) const {
  // The id must equal a wardrobe tag exactly. ApplyCape asks this for a painted cape as well, so
  // kCustomCapeId has to be among the wardrobe's tags for its model to load.
  return std::ranges::any_of(Wardrobe::Items(), [&id](const WearDesign& design) { return design.tag == id; });
}

// Rebuilds the slots from the ids kept earlier, which is why the Apply methods store an id even
// when they show nothing. The armour is left alone, since it follows the flag in its own message.
void PlayerAppearance::OnAccessoriesHidden(bool hidden) {
  accessoriesHidden = hidden;
  ApplyMask(maskId, hidden);
  ApplyBoots(bootsId, accessoriesHidden);
  // The picture is handed back in, because ApplyCape overwrites capeTexture and a painted cape
  // would otherwise lose it.
  ApplyCape(capeId, capeTexture, accessoriesHidden);
  ApplyHat(hatId, accessoriesHidden);
}

void PlayerAppearance::OnCape(std::string id) {
  // No texture is passed, so the picture of an earlier painted cape is let go.
  ApplyCape(id, nullptr, accessoriesHidden);
}

void PlayerAppearance::OnCustomCapePng(Bytes png) {
  const Ref<Texture2D> texture = Create<Texture2D>(kCapeWidth, kCapeHeight, TextureFormat::ARGB32, false);
  // The size is tested after decoding, on the picture itself. Nothing has been stored by then, so
  // a picture that fails leaves the cape as it was.
  if (!texture->LoadImage(png) || texture->width() != kCapeWidth || texture->height() != kCapeHeight) {
    Log::Warning("A painted cape that is no {}x{} picture was dropped", kCapeWidth, kCapeHeight);
    return;
  }
  // Point filtering keeps the few pixels of the picture sharp instead of blending them.
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  capeTexture = texture;
  capeId = kCustomCapeId;
  ApplyCape(kCustomCapeId, texture, accessoriesHidden);
}

void PlayerAppearance::OnCustomCapeBase64(std::string base64) {
  const std::optional<Bytes> png = Base64::TryDecode(base64);
  if (!png) return Log::Warning("A painted cape that is no Base64 was dropped");
  // From here both networks share one path, with the same size test.
  OnCustomCapePng(*png);
}

// Either side can hide the hat: the sender by its flag, or the state this copy was told before.
void PlayerAppearance::OnHat(std::string id, bool hidden) {
  ApplyHat(id, hidden || accessoriesHidden);
}

void PlayerAppearance::OnBoots(std::string id) {
  ApplyBoots(id, accessoriesHidden);
}

void PlayerAppearance::OnArmour(std::string id, bool hidden) {
  ClearHolder(armourHolder);
  armourId = id;
  // The number is raised before the test below, so taking the armour off also cancels a load that
  // is still running. No bonuses are refreshed, as RefreshFactors takes only the cape, mask and
  // hat.
  const int generation = NextGeneration(Slot::Armour);
  if (hidden || IsNothing(id, ItemStorageKeys::get_WornArmourEmptyValue()) || !IsKnownItem(id)) return;
  StartCoroutine(LoadWorn(Slot::Armour, Wardrobe::ModelFolder(ItemCategory::kArmour) + id, armourHolder, generation));
}

void PlayerAppearance::OnMask(std::string id) {
  ApplyMask(id, accessoriesHidden);
}

void PlayerAppearance::OnPet(std::string id) {
  // Only the id is kept; no model of the pet is built here.
  petId = std::move(id);
}

void PlayerAppearance::OnGadgets(std::string supportGadget, std::string throwingGadget, std::string toolGadget) {
  supportGadgetTag = std::move(supportGadget);
  throwingGadgetTag = std::move(throwingGadget);
  toolGadgetTag = std::move(toolGadget);
}

// ---- Building the models.

void PlayerAppearance::ApplyCape(const std::string& id, Ref<Texture2D> texture, bool hidden) {
  // Both members are set before the load starts, because DressLoaded reads them when the model
  // arrives some frames later.
  capeId = id;
  capeTexture = std::move(texture);
  ClearHolder(capeHolder);
  UpdateWornBonuses();
  // A new number even for a hidden or empty cape: without it, a load begun earlier could still put
  // its model on the emptied holder.
  const int generation = NextGeneration(Slot::Cape);
  // Two ids can stand for no cape, the category's default item and the slot's empty value, and
  // both are tested.
  if (hidden || IsNothing(id, WornItems::DefaultItemForCategory(ItemCategory::kCape)) ||
      IsNothing(id, ItemStorageKeys::get_CapeSlotEmptyValue()) || !IsKnownItem(id))
    return;
  StartCoroutine(LoadWorn(Slot::Cape, Wardrobe::ModelFolder(ItemCategory::kCape) + id, capeHolder, generation));
}

void PlayerAppearance::ApplyHat(const std::string& id, bool hidden) {
  ClearHolder(hatHolder);
  hatId = id;
  UpdateWornBonuses();
  const int generation = NextGeneration(Slot::Hat);
  if (hidden || IsNothing(id, ItemStorageKeys::get_WornHatEmptyValue()) || !IsKnownItem(id)) return;
  StartCoroutine(LoadWorn(Slot::Hat, Wardrobe::ModelFolder(ItemCategory::kHat) + id, hatHolder, generation));
}

// A pair of boots is one model, standing on the figure's feet.
void PlayerAppearance::ApplyBoots(const std::string& id, bool hidden) {
  // Only the left holder is emptied and filled, since it carries the whole pair.
  ClearHolder(leftBootHolder);
  bootsId = id;
  const int generation = NextGeneration(Slot::Boots);
  if (hidden || IsNothing(id, ItemStorageKeys::get_WornBootsEmptyValue()) || !IsKnownItem(id)) return;
  StartCoroutine(LoadWorn(Slot::Boots, Wardrobe::ModelFolder(ItemCategory::kBoots) + id, leftBootHolder, generation));
}

void PlayerAppearance::ApplyMask(const std::string& id, bool hidden) {
  ClearHolder(maskHolder);
  maskId = id;
  UpdateWornBonuses();
  const int generation = NextGeneration(Slot::Mask);
  if (hidden || IsNothing(id, ItemStorageKeys::get_WornMaskEmptyValue()) || !IsKnownItem(id)) return;
  StartCoroutine(LoadWorn(Slot::Mask, Wardrobe::ModelFolder(ItemCategory::kMask) + id, maskHolder, generation));
}

void PlayerAppearance::UpdateWornBonuses() {
  if (!player) return Log::Error("The figure has no player for the bonuses of its worn items");
  // The order is cape, mask, hat. All are strings, so a swapped pair would compile and give wrong
  // factors without an error.
  player->heldItem->RefreshFactors(capeId, maskId, hatId);
}

// Removes what the slot shows at once, so the holder stays bare until the next model has loaded. A
// figure that lacks the holder is passed over.
void PlayerAppearance::ClearHolder(const Ref<GameObject>& holder) {
  if (!holder) return;
  for (const Ref<Transform>& child : holder->transform()->liveChildren()) {
    Destroy(child->gameObject());
  }
}

// Each slot counts alone, so a new hat does not cancel a cape. If one hat's load gets 4 and the
// next gets 5, the first finds 5 on finishing and builds nothing.
int PlayerAppearance::NextGeneration(Slot slot) {
  return ++generations.at(static_cast<size_t>(slot));
}

// A load that a newer message overtook is dropped, so a slot never shows two models.
Routine PlayerAppearance::LoadWorn(Slot slot, std::string path, Ref<GameObject> holder, int generation) {
  // The path and the holder are parameters by value, because the caller has returned, and its
  // temporaries are gone, when the loop resumes on a later frame.
  ResourceRequest<GameObject> request = Resources::LoadAsync<GameObject>(path);
  while (!request.isDone()) {
    co_await NextFrame();
  }
  const Ref<GameObject> prefab = request.asset();
  // A path without a prefab, or a missing holder, ends quietly with an empty slot. The number is
  // compared after the wait, as newer messages arrive during it.
  if (!prefab || !holder || generations.at(static_cast<size_t>(slot)) != generation) co_return;
  const Ref<GameObject> model = Instantiate(prefab, holder->transform());
  // Position, turn and scale are reset so that the holder alone places the model, whatever the
  // prefab was saved with.
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  model->transform()->set_localScale(Vector3::one);
  // The model and its children take the holder's layer; otherwise they would stay on the prefab's
  // own.
  model->SetLayerRecursively(holder->layer());
  DressLoaded(slot, model);
}

void PlayerAppearance::DressLoaded(Slot slot, const Ref<GameObject>& model) {
  // Only a painted cape needs dressing. The members can be trusted to belong to this model because
  // LoadWorn has just checked that no newer cape came in.
  if (slot != Slot::Cape || capeId != kCustomCapeId || !capeTexture) return;
  PlayerSkin::ReplaceTextureRecursively(model, capeTexture, {});
  if (const Ref<Renderer> renderer = model->GetComponent<Renderer>()) renderer->material()->mainTexture = capeTexture;
}

// ---- Movement poses.

// The touch look, after its filters.
void PlayerAppearance::ForwardLook(float x, float y) {
  if (movement) movement->ApplyLookInput(x, y);
}

void PlayerAppearance::DisableMovement() {
  if (movement) movement->set_enabled(false);
}

void PlayerAppearance::RefreshCharacterMode() {
  // The synchroniser's pose goes first, since it is the one shared with the copies; without it the
  // last pose set here is played again.
  SetCharacterMode(stateSync ? stateSync->characterMode : characterMode, false);
}

// Stores the pose, switches the step sounds and, on a copy, plays the clip. The local player's
// figure shares the sound part but leaves before the animation. With silent set, a walking pose
// does not turn steps on, while stopping them works as usual.
void PlayerAppearance::SetCharacterMode(MovementPose mode, bool silent) {
  characterMode = mode;
  const bool sounds = SoundsOn();
  const auto stopSteps = [this, sounds] {
    if (sounds && stepSource) stepSource->Stop();
  };
  // This range and the next rely on the order of the poses: Fly to Hover must stay consecutive,
  // numbers 7 to 11 in kModeClips.
  if (mode == MovementPose::Jump || (mode >= MovementPose::Fly && mode <= MovementPose::Hover)) stopSteps();
  if (mode == MovementPose::Idle) {
    stopSteps();
    stepsOn = false;
  }
  // Walk is tested apart from the other three because Jump and the unused number 3 lie between it
  // and WalkBack.
  const bool onFoot = mode == MovementPose::Walk || (mode >= MovementPose::WalkBack && mode <= MovementPose::WalkRight);
  if (onFoot && !silent && sounds) stepsOn = true;
  if (!isMultiplayer || isMine) return;
  const auto number = static_cast<size_t>(mode);
  // The pose may be a number outside the table; 12, for one, falls back to entry 0, the standing
  // clip.
  const char* clip = kModeClips[number < kModeClips.size() ? number : 0];
  if (bodyModel) {
    const Ref<Animation> animation = bodyModel->GetComponent<Animation>();
    if (animation && animation->GetClip(clip)) animation->Play(clip);
  }
  // While a cape is still loading its holder has no child, and GetChild(0) would have nothing to
  // return. The cape uses the same clip names as the body.
  if (capeHolder && capeHolder->transform()->childCount() > 0) {
    const Ref<Animation> cape = capeHolder->transform()->GetChild(0)->gameObject()->GetComponent<Animation>();
    if (cape && cape->GetClip(clip)) cape->Play(clip);
  }
}

// On the ground or in the air: the pose that a jump or a fall sends.
void PlayerAppearance::UpdateGroundedMode() {
  if (!characterController || !stateSync) return;
  const bool grounded = characterController->isGrounded();
  const MovementPose mode = grounded ? MovementPose::Idle : MovementPose::Jump;
  // Walking on the ground is a pose of its own.
  if (grounded && stateSync->characterMode != MovementPose::Jump) return;
  // The shared pose already fits, so a long fall does not send Jump again each frame.
  if (mode == stateSync->characterMode) return;
  // wasGrounded still holds the last frame's answer here, so the sound marks the moment of leaving
  // the ground and is not repeated in the air.
  if (!grounded && wasGrounded && stepSource && jumpClip && SoundsOn()) stepSource->PlayOneShot(jumpClip);
  stateSync->characterMode = mode;
  if (isMultiplayer) SetCharacterMode(mode, false);
}

// The steps of a rider: the peaceful maps' ride has its own, a mount none.
Ref<AudioClip> PlayerAppearance::get_StepClip() const {
  // Update takes a null clip as silence, so a mount makes no step sound.
  return MatchNetworkPlayer::OnPeacefulMap() ? specialSceneStepClip : nullptr;
}

// The pose of a motion, on foot or flying: forward, back, left or right. A tie goes forward or back.
MovementPose PlayerAppearance::ModeOfMotion(Vector2 input, bool flying) {
  // y is forward and x is right. An input of (0.5, -0.5) is a tie and gives WalkBack; (0.6, -0.5)
  // gives WalkRight.
  if (std::abs(input.y) >= std::abs(input.x)) {
    if (flying) return input.y >= 0 ? MovementPose::Fly : MovementPose::FlyBack;
    return input.y >= 0 ? MovementPose::Walk : MovementPose::WalkBack;
  }
  if (flying) return input.x >= 0 ? MovementPose::FlyRight : MovementPose::FlyLeft;
  return input.x >= 0 ? MovementPose::WalkRight : MovementPose::WalkLeft;
}

// The local player's pose from its motion, which the state synchroniser sends to the copies.
void PlayerAppearance::UpdateLocalMode() {
  // The controller is used without a test: Update calls this only when it exists and is enabled.
  const Vector3 velocity = characterController->velocity();
  const bool grounded = characterController->isGrounded();
  const bool flying = LocalPlayerFlags::Current().localFlying;
  // Death cancels a fall under way, so the landing sound is not played for it.
  if (player && player->get_IsDead()) falling = false;
  // Which way the body moves, as the joystick would say it.
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * velocity;
  const Vector2 input{local.x, local.z};
  MovementPose mode = MovementPose::Idle;
  // The margin of 0.01 keeps tiny vertical movements from counting as a jump.
  if ((velocity.y > 0.01f || velocity.y < -0.01f) && !grounded && !flying) {
    mode = MovementPose::Jump;
  } else if (velocity.x == 0 && velocity.z == 0) {
    mode = flying && !grounded ? MovementPose::Hover : MovementPose::Idle;
  } else if (grounded) {
    mode = ModeOfMotion(input, false);
  } else {
    // At the top of a jump the vertical speed can lie within the margin, which gives Idle here.
    // UpdateGroundedMode puts Jump back in the same frame, because the body is not grounded.
    mode = flying ? ModeOfMotion(input, true) : MovementPose::Idle;
  }
  // Only a drop faster than 2.5 is remembered, so small steps down land without a sound. The flag
  // has to outlast the fall, as the downward speed may be gone once the body is grounded.
  if (velocity.y < -2.5f && !grounded) falling = true;
  if (falling && grounded) {
    if (landClip && stepSource && SoundsOn()) stepSource->PlayOneShot(landClip);
    falling = false;
  }
  // Only a change is passed on; a steady walk does not set the pose anew each frame.
  if (mode != movementMode) {
    movementMode = mode;
    // A jump is the grounded test's to send.
    if (mode != MovementPose::Jump) {
      if (stateSync) stateSync->characterMode = mode;
      SetCharacterMode(mode, false);
    }
  }
  UpdateGroundedMode();
  // Must follow UpdateGroundedMode: set any earlier, it would equal the current state and the jump
  // sound would never play.
  wasGrounded = grounded;
}

// Every figure that walks plays its steps.
void PlayerAppearance::Update() {
  // Copies skip this. Their poses come in through SetCharacterMode, and from here on they share
  // only the step sounds.
  if ((isMine || !isMultiplayer) && characterController && characterController->enabled()) UpdateLocalMode();
  if (!stepsOn || !stepSource) return;
  const bool riding = player && (player->mounts->mounted || player->mounts->riding);
  const Ref<AudioClip> clip = riding ? get_StepClip() : stepClip;
  // A playing step is left to finish unless the clip has changed, as when the player mounts on a
  // peaceful map.
  if (!clip || (stepSource->isPlaying() && stepSource->clip == clip)) return;
  // The clip is not looped; Update starts it again when it ends. Once stepsOn is cleared no
  // further step begins.
  stepSource->loop = false;
  stepSource->clip = clip;
  stepSource->Play();
}

// ---- What the body touches: belts, ice, jump pads, boosters, the kill object and damage zones.

void PlayerAppearance::OnControllerColliderHit(const ControllerColliderHit& hit) {
  if (!hit.gameObject) return;
  const Ref<GameObject> touched = hit.gameObject;
  // Cleared at each contact and set again below on ice, so the last surface touched decides.
  onIce = false;
  // A throw lasts until the body lands somewhere, but not while it is still leaving the pad.
  if (isMine && pusher && !padLock) {
    Destroy(pusher);
    pusher = nullptr;
  }
  if (touched->CompareTag(ConveyorBelt::kBeltTag) && isMine) {
    // Coming onto a belt starts from rest, so a smooth belt builds up its pull and nothing is left
    // over from an earlier one.
    if (!onBelt) beltVelocity = Vector3::zero;
    onBelt = true;
    if (const Ref<ConveyorBelt> belt = hit.transform->GetComponent<ConveyorBelt>()) {
      const Vector3 carried = hit.transform->forward() * belt->speed;
      // A smooth belt closes part of the gap at each contact: with speed 4 and factor 0.5 the pull
      // goes 2, 3, 3.5. Any other belt gives its full speed at once.
      beltVelocity = belt->smooth ? Vector3::Lerp(beltVelocity, carried, belt->factor) : carried;
    }
    return;
  }
  // Only the flag is cleared. beltVelocity stays, because a booster reached from the belt takes
  // its throw from it.
  onBelt = false;
  if (touched->CompareTag(ConveyorBelt::kIceTag) && isMine) {
    onIce = true;
    return;
  }
  // The lock holds back more than pads and boosters: the test for the kill object below is skipped
  // too while it lasts.
  if (padLock) return;
  const bool pad = touched->CompareTag(ConveyorBelt::kJumpPadTag);
  if ((pad || touched->CompareTag(ConveyorBelt::kBoosterTag)) && isMine) return Throw(hit, !pad);
  if (!isMine) return;
  // The check for death keeps repeated contacts from killing the player again.
  if (touched->name() == kKillObjectName && player && !player->get_IsDead()) player->death->KillSelf();
}

float PlayerAppearance::BoosterThrowSpeed() const {
  // The throw grows with the belt's pull: 4 with a factor of 2 gives 8. Without a belt beforehand
  // it is 0.
  return beltVelocity.magnitude() * MovementRules::Get().boosterFactor;
}

void PlayerAppearance::Throw(const ControllerColliderHit& hit, bool booster) {
  // A pusher from an earlier throw is used again, so the new impact joins it instead of a second
  // component.
  if (!pusher) pusher = gameObject()->AddComponent<DecayingImpactMover>();
  if (booster) {
    pusher->AddImpact(hit.transform->forward(), BoosterThrowSpeed());
    // Cleared after the speed has been read, so another booster without a belt in between adds
    // nothing.
    beltVelocity = Vector3::zero;
  } else {
    const Ref<JumpPad> pad = hit.transform->GetComponent<JumpPad>();
    // A jump pad throws along its own up direction, so a tilted pad throws at a slant; one without
    // the component uses the default force.
    pusher->AddImpact(hit.transform->up(), pad ? pad->force : JumpPad::kDefaultForce);
  }
  if (SoundsOn()) {
    if (const Ref<AudioSource> sound = hit.gameObject->GetComponent<AudioSource>()) sound->Play();
  }
  StartCoroutine(&PlayerAppearance::PadLock);
}

// For this time the pad's own contacts neither throw again nor destroy the pusher, which they
// would otherwise do before the body has left the pad.
Routine PlayerAppearance::PadLock() {
  padLock = true;
  co_await WaitForSeconds(kPadLockSeconds);
  padLock = false;
}

void PlayerAppearance::OnTriggerEnter(Ref<Collider> other) {
  // Only the local player's body sets off a zone, so copies of other players passing through do
  // nothing here.
  if (!isMine || !other || other->gameObject()->name() != DamageZone::kZoneName) return;
  if (const Ref<DamageZone> zone = other->GetComponent<DamageZone>()) zone->Activate();
}

void PlayerAppearance::OnTriggerExit(Ref<Collider> other) {
  if (!isMine || !other) return;
  // Leaving goes by the component alone, without the name test that entering makes.
  if (const Ref<DamageZone> zone = other->GetComponent<DamageZone>()) zone->Deactivate();
}

}  // namespace quenzo
