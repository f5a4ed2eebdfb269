/*
 * Drives the look and the taps of the reward box in the lobby. Each frame Update reads the
 * RewardBox and its screen and turns that into two states, highlighted and openable; the setters
 * pass changes to Refresh, which picks the colour, the pulse and the pointer plate. A tap goes
 * through CanTap, then either opens the screen or shows a notice with the reason for the refusal.
 * Refresh is the one place that weighs the states together, so code that changes one of them has
 * to call it afterwards.
 */
#include "game/progression/rewards/reward_box_lobby_object.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player_parts/name_plate.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/online/friends/friends_window_host.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// The text of this term is a format string that receives one number, the level to reach.
constexpr char kLockedLevelTerm[] = "rewardBox.locked.level";
constexpr char kLockedServerTerm[] = "rewardBox.locked.server";

// Offered does not mean that there is a box to open: a player waiting for the free box still
// passes, and the object then shows its idle colour.
bool IsBoxOffered() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  return TrainingState::get_IsTrainingFinished() && box && box->IsAvailable();
}

}  // namespace

QUENZO_REGISTER(RewardBoxLobbyObject);

void RewardBoxLobbyObject::Describe(Schema<RewardBoxLobbyObject>& schema) {
  schema.Field("colourProperty", &RewardBoxLobbyObject::colourProperty)
      .Field("pulseDuration", &RewardBoxLobbyObject::pulseDuration)
      .Field("idleColor", &RewardBoxLobbyObject::idleColor)
      .Field("pressedColor", &RewardBoxLobbyObject::pressedColor)
      .Field("pulseColor", &RewardBoxLobbyObject::pulseColor)
      .Field("renderers", &RewardBoxLobbyObject::renderers)
      .Field("openCollider", &RewardBoxLobbyObject::openCollider)
      .Field("idleCollider", &RewardBoxLobbyObject::idleCollider)
      .Field("pointerOffset", &RewardBoxLobbyObject::pointerOffset)
      .Field("lockedNotice", &RewardBoxLobbyObject::lockedNotice)
      .Field("lockedLabel", &RewardBoxLobbyObject::lockedLabel)
      .Method("OnTap", &RewardBoxLobbyObject::OnTap);
}

void RewardBoxLobbyObject::Awake() {
  instance = this;
  highlighted = false;
  openable = false;
  // Renderers assigned through the schema win; the children are searched only when that list is
  // empty.
  if (renderers.empty()) renderers = GetComponentsInChildren<Renderer>();
}

void RewardBoxLobbyObject::Start() {
  if (const Ref<RewardBox> box = RewardBox::get_Instance()) box->EnsurePrizes();
  Refresh();
  LobbyWidgets::Clicked.Add(this, &RewardBoxLobbyObject::OnHintClicked);
}

void RewardBoxLobbyObject::OnDestroy() {
  LobbyWidgets::Clicked.Remove(this, &RewardBoxLobbyObject::OnHintClicked);
  // A newer object may have taken over instance in its own Awake, so it is cleared only while it
  // still points here.
  if (instance.Get() == this) instance = nullptr;
}

// The lobby's widgets would tell it; it follows the box itself, which says the same.
void RewardBoxLobbyObject::Update() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
  const bool screenShown = screen && screen->get_IsVisible();
  set_Highlighted(IsBoxOffered() && !screenShown);
  // Compared first because set_Openable ends in Refresh, which sets pulseTime to 0; calling it
  // each frame would hold the pulse at its start.
  if (box && (box->CanOpen() || box->HasPaidBoxes()) != openable) set_Openable(box->CanOpen() || box->HasPaidBoxes());
  if (!pulsing) return;
  pulseTime += Time::deltaTime();
  // A triangle wave between the two colours. With a pulseDuration of 2, a pulseTime of 1 gives t =
  // 0.5, 2 gives 1, and 3 gives 2 - 1.5 = 0.5 on the way back. pulseDuration must be above zero,
  // as it is a divisor here.
  const float leg = std::fmod(pulseTime, 2 * pulseDuration);
  const float t = leg < pulseDuration ? leg / pulseDuration : 2 - leg / pulseDuration;
  Apply(Color::Lerp(idleColor, pulseColor, t));
}

void RewardBoxLobbyObject::set_Highlighted(bool value) {
  if (value == highlighted) return;
  highlighted = value;
  const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
  // A blocking screen overrides the request. The stored value then stays false, so Update's next
  // request for true passes the comparison above and is tried again until the block ends.
  if (screen && screen->blocking) highlighted = false;
  Refresh();
}

void RewardBoxLobbyObject::set_Pressed(bool value) {
  pressed = value;
  Refresh();
}

void RewardBoxLobbyObject::set_Openable(bool value) {
  openable = value;
  SetColliders(value);
  Refresh();
}

// The two colliders are exclusive: one takes over as the other is switched off. Either may be
// unassigned.
void RewardBoxLobbyObject::SetColliders(bool value) {
  if (openCollider) openCollider->set_enabled(value);
  if (idleCollider) idleCollider->set_enabled(!value);
}

void RewardBoxLobbyObject::set_PointerWanted(bool value) {
  pointerWanted = value;
  Refresh();
}

void RewardBoxLobbyObject::Refresh() {
  // Cleared first, so that a pulse survives only if the openable branch below starts it again.
  pulsing = false;
  if (!IsBoxOffered()) {
    Apply({0, 0, 0, 0});
    HidePointer();
    // With the states reset, Update sees a difference once the box is offered again and sets them
    // anew.
    highlighted = false;
    pressed = false;
    openable = false;
    return;
  }
  if (!highlighted) {
    Apply({0, 0, 0, 0});
  } else if (pressed) {
    Apply(pressedColor);
  } else if (openable) {
    // No colour is applied here; Update does that while pulsing is set, beginning from idleColor.
    pulsing = true;
    pulseTime = 0;
  } else {
    Apply(idleColor);
  }
  if (highlighted && pointerWanted) {
    ShowPointer();
    return;
  }
  HidePointer();
}

// The plate follows the chest: the menu's pointer at the box is a widget of the screen, which a plate cannot follow.
void RewardBoxLobbyObject::ShowPointer() {
  if (pointerMarker && pointerMarker->gameObject()->activeSelf()) return;
  if (!pointerMarker) {
    const Ref<NamePlatePool> pool = NamePlatePool::instance;
    // The plate is taken from the pool once, then kept and only switched on and off. If none can
    // be had, the next Refresh that wants the pointer tries again.
    if (pool) pointerMarker = pool->TakeNext();
    if (!pointerMarker) return;
    pointerMarker->Setup(NamePlateKind::RewardCountdown, transform());
    pointerMarker->worldOffset = pointerOffset;
  }
  if (!pointerMarker->gameObject()->activeSelf()) pointerMarker->gameObject()->SetActive(true);
}

void RewardBoxLobbyObject::HidePointer() {
  if (pointerMarker && pointerMarker->gameObject()->activeSelf()) pointerMarker->gameObject()->SetActive(false);
}

void RewardBoxLobbyObject::Apply(Color colour) {
  currentColour = colour;
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer) continue;
    for (const Ref<Material>& material : renderer->materials()) {
      // A renderer can carry materials of other shaders, so those without the property are passed
      // over.
      if (material->HasProperty(colourProperty)) material->SetColor(colourProperty, colour);
    }
  }
}

// Holds until the next Refresh, which chooses the colour from the states again.
void RewardBoxLobbyObject::ShowStaticColour(bool pressedLook) {
  pulsing = false;
  Apply(pressedLook ? pressedColor : idleColor);
}

bool RewardBoxLobbyObject::CanTap() {
  if (MenuGuards::IsStoredCountBelowThree() || !IsBoxOffered()) return false;
  const Ref<MainMenuController> menu = MainMenuController::instance;
  // The idle flag counts only while a menu exists. OnTap clears it, so with a menu present further
  // taps are refused until it is set again.
  if (menu && !MainMenuController::rewardBoxIdle) return false;
  const Ref<FriendsWindowHost> friends = FriendsWindowHost::Instance;
  return !friends || !friends->IsOpen();
}

void RewardBoxLobbyObject::OnPress(bool down) {
  if (!CanTap()) return;
  pressed = down;
  Refresh();
}

std::string RewardBoxLobbyObject::LockedReason() {
  // Checked before the server, so a player held back by both sees the level text. At level 1, also
  // assumed when there is no PlayerExperience, the text gets 2.
  if (!TrainingState::get_IsTrainingFinished() || MenuGuards::IsStoredCountBelowThree()) {
    const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
    return fmt::format(fmt::runtime(Localizer::Get(kLockedLevelTerm)), level + 1);
  }
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (!box || !box->IsAvailable()) return Localizer::Get(kLockedServerTerm);
  // Empty means that the refusal has another cause, such as an open friends window; OnTap then
  // stays silent.
  return {};
}

void RewardBoxLobbyObject::OnTap() {
  if (!CanTap()) {
    const std::string reason = LockedReason();
    if (reason.empty() || !lockedNotice) return;
    ClickSound::Play();
    if (lockedLabel) lockedLabel->set_text(reason);
    lockedNotice->Show();
    return;
  }
  RewardPrizeStrip::refreshAllowed = true;
  ClickSound::Play();
  // The flags are set before Clicked is raised and the screen opens, so listeners and the screen
  // already find them in their new state.
  MainMenuController::rewardBoxIdle = false;
  RewardBoxScreen::closedByReset = false;
  RewardBoxScreen::openedFromLobby = true;
  Clicked.Raise();
  OpenScreen();
  set_Highlighted(false);
  Refresh();
}

void RewardBoxLobbyObject::ShowScreen() {
  if (const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance()) screen->SetVisible(true);
}

void RewardBoxLobbyObject::OpenScreen() {
  if (const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance()) screen->ShowFromPopup();
}

}  // namespace quenzo
