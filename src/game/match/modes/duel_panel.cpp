/*
 * Runs a duel's on-screen panel and the two plates that label and turn its figures. The panel
 * switches its sections when called and passes button presses on to DuelController or the local
 * player. Its Update polls the controller each frame to decide which plates and figures stand,
 * refreshes their texts and blinks the ready sprites while a status is set. ShowPlates hands each
 * plate its figure, and from then on the plate follows touches by itself. The stored status and
 * the end section's active state carry over between calls, so the order in which the sections and
 * the status line are set matters.
 */
#include "game/match/modes/duel_panel.h"

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/localization/localizer.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/duel_figures.h"
#include "game/match/network/match_leaving.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_table_screen.h"
#include "game/menus/armoury/preview_rotation.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

QUENZO_REGISTER(DuelPlayerPlate);
QUENZO_REGISTER(DuelPanel);

// ---- The plates.

void DuelPlayerPlate::Describe(Schema<DuelPlayerPlate>& schema) {
  // The code below uses the Required references without a null check but tests the optional ones,
  // so making one optional means adding a check where it is used.
  schema.Required("levelLabel", &DuelPlayerPlate::levelLabel)
      .Field("nameLabels", &DuelPlayerPlate::nameLabels)
      .Required("clanNameLabel", &DuelPlayerPlate::clanNameLabel)
      .Field("clanLogoWidget", &DuelPlayerPlate::clanLogoWidget);
}

void DuelPlayerPlate::Awake() {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Offsets from the plate's own screen point, fixed once from the screen size at Awake. On a 2000
  // by 1000 screen the area runs from 400 pixels left of the plate to 500 right of it, and from
  // 650 pixels below up to the plate's height.
  touchArea = Rect(-0.2f * width, -0.65f * height, 0.45f * width, 0.65f * height);
}

void DuelPlayerPlate::SetTarget(Ref<Transform> head, Ref<Transform> figure) {
  headAnchor = std::move(head);
  model = std::move(figure);
  // The rest pose is taken while restRotation still holds its identity default. ShowPlates may set
  // the same target again after the player has turned the figure, and the turned pose must not
  // become the new rest.
  if (model && restRotation == Quaternion::identity) restRotation = model->localRotation();
}

void DuelPlayerPlate::ShowPlayer(const Ref<MatchNetworkPlayer>& player) {
  if (!player) return;
  levelLabel->set_text(std::to_string(player->level));
  for (const Ref<UILabel>& label : nameLabels) {
    if (label) label->set_text(player->nickname);
  }
  clanNameLabel->set_text(player->clanName);
  if (clanLogoWidget) {
    const bool hasLogo = player->clanLogo && !player->clanName.empty();
    // The panel calls this each frame while the plate is shown, so the texture and the active
    // state are written only when they differ.
    if (clanLogoWidget->mainTexture() != player->clanLogo) clanLogoWidget->set_mainTexture(player->clanLogo);
    if (clanLogoWidget->gameObject()->activeSelf() != hasLogo) clanLogoWidget->gameObject()->SetActive(hasLogo);
  }
}

// A disabled plate gets no Update and would miss the end of its touch, so the drag is dropped
// here. Otherwise touchId would still name the old finger when the plate comes back.
void DuelPlayerPlate::OnDisable() {
  touchId = -1;
  activeTouchId = -1;
}

void DuelPlayerPlate::Update() {
  if (!model) return;
  const Ref<UICamera> events = UICamera::FindCameraForLayer(gameObject()->layer());
  if (!events) return;
  // The plate's position is projected by the camera that draws its layer, which puts it in the
  // same screen pixels as the touches. Without such a camera the frame is skipped.
  const Vector3 seen = events->cachedCamera()->WorldToScreenPoint(transform()->position());
  const Vector2 plate{seen.x, seen.y};

  bool dragged = false;
  for (const Touch& touch : Input::touches()) {
    // With no finger held, only a touch that begins inside the area can start a drag, so a finger
    // sliding in from elsewhere is ignored. Once one is held, other fingers are passed over until
    // it lifts.
    if (touchId == -1) {
      if (touch.phase != TouchPhase::Began || touch.fingerId == activeTouchId) continue;
      if (!touchArea.Contains(touch.position - plate)) continue;
      touchId = touch.fingerId;
    } else if (touch.fingerId != touchId) {
      continue;
    }
    if (touch.IsOver()) {
      EndDrag();
    } else {
      Drag(touch.position);
      dragged = true;
    }
    // One touch is handled per frame, either the one just taken or the one already held.
    break;
  }
  if (dragged) return;
  if (activeTouchId == touchId) activeTouchId = -1;
  // The idle delay runs on real time from the last Drag. The way back is limited per frame: at 300
  // degrees a second, a frame of 0.02 s turns the figure by at most 6 degrees, and RotateTowards
  // stops at the rest pose without overshooting.
  if (Time::realtimeSinceStartup() - lastInputTime > PreviewRotation::kIdleSeconds) {
    model->set_localRotation(
        Quaternion::RotateTowards(model->localRotation(), restRotation, kReturnDegreesPerSecond * Time::deltaTime()));
  }
}

void DuelPlayerPlate::Drag(Vector2 pointer) {
  activeTouchId = touchId;
  lastInputTime = Time::realtimeSinceStartup();
  // A zero lastPointer means that the drag has no earlier point. The first call just records where
  // the finger is, so the figure does not jump by the whole screen position.
  if (lastPointer == Vector2::zero) {
    lastPointer = pointer;
    return;
  }
  // The turn follows the distance moved since the last call, not the time: 40 pixels to the right
  // give -20 degrees about the figure's own up axis. Vertical movement is ignored.
  model->Rotate(Vector3::up, -(pointer.x - lastPointer.x) * kTurnFactor, Space::Self);
  lastPointer = pointer;
}

void DuelPlayerPlate::EndDrag() {
  lastPointer = Vector2::zero;
  touchId = -1;
}

// ---- The panel.

void DuelPanel::Describe(Schema<DuelPanel>& schema) {
  schema.Required("ownPlate", &DuelPanel::ownPlate)
      .Required("opponentPlate", &DuelPanel::opponentPlate)
      .Field("figures", &DuelPanel::figures)
      .Field("roomForFigures", &DuelPanel::roomForFigures)
      .Required("ownAnchor", &DuelPanel::ownAnchor)
      .Required("opponentAnchor", &DuelPanel::opponentAnchor)
      .Required("waitingSection", &DuelPanel::waitingSection)
      .Required("countdownSection", &DuelPanel::countdownSection)
      .Required("prepareSection", &DuelPanel::prepareSection)
      .Required("endSection", &DuelPanel::endSection)
      .Field("opponentLeftLine", &DuelPanel::opponentLeftLine)
      .Required("countdownLabel", &DuelPanel::countdownLabel)
      .Required("statusLabel", &DuelPanel::statusLabel)
      .Required("statusLine", &DuelPanel::statusLine)
      .Field("endButton", &DuelPanel::endButton)
      .Field("rematchButton", &DuelPanel::rematchButton)
      .Required("leaveButton", &DuelPanel::leaveButton)
      .Required("readyButton", &DuelPanel::readyButton)
      .Required("readySprite", &DuelPanel::readySprite)
      .Field("rematchSprite", &DuelPanel::rematchSprite)
      .Field("coinsLabel", &DuelPanel::coinsLabel)
      .Field("experienceLabel", &DuelPanel::experienceLabel)
      .Field("wonPair", &DuelPanel::wonPair)
      .Field("lostPair", &DuelPanel::lostPair)
      .Field("drawPair", &DuelPanel::drawPair)
      .Field("blinkSpriteName", &DuelPanel::blinkSpriteName)
      .Field("tickEffect", &DuelPanel::tickEffect);
}

void DuelPanel::Awake() {
  if (endButton) endButton->Clicked.Add(this, &DuelPanel::OnEnd);
  if (rematchButton) rematchButton->Clicked.Add(this, &DuelPanel::OnReady);
  leaveButton->Clicked.Add(this, &DuelPanel::OnLeave);
  readyButton->Clicked.Add(this, &DuelPanel::OnReady);
  // The sprite names are read before any blinking starts, because HideStatus and the blink's off
  // phase put these names back.
  normalSpriteName = readySprite->spriteName();
  if (rematchSprite) rematchSpriteName = rematchSprite->spriteName();
}

void DuelPanel::OnEnd(Ref<ButtonHandler>) {
  if (DuelController::instance) DuelController::instance->ShowEndView(false);
}

void DuelPanel::OnLeave(Ref<ButtonHandler>) {
  if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->leaving->LeaveMatch();
}

// Serves both the ready button and the rematch button; the controller receives the same press from
// either.
void DuelPanel::OnReady(Ref<ButtonHandler>) {
  if (DuelController::instance) DuelController::instance->PressReady();
}

// Marks the local player as waiting to play; Close clears the mark again.
void DuelPanel::Open() {
  if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->waitingToPlay = true;
  ShowWaiting();
}

// The panel is set up as the player's own participant starts, most often before the opponent's copy is known; the
// preparation keeps its Leave button for a player who waits alone.
void DuelPanel::Setup() {
  shown = true;
  prepareSection->SetActive(true);
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
  ShowPlates();
}

// Does nothing until the controller and its figures exist, and skips a figure that is not built
// yet. Setup and ShowWaiting both call it, so a figure missing at the first call is picked up by a
// later one.
void DuelPanel::ShowPlates() {
  const Ref<DuelController> duel = DuelController::instance;
  if (!duel) return;
  const Ref<DuelFigures> models = duel->get_Figures();
  if (!models) return;
  if (models->ownModel) ownPlate->SetTarget(ownPlate->transform(), models->ownModel->transform());
  if (models->opponentModel) opponentPlate->SetTarget(opponentPlate->transform(), models->opponentModel->transform());
}

void DuelPanel::ShowWaiting() {
  shown = true;
  waitingSection->SetActive(true);
  countdownSection->SetActive(false);
  ShowPlates();
}

// The countdown stands alone: the line about the opponent it follows has been answered, and after a duel the table's
// window that held the end view goes with it, so a rematch counts down over the arena as the first duel did.
void DuelPanel::ShowCountdown() {
  HideStatus();
  shown = true;
  prepareSection->SetActive(false);
  waitingSection->SetActive(false);
  countdownSection->SetActive(true);
  // The end section's state must be read before the next line switches it off, since it tells a
  // rematch from a first duel.
  if (endSection->activeSelf() && MatchTableScreen::instance) MatchTableScreen::instance->ShowVersusPanel();
  endSection->SetActive(false);
}

void DuelPanel::Close() {
  HideStatus();
  if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->waitingToPlay = false;
  shown = false;
  countdownSection->SetActive(false);
  waitingSection->SetActive(false);
  endSection->SetActive(false);
}

void DuelPanel::ShowEndSection(bool opponentLeft) {
  shown = true;
  prepareSection->SetActive(false);
  waitingSection->SetActive(false);
  countdownSection->SetActive(false);
  // SetStatus reads this section's active state to choose its words, so the section has to be on
  // before a status that concerns a rematch is set.
  endSection->SetActive(true);
  if (opponentLeftLine) opponentLeftLine->SetActive(opponentLeft);
  if (MatchTableScreen::instance) MatchTableScreen::instance->MakeRoomForVersusEnd();
}

void DuelPanel::SetStatus(Status value, bool opponentLeft) {
  statusLine->SetActive(true);
  status = value;
  // A departed opponent overrides the text for the given value and disables the ready buttons. The
  // other branch leaves the buttons as they are, so enabling them again takes a call to
  // SetReadyButton.
  if (opponentLeft) {
    statusLabel->set_text(Localizer::Get(kOpponentLeftTerm));
    SetReadyButton(false);
  } else {
    // The same kOpponentReady reads as a rematch request while the end section is on and as plain
    // readiness before that. kNoStatus falls through to the waiting text and, as Update skips it,
    // shows a line without blinking.
    const bool afterDuel = endSection->activeSelf();
    const char* term = value == kOpponentReady   ? (afterDuel ? kRematchAskedTerm : kOpponentReadyTerm)
                       : value == kOpponentAtEnd ? kOpponentAtEndTerm
                                                 : kWaitingForOpponentTerm;
    statusLabel->set_text(Localizer::Get(term));
  }
}

void DuelPanel::HideStatus() {
  statusLine->SetActive(false);
  status = kNoStatus;
  // The blink may stop in either phase, so both sprites are put back explicitly.
  readySprite->set_spriteName(normalSpriteName);
  if (rematchSprite) rematchSprite->set_spriteName(rematchSpriteName);
  blinkOn = false;
}

void DuelPanel::SetReadyButton(bool enabled) {
  if (const Ref<UIButton> button = readyButton->GetComponent<UIButton>()) button->set_isEnabled(enabled);
  if (!rematchButton) return;
  if (const Ref<UIButton> button = rematchButton->GetComponent<UIButton>()) button->set_isEnabled(enabled);
}

void DuelPanel::ShowResult(int coins, int experience, bool won, bool draw) {
  gameObject()->SetActive(true);
  if (coinsLabel) coinsLabel->set_text(std::to_string(coins));
  if (experienceLabel) experienceLabel->set_text(std::to_string(experience));
  // A draw takes precedence over the win flag: won and draw both true light the draw objects
  // alone. Empty entries in a list are skipped.
  const auto show = [](const std::vector<Ref<GameObject>>& pair, bool shown) {
    for (const Ref<GameObject>& object : pair)
      if (object) object->SetActive(shown);
  };
  show(wonPair, won && !draw);
  show(lostPair, !won && !draw);
  show(drawPair, draw);
}

void DuelPanel::SetCountdownText(const std::string& text) {
  countdownLabel->set_text(text);
}

void DuelPanel::PlayTick() {
  if (tickEffect) {
    // Stopping first makes a tick that arrives while the last one is still playing start the
    // effect over.
    tickEffect->Stop();
    tickEffect->Play();
  }
}

void DuelPanel::Update() {
  const Ref<DuelController> duel = DuelController::instance;
  // The opponent's plate needs both the controller's word that there is an opponent to show and an
  // open panel; Close therefore hides it through shown.
  const bool opponentShown = duel && duel->IsOpponentShown() && shown;
  if (opponentPlate->gameObject()->activeSelf() != opponentShown) opponentPlate->gameObject()->SetActive(opponentShown);
  if (opponentShown && duel->opponent) opponentPlate->ShowPlayer(duel->opponent);
  if (ownPlate->gameObject()->activeSelf() != shown) ownPlate->gameObject()->SetActive(shown);
  if (shown) ownPlate->ShowPlayer(MatchNetworkPlayer::Local());
  if (figures) {
    const bool atTheEnd =
        duel && (duel->state == DuelController::State::Over || duel->state == DuelController::State::Acknowledged);
    // The screen's width in interface units: with 800 units of height, a 1600 by 1000 screen is
    // 1280 units wide. The lower bound of 1 avoids a division by a zero height. With
    // roomForFigures left at 0 the figures stay at the end on any width.
    const float unitsWide =
        UIRoot::UnitsHigh() * static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    const bool figuresShown = !atTheEnd || unitsWide >= roomForFigures;
    if (figures->activeSelf() != figuresShown) figures->SetActive(figuresShown);
  }

  // Both sprites share one phase, flipped once kBlinkSeconds have passed, so a full on and off
  // cycle takes about 0.6 s of game time.
  if (status == kNoStatus || Time::time() <= nextBlink) return;
  blinkOn = !blinkOn;
  nextBlink = Time::time() + kBlinkSeconds;
  readySprite->set_spriteName(blinkOn ? blinkSpriteName : normalSpriteName);
  if (rematchSprite) rematchSprite->set_spriteName(blinkOn ? blinkSpriteName : rematchSpriteName);
}

}  // namespace quenzo
