#include "game/match/modes/duel_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/local_player_flags.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wardrobe.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/duel_panel.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_respawn.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(DuelController);

namespace {

constexpr float kClockSendPeriod = 0.5f;
constexpr char kGoTerm[] = "duel.go";

bool IsMaster() {
  return RoomNetwork::isMasterClient();
}

constexpr char kOpponentGoneTerm[] = "duel.waiting";

void ShowWaiting(bool shown) {
  if (MatchHud::Instance && MatchHud::Instance->waitingForTeamsObject) {
    MatchHud::Instance->waitingForTeamsObject->SetActive(shown);
  }
}

// How long a vanished opponent still has to come back, to the nearest second (a half to the even one).
void ShowGraceLeft(float seconds) {
  const Ref<GameObject> waiting = MatchHud::Instance ? MatchHud::Instance->waitingForTeamsObject : nullptr;
  const Ref<UILabel> label = waiting ? waiting->GetComponent<UILabel>() : nullptr;
  if (label) label->set_text(fmt::format("{}: {}", Localizer::Get(kOpponentGoneTerm), std::lrint(seconds)));
}

// A fallen player counts down to his next life only while the duel runs: while it waits for a vanished opponent, the
// wait is the one thing the screen tells him, and he waits on his feet.
void ComeBackAtOnce() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player || !player->get_IsDead() || !LocalPlayerFlags::watchingKiller || !player->respawn) return;
  player->respawn->Respawn();
}

}  // namespace

void DuelController::Describe(Schema<DuelController>& schema) {
  schema.Method("ForceCountdown", &DuelController::ForceCountdown)
      .Method("Pause", &DuelController::Pause)
      .Remote("DuelStartMessage", &DuelController::DuelStartMessage)
      .Remote("DuelCountdownMessage", &DuelController::DuelCountdownMessage)
      .Remote("DuelResumeMessage", &DuelController::DuelResumeMessage)
      .Remote("DuelReadyMessage", &DuelController::DuelReadyMessage)
      .Remote("DuelClockMessage", &DuelController::DuelClockMessage)
      .Remote("DuelEndedMessage", &DuelController::DuelEndedMessage)
      .Remote("AccessoriesHiddenMessage", &DuelController::OnDuelHidden)
      .Remote("DuelSkinMessage", &DuelController::OnDuelSkin)
      .Remote("DuelCapeMessage", &DuelController::OnDuelCape)
      .Remote("DuelCapeMessage", &DuelController::OnDuelCustomCape)
      .Remote("DuelSlot4Message", &DuelController::OnDuelArmour)
      .Remote("DuelExtraSlotMessage", &DuelController::OnDuelMask)
      .Remote("DuelSlot3Message", &DuelController::OnDuelBoots)
      .Remote("DuelSlot2Message", &DuelController::OnDuelHat)
      .Remote("DuelWeaponMessage", &DuelController::OnDuelWeapon)
      .Remote("DuelPetMessage", &DuelController::OnDuelPet);
}

int DuelController::GetDuelState() {
  const Ref<Room> room = RoomNetwork::room();
  return room ? room->customProperties().Get<int>(ConnectScreenController::DuelStateKey, kPreparing) : kPreparing;
}

void DuelController::SetDuelState(int value) {
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return;
  room->SetCustomProperties({{ConnectScreenController::DuelStateKey, value}});
  if (value == kRoomOver) {
    Log::Info("The duel is over");
  } else {
    Log::Info("The duel's state is now {}", value);
  }
}

// The flow of a duel is the master's to decide; another player's word for it is not taken.
bool DuelController::FromMaster() {
  return Multiplayer::CurrentMessage().senderIsMaster;
}

void DuelController::Awake() {
  if (!ModeFlags::isDuel || !MatchType::IsMultiplayer) return set_enabled(false);
  instance = this;
  networkView = GetComponent<NetworkView>();
  RoomNetwork::AddCallbackTarget(gameObject());
}

void DuelController::Setup() {
  if (!panel) {
    if (const Ref<GameObject> prefab = Resources::Load<GameObject>(DuelPanel::kPrefab)) {
      panel = Instantiate(prefab)->GetComponent<DuelPanel>();
    }
  }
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
  if (panel) {
    panel->Open();
    panel->Setup();
  }
  Hook();
  if (state == State::Created) state = State::Waiting;
}

void DuelController::Update() {
  FindOpponent();
  switch (state) {
    case State::Running:
      UpdateClock();
      break;
    case State::OpponentGone:
    case State::LastGrace:
      UpdateGrace();
      break;
    case State::Countdown:
      UpdateCountdown();
      break;
    case State::Pausing:
      phaseTimer -= Time::deltaTime();
      if (phaseTimer < 0) {
        phaseTimer = 0;
        if (IsMaster()) BeginCountdown();
      }
      break;
    default:
      break;
  }
  if (IsMaster() && (state == State::Suspended || state == State::Running) && !opponent) WaitForOpponent();
  if (state == State::OpponentGone && graceLeft >= 0 && opponent) ResumeMatch();
  UpdateModels();
}

void DuelController::FindOpponent() {
  if (opponent) return;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player || player->isMine) continue;
    opponent = player;
    if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->SendSkin();
    SendWholeLook();
    if (state == State::Waiting) {
      state = State::Pausing;
      phaseTimer = RulesOfPlay::Get().duelPauseSeconds;
    }
    return;
  }
}

void DuelController::UpdateClock() {
  timeLeft -= Time::deltaTime();
  if (timeLeft < 0) {
    timeLeft = 0;
    return EndMatch();
  }
  if (!IsMaster() || Time::time() < nextTimeSend) return;
  nextTimeSend = Time::time() + kClockSendPeriod;
  networkView->RPC(&DuelController::DuelClockMessage, RpcTarget::Others, timeLeft);
}

void DuelController::UpdateGrace() {
  if (state == State::OpponentGone && !IsMaster()) return;
  graceLeft -= Time::deltaTime();
  ShowGraceLeft(graceLeft);
  if (state == State::OpponentGone && graceLeft < RulesOfPlay::Get().duelLastGraceSeconds) {
    state = State::LastGrace;
    SetDuelState(kRoomOver);
  }
  if (graceLeft >= 0) return;
  timeLeft = graceLeft = 0;
  EndMatch();
}

void DuelController::UpdateCountdown() {
  phaseTimer -= Time::deltaTime();
  const int second = static_cast<int>(std::floor(phaseTimer));
  if (countdownShown == -1 || second < countdownShown) {
    countdownShown = second;
    if (panel) panel->PlayTick();
  }
  if (panel) panel->SetCountdownText(second <= 0 ? Localizer::Get(kGoTerm) : std::to_string(second));
  if (phaseTimer >= 0) return;
  phaseTimer = 0;
  if (!IsMaster()) return;
  countdownShown = -1;
  LaunchMatch();
}

void DuelController::StartCountdown(float seconds) {
  SetDuelState(kPreparing);
  iAmReady = opponentReady = false;
  opponentAtEnd = false;
  if (panel) {
    panel->SetReadyButton(true);
    panel->ShowCountdown();
  }
  state = State::Countdown;
  phaseTimer = seconds;
}

void DuelController::BeginCountdown() {
  StartCountdown(RulesOfPlay::Get().duelCountdownSeconds);
  networkView->RPC(&DuelController::DuelCountdownMessage, RpcTarget::Others, RulesOfPlay::Get().duelCountdownSeconds);
}

void DuelController::ForceCountdown() {
  state = State::Pausing;
  BeginCountdown();
}

void DuelController::DuelCountdownMessage(float seconds) {
  if (FromMaster() && std::isfinite(seconds))
    StartCountdown(std::clamp(seconds, 0.f, RulesOfPlay::Get().duelCountdownSeconds));
}

void DuelController::LaunchMatch() {
  if (const Ref<Room> room = RoomNetwork::room()) room->set_open(false);
  matchStarted = true;
  SetDuelState(kRoomRunning);
  StartMatch();
  timeLeft = RulesOfPlay::Get().duelSeconds;
  networkView->RPC(&DuelController::DuelStartMessage, RpcTarget::Others, RulesOfPlay::Get().duelSeconds,
                   ReceiverSide());
}

void DuelController::StartMatch() {
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  if (own && !PlayerController::Local()) own->ResetForNewMatch(0);
  matchStarted = true;
  if (panel) {
    panel->SetReadyButton(true);
    panel->Close();
  }
  state = State::Running;
}

void DuelController::DuelStartMessage(float duration, int ownSide) {
  if (!FromMaster() || !std::isfinite(duration) || !TeamSide::IsSide(ownSide)) return;
  side = ownSide;
  StartMatch();
  timeLeft = std::clamp(duration, 0.f, RulesOfPlay::Get().duelSeconds);
}

void DuelController::DuelResumeMessage(float remaining, int ownSide) {
  if (!FromMaster() || !std::isfinite(remaining) || !TeamSide::IsSide(ownSide)) return;
  side = ownSide;
  if (state == State::Pausing || state == State::Countdown) {
    StartMatch();
  } else if (state == State::Suspended) {
    state = State::Running;
  } else {
    return;
  }
  timeLeft = std::clamp(remaining, 0.f, RulesOfPlay::Get().duelSeconds);
}

void DuelController::DuelClockMessage(float remaining) {
  if (FromMaster() && !IsMaster() && std::isfinite(remaining))
    timeLeft = std::clamp(remaining, 0.f, RulesOfPlay::Get().duelSeconds);
}

void DuelController::PressReady() {
  if (iAmReady) return;
  iAmReady = true;
  networkView->RPC(&DuelController::DuelReadyMessage, RpcTarget::Others);
  if (panel) {
    panel->SetStatus(DuelPanel::kNoStatus, false);
    panel->SetReadyButton(false);
  }
  if (opponentReady && IsMaster()) {
    state = State::Pausing;
    BeginCountdown();
  }
}

void DuelController::DuelReadyMessage() {
  if (!opponent || Multiplayer::CurrentMessage().sender.ID != opponent->networkView->ownerId()) return;
  opponentReady = true;
  if (!iAmReady) {
    if (panel) panel->SetStatus(DuelPanel::kOpponentReady, false);
    return;
  }
  if (!IsMaster()) return;
  state = State::Pausing;
  BeginCountdown();
}

void DuelController::WaitForOpponent() {
  ComeBackAtOnce();
  ShowWaiting(true);
  state = State::OpponentGone;
  graceLeft = RulesOfPlay::Get().duelGraceSeconds;
  ShowGraceLeft(graceLeft);
}

void DuelController::ResumeMatch() {
  ShowWaiting(false);
  state = State::Running;
  if (IsMaster()) networkView->RPC(&DuelController::DuelResumeMessage, RpcTarget::Others, timeLeft, ReceiverSide());
}

void DuelController::EndMatch() {
  ShowOwnWeapon();
  SendWeapon();
  state = State::Over;
  const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local();
  if (own && PlayerController::Local()) own->EndMatch("", 0, 0, 0);
  SetDuelState(kRoomOver);
}

void DuelController::ShowEndView(bool extra) {
  if (state != State::Over) return;
  if (networkView) networkView->RPC(&DuelController::DuelEndedMessage, RpcTarget::Others, RoomNetwork::player());
  state = State::Acknowledged;
  if (panel) panel->ShowEndSection(extra || opponentLeftAfterEnd);
}

// The opponent speaks only for itself.
void DuelController::DuelEndedMessage(NetworkPlayer player) {
  const NetworkPlayer sender = Multiplayer::CurrentMessage().sender;
  if (!opponent || sender != player || sender.ID != opponent->networkView->ownerId()) return;
  opponentAtEnd = true;
  if (panel && state == State::Acknowledged && !opponentReady) panel->SetStatus(DuelPanel::kOpponentAtEnd, false);
}

void DuelController::Pause() {
  if (state == State::Countdown) state = State::Waiting;
  if (state == State::Running) state = State::Suspended;
}

void DuelController::OnPlayerLeft(NetworkPlayer player) {
  if (opponent && opponent->networkView->ownerId() == player.ID) opponent = nullptr;
  if (state == State::Pausing || state == State::Countdown) {
    if (matchStarted) {
      state = State::Over;
      SetDuelState(kRoomOver);
      ShowEndView(true);
    } else {
      state = State::Waiting;
      if (panel) panel->ShowWaiting();
    }
  } else if (state == State::Over) {
    opponentLeftAfterEnd = true;
    if (panel) panel->SetStatus(DuelPanel::kNoStatus, true);
  } else if (state == State::Running) {
    WaitForOpponent();
  }
}

void DuelController::OnLeftRoom() {
  if (state == State::Running) state = State::Suspended;
}

bool DuelController::IsOpponentShown() const {
  return (opponent || opponentLeftAfterEnd) && state != State::Waiting && state != State::Pausing &&
         state != State::Acknowledged;
}

}  // namespace quenzo

// ---- The two figures and the looks they show.

namespace quenzo {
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

std::shared_ptr<WeaponAmmo> RememberedWeapon() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items || items->get_WeaponSlots().empty()) return nullptr;
  const int index =
      std::clamp(items->get_CurrentWeaponIndex(), 0, static_cast<int>(items->get_WeaponSlots().size()) - 1);
  return items->get_WeaponSlots()[index];
}

}  // namespace

Ref<CharacterPreview> DuelController::CreateModel(const Ref<Transform>& anchor) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kModelPrefab);
  if (!prefab || !anchor) return nullptr;
  const Ref<GameObject> model = Instantiate(prefab, anchor);
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  model->transform()->set_localScale(Vector3::one);
  for (const Ref<Transform>& part : model->GetComponentsInChildren<Transform>(true))
    part->gameObject()->set_layer(anchor->gameObject()->layer());
  const Ref<CharacterPreview> preview = model->GetComponent<CharacterPreview>();
  if (preview) preview->PlayIdle();
  return preview;
}

void DuelController::ShowOwnSkin() {
  if (ownModel) ownModel->ApplySkinTexture(SkinsStore::selectedSkinTexture);
}

void DuelController::ShowOwnCape() {
  if (!ownModel) return;
  const std::string id = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  ownModel->SetCape(Shown(id, OwnItemsHidden()),
                    id == PlayerAppearance::kCustomCapeId ? SkinsStore::customCapeTexture : nullptr);
}

void DuelController::ShowOwnMask() {
  if (ownModel) ownModel->SetMask(Shown(Storage::GetString(ItemStorageKeys::get_WornMaskKey()), OwnItemsHidden()));
}

void DuelController::ShowOwnHat() {
  if (ownModel) ownModel->SetHat(Shown(Storage::GetString(ItemStorageKeys::get_WornHatKey()), OwnItemsHidden()));
}

void DuelController::ShowOwnBoots() {
  if (ownModel) ownModel->SetBoots(Shown(Storage::GetString(ItemStorageKeys::get_WornBootsKey()), OwnItemsHidden()));
}

void DuelController::ShowOwnWeapon() {
  const std::shared_ptr<WeaponAmmo> slot = RememberedWeapon();
  const Ref<GameObject> weapon = slot ? slot->weapon : nullptr;
  const ItemRecord* record = weapon ? ItemRegistry::GetByPrefabName(weapon->name()) : nullptr;
  if (ownModel && record) ownModel->SetWeapon(record->get_Tag());
}

void DuelController::ShowOwnArmour() {
  if (ownModel) ownModel->SetArmour(Storage::GetString(ItemStorageKeys::get_WornArmourKey()));
}

void DuelController::ShowOwnPet() {
  DefinitionCollection::get_Instance();
  if (ownModel) ownModel->SetPet(DefinitionCollection::GetSavedSelection());
}

void DuelController::ShowOwnAccessories() {
  ShowOwnCape();
  ShowOwnMask();
  ShowOwnHat();
  ShowOwnBoots();
}

// ---- Telling the opponent.

void DuelController::SendHidden() {
  networkView->RPC(&DuelController::OnDuelHidden, RpcTarget::Others, OwnItemsHidden());
}

void DuelController::SendSkin() {
  if (const Ref<Texture2D> skin = SkinsStore::selectedSkinTexture) {
    networkView->RPC(&DuelController::OnDuelSkin, RpcTarget::Others, Bytes(skin->EncodeToPNG()));
  }
}

void DuelController::SendCape() {
  const std::string id = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  if (id != PlayerAppearance::kCustomCapeId)
    return networkView->RPC(&DuelController::OnDuelCape, RpcTarget::Others, id);
  const Ref<Texture2D> cape = SkinsStore::customCapeTexture;
  if (!cape || cape->width() != PlayerAppearance::kCapeWidth || cape->height() != PlayerAppearance::kCapeHeight) return;
  networkView->RPC(&DuelController::OnDuelCustomCape, RpcTarget::Others, id, Bytes(cape->EncodeToPNG()));
}

void DuelController::SendMask() {
  networkView->RPC(&DuelController::OnDuelMask, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornMaskKey()));
}

void DuelController::SendHat() {
  networkView->RPC(&DuelController::OnDuelHat, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornHatKey()));
}

void DuelController::SendBoots() {
  networkView->RPC(&DuelController::OnDuelBoots, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornBootsKey()));
}

void DuelController::SendWeapon() {
  const std::shared_ptr<WeaponAmmo> slot = RememberedWeapon();
  const Ref<GameObject> weapon = slot ? slot->weapon : nullptr;
  if (!weapon) return;
  const Ref<ItemPrefab> item = weapon->GetComponent<ItemPrefab>();
  networkView->RPC(&DuelController::OnDuelWeapon, RpcTarget::Others, weapon->name(),
                   item ? item->equipTag : std::string());
}

void DuelController::SendArmour() {
  networkView->RPC(&DuelController::OnDuelArmour, RpcTarget::Others,
                   Storage::GetString(ItemStorageKeys::get_WornArmourKey()), OwnItemsHidden());
}

void DuelController::SendPet() {
  DefinitionCollection::get_Instance();
  networkView->RPC(&DuelController::OnDuelPet, RpcTarget::Others, DefinitionCollection::GetSavedSelection());
}

void DuelController::SendWholeLook() {
  if (!networkView) return;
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
bool DuelController::FromOpponent() {
  if (!opponent) FindOpponent();
  return opponentModel && opponent && Multiplayer::CurrentMessage().sender.ID == opponent->networkView->ownerId();
}

void DuelController::OnDuelHidden(bool hidden) {
  if (!FromOpponent() || hidden == opponentHidden) return;
  opponentHidden = hidden;
  opponentModel->SetCape(Shown(opponentModel->get_CapeId(), hidden));
  opponentModel->SetBoots(Shown(opponentModel->get_BootsId(), hidden));
  opponentModel->SetHat(Shown(opponentModel->get_HatId(), hidden));
  opponentModel->SetMask(Shown(opponentModel->get_MaskId(), hidden));
}

void DuelController::OnDuelSkin(Bytes png) {
  if (!FromOpponent()) return;
  const Ref<Texture2D> skin = DecodePicture(png, SkinsStore::kSkinWidth, SkinsStore::kSkinHeight);
  if (!skin) return Log::Warning("The opponent's skin is no picture");
  opponentModel->ApplySkinTexture(skin);
}

void DuelController::OnDuelCape(std::string id) {
  if (FromOpponent()) opponentModel->SetCape(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelController::OnDuelCustomCape(std::string id, Bytes png) {
  if (!FromOpponent() || id != PlayerAppearance::kCustomCapeId) return;
  const Ref<Texture2D> cape = DecodePicture(png, PlayerAppearance::kCapeWidth, PlayerAppearance::kCapeHeight);
  if (!cape) return Log::Warning("The opponent's cape is no picture");
  opponentModel->SetCape(Shown(id, opponentHidden), cape);
}

void DuelController::OnDuelArmour(std::string id, bool) {
  if (FromOpponent()) opponentModel->SetArmour(KnownWearOrNone(id));
}

void DuelController::OnDuelMask(std::string id) {
  if (FromOpponent()) opponentModel->SetMask(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelController::OnDuelBoots(std::string id) {
  if (FromOpponent()) opponentModel->SetBoots(Shown(KnownWearOrNone(id), opponentHidden));
}

void DuelController::OnDuelHat(std::string id) {
  if (FromOpponent()) opponentModel->SetHat(Shown(KnownWearOrNone(id), opponentHidden));
}

// The opponent may carry a weapon this build lacks: its fallback stands in.
void DuelController::OnDuelWeapon(std::string prefabName, std::string fallbackName) {
  if (!FromOpponent()) return;
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  if (!record) record = ItemRegistry::GetByPrefabName(fallbackName);
  if (!record) record = ItemRegistry::GetByTag(fallbackName);
  if (record) opponentModel->SetWeapon(record->get_Tag());
}

void DuelController::OnDuelPet(std::string id) {
  if (!FromOpponent()) return;
  if (id.empty() || DefinitionCollection::GetRecordOrOwn(id)) opponentModel->SetPet(id);
}

// Update step 6: the opponent's figure stands only once there is one to show, and never before the countdown.
void DuelController::UpdateModels() {
  const bool shown = panel && panel->get_Shown();
  if (ownModel && ownModel->gameObject()->activeSelf() != shown) ownModel->gameObject()->SetActive(shown);
  const bool opponentShown = shown && IsOpponentShown();
  if (opponentModel && opponentModel->gameObject()->activeSelf() != opponentShown) {
    opponentModel->gameObject()->SetActive(opponentShown);
  }
}

void DuelController::OnEnable() {
  Hook();
}

void DuelController::Hook() {
  if (!ModeFlags::isDuel || instance.Get() != this) return;
  if (const Ref<LobbyHub> hub = LobbyHub::Instance) {
    hub->onWornItemChanged = [this](int category, const std::string&, const std::string&) {
      OnWornItemChanged(category);
    };
    hub->onWornItemRemoved = [this](int category, const std::string&) { OnWornItemChanged(category); };
    hub->onWeaponEquipped = [this](const std::string&) { OnWeaponChanged(); };
    hub->onSkinEquipped = [this](const std::string&) { OnSkinChanged(); };
  }
  if (!std::exchange(hooksSet, true)) {
    WornItems::PetSelected.Add(this, &DuelController::OnPetChanged);
    WornItems::PetDeselected.Add(this, &DuelController::OnPetChanged);
  }
  DisplaySwitches::Changed.Remove(this, &DuelController::OnAccessoriesToggled);
  DisplaySwitches::Changed.Add(this, &DuelController::OnAccessoriesToggled);
  DisplaySwitches::DetailedGearChanged.Remove(this, &DuelController::OnDetailedGearToggled);
  DisplaySwitches::DetailedGearChanged.Add(this, &DuelController::OnDetailedGearToggled);
}

void DuelController::Unhook() {
  if (const Ref<LobbyHub> hub = LobbyHub::Instance) {
    hub->onWornItemChanged = nullptr;
    hub->onWornItemRemoved = nullptr;
    hub->onWeaponEquipped = nullptr;
    hub->onSkinEquipped = nullptr;
  }
  DisplaySwitches::Changed.Remove(this, &DuelController::OnAccessoriesToggled);
  DisplaySwitches::DetailedGearChanged.Remove(this, &DuelController::OnDetailedGearToggled);
  if (!std::exchange(hooksSet, false)) return;
  WornItems::PetSelected.Remove(this, &DuelController::OnPetChanged);
  WornItems::PetDeselected.Remove(this, &DuelController::OnPetChanged);
}

// Each change shows on this player's figure, then goes to the opponent.
void DuelController::OnWornItemChanged(int category) {
  if (!networkView) return;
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

void DuelController::OnPetChanged() {
  ShowOwnPet();
  if (networkView) SendPet();
}

void DuelController::OnAccessoriesToggled() {
  ShowOwnAccessories();
  if (networkView && MatchType::IsMultiplayer) SendHidden();
}

void DuelController::OnDetailedGearToggled() {
  ShowOwnArmour();
  if (networkView && MatchType::IsMultiplayer) SendArmour();
}

void DuelController::OnWeaponChanged() {
  ShowOwnWeapon();
  if (networkView) SendWeapon();
}

void DuelController::OnSkinChanged() {
  ShowOwnSkin();
  if (networkView) SendSkin();
}

void DuelController::OnDestroy() {
  Unhook();
  RoomNetwork::RemoveCallbackTarget(gameObject());
  if (panel) Destroy(panel->gameObject());
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace quenzo
