/*
 * Turns touches on the match's buttons into requests and calls on the local player. Layout
 * measures the buttons as screen rectangles, and presses are tested against those. Fire, jump,
 * reload and zoom arrive through OnPress, while Update follows the gadget finger through the touch
 * list, since it may tap, hold or drag the selector open. Update also fades and shows the buttons,
 * and hands the remaining touches to the look at the end. Fire and jump are left as flags for
 * others to read; reload, zoom, gadgets and confetti are passed to the player's parts directly.
 */
#include "game/match/touch/touch_controls.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/player_options.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/gadget_button_view.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_item_buttons.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/match_hud.h"
#include "game/match/indicators/fire_button_blinker.h"
#include "game/match/modes/match_timer.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"
#include "game/match/touch/screen_rect.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/settings/controls_layout_window.h"
#include "game/menus/settings/settings_window.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(TouchControls);

namespace {

constexpr float kUnblockSeconds = 0.1f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kRelayoutSeconds = 0.1f;

// True for the whole training; the callers narrow it down by the stage taught.
bool EarlyInTraining() {
  return TrainingState::get_IsTrainingRunning();
}

// A hard press does the button's work where the player has let the buttons go.
bool FiresByPressure() {
  // While this holds, the fire button is hidden and PressAt skips it, so the two ways to fire do
  // not run side by side.
  return !PlayerOptions::get_PressureTouchEnabled() && PlayerOptions::get_HardPressFires();
}
bool JumpsByPressure() {
  return !PlayerOptions::get_PressureTouchEnabled() && PlayerOptions::get_HardPressJumps();
}

Ref<ItemPrefab> ItemInHand() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->get_ItemInHand() : nullptr;
}

}  // namespace

void TouchControls::Describe(Schema<TouchControls>& schema) {
  schema.Required("fireButton", &TouchControls::fireButton)
      .Required("jumpButton", &TouchControls::jumpButton)
      .Required("reloadButton", &TouchControls::reloadButton)
      .Required("zoomButton", &TouchControls::zoomButton)
      .Field("gadgetButton", &TouchControls::gadgetButton)
      .Field("gadgetElement", &TouchControls::gadgetElement)
      .Field("blockIndicator", &TouchControls::blockIndicator)
      .Field("confettiButton", &TouchControls::confettiButton)
      .Field("gadgetKey", &TouchControls::gadgetKey)
      .Field("gadgetKeyLabel", &TouchControls::gadgetKeyLabel)
      .Field("confettiKey", &TouchControls::confettiKey)
      .Field("confettiKeyLabel", &TouchControls::confettiKeyLabel)
      .Field("confettiSprite", &TouchControls::confettiSprite)
      .Field("confettiCountLabel", &TouchControls::confettiCountLabel)
      .Field("confettiBuyMarker", &TouchControls::confettiBuyMarker)
      .Field("confettiPressedSprite", &TouchControls::confettiPressedSprite)
      .Field("reloadBlinkSprite", &TouchControls::reloadBlinkSprite);
}

// The three subscriptions are taken back in OnDestroy; the two lists have to stay matched. The
// sprite names set in the scene are kept here, because blinking and pressing replace them later.
void TouchControls::Awake() {
  Instance = this;
  HudItemElement::Changed.Add(this, &TouchControls::Layout);
  SettingsWindow::LayoutSideChanged.Add(this, &TouchControls::OnSideChanged);
  ControlsLayoutWindow::LayoutSaved.Add(this, &TouchControls::OnLayoutChanged);
  SyncGadgetElement();
  reloadSprite = reloadButton->GetComponent<UISprite>();
  if (reloadSprite) reloadSpriteName = reloadSprite->spriteName();
  if (confettiSprite) confettiSpriteName = confettiSprite->spriteName();
  Show(confettiButton, false);
  look.EaseOnLowEnd();
}

void TouchControls::OnDestroy() {
  HudItemElement::Changed.Remove(this, &TouchControls::Layout);
  SettingsWindow::LayoutSideChanged.Remove(this, &TouchControls::OnSideChanged);
  ControlsLayoutWindow::LayoutSaved.Remove(this, &TouchControls::OnLayoutChanged);
  // A newer instance may already have taken the place, and is then left there.
  if (Instance.Get() == this) Instance = nullptr;
}

void TouchControls::OnSideChanged() {
  ApplySide();
  OnLayoutChanged();
}

// The buttons move once the HUD has placed them again: their rectangles are taken a moment later.
void TouchControls::OnLayoutChanged() {
  // While the object is inactive the change is only noted, and OnEnable schedules the layout. When
  // active, the layout is scheduled here after 0.1 s.
  changePending = !isActiveAndEnabled();
  if (!changePending) Invoke(&TouchControls::Layout, kRelayoutSeconds);
}

void TouchControls::OnEnable() {
  if (std::exchange(changePending, false)) Invoke(&TouchControls::Layout, kRelayoutSeconds);
  fireRequested = false;
  // Presses are ignored for the first 0.1 s, so that a tap which brought the controls up does not
  // also fire.
  ignorePresses = true;
  StartCoroutine(Unblock());
}

Routine TouchControls::Unblock() {
  // Real time is used so that the wait ends even when the game clock stands still. The flag falls
  // on the first frame that finds 0.1 s gone.
  const float start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() - start < kUnblockSeconds)
    co_await NextFrame();
  ignorePresses = false;
}

void TouchControls::OnDisable() {
  if (selectorOpen) CloseSelector();
  selectorCloseArmed = false;
  // This has to come before holdActive is cleared, because a running hold gets its OnControlUp
  // through it. The false says that the finger is not on the button, so a confetti purchase
  // waiting for its lift is dropped.
  ReleaseGadget(false);
  gadgetTouchId = -1;
  holdActive = false;
  gadgetPressPending = false;
}

void TouchControls::EnableControls() {
  controlsEnabled = true;
}

void TouchControls::DisableControls() {
  jumpRequested = false;
  fireRequested = false;
  pressureFireRequested = false;
  look.InvokeAction();
  StopReloadBlink();
  controlsEnabled = false;
}

void TouchControls::StartReloadBlink() {
  FireButtonBlinker::blinkRequested = true;
}

void TouchControls::StopReloadBlink() {
  FireButtonBlinker::blinkRequested = false;
}

// Clears the state without ending a hold through the player: unlike OnDisable, it sends no
// OnControlUp.
void TouchControls::ResetAll() {
  jumpRequested = false;
  fireRequested = false;
  pressureFireRequested = false;
  look.Forget();
  gadgetTouchId = -1;
  if (selectorOpen) CloseSelector();
  selectorCloseArmed = false;
  holdActive = false;
  gadgetPressPending = false;
  gadgetPressActive = false;
  // A HoldStart still scheduled would otherwise begin a hold that no finger is there to end.
  CancelInvoke(&TouchControls::HoldStart);
}

Ref<PlayerController> TouchControls::FindPlayer() {
  if (!player) player = PlayerController::Local();
  return player;
}

// The last standing mode alone waits for the match timer, and without a timer its round counts as
// not started. Other modes count as started from the beginning.
bool TouchControls::RoundStarted() {
  return MatchHud::MatchMode() != GameMode::kLastStanding ||
         (MatchTimer::Instance && MatchTimer::Instance->matchRunning);
}

// Outside training the gate is open; in training it opens once the shooting stage is past. Fire by
// pressure, reload, and the showing of the fire, reload and zoom buttons depend on it.
bool TouchControls::IsTrainingGateOpen() const {
  return !TrainingState::get_IsTrainingRunning() || TrainingState::IsPastShootStage();
}

bool TouchControls::IsMounted() const {
  return player && player->mounts->mounted;
}

// ---- Layout ----

// The rectangles follow the widgets, which follow the screen; they are taken again whenever the screen changes.
// The selector runs from the gadget button towards the middle of the screen, on either side; its pictures keep
// reading the right way round.
void TouchControls::ApplySide() {
  if (!gadgetElement) return;
  const float side = ControlOptions::controlsOnRight ? 1 : -1;
  gadgetElement->transform()->set_localScale({side, 1, 1});
  const Ref<GadgetButtonView> view = gadgetElement->get_CachedComponent();
  if (!view) return;
  for (const Ref<Transform>& part : view->mirroredParts) {
    if (!part) continue;
    const Vector3 scale = part->localScale();
    // The part takes the same sign as its mirrored parent, and the two cancel: -1 x -1 = 1. Its
    // own height and depth are kept.
    part->set_localScale({side, scale.y, scale.z});
  }
}

// ApplySide comes first, since both the rectangles and the direction of the slots depend on the
// mirrored scale. The screen size is stored so that Update can tell when to measure again.
void TouchControls::Layout() {
  ApplySide();
  layoutWidth = Screen::width();
  layoutHeight = Screen::height();
  fireRect = ScreenRectOf(fireButton);
  jumpRect = ScreenRectOf(jumpButton);
  reloadRect = ScreenRectOf(reloadButton);
  zoomRect = ScreenRectOf(zoomButton);
  // The confetti button takes the gadget button's place before either is measured; moved later,
  // its rectangle would be that of the old place.
  if (confettiButton && gadgetButton) {
    confettiButton->transform()->SetParent(gadgetButton->transform()->parent(), false);
    confettiButton->transform()->set_localPosition(gadgetButton->transform()->localPosition());
  }
  const bool confetti = MatchHud::OnPeacefulMap() && confettiButton;
  gadgetRect = confetti ? ScreenRectOf(confettiButton) : ScreenRectOf(gadgetButton);
  // The selector's slots run from the gadget button away from the screen's edge, a fifth of a button apart.
  const Ref<GadgetButtonView> view = gadgetElement ? gadgetElement->get_CachedComponent() : nullptr;
  const Ref<UITexture> buttonIcon = view && !view->slotIcons.empty() ? view->slotIcons[0] : nullptr;
  // The first slot is the gadget's icon where there is one, otherwise the whole button. On a
  // confetti map it is the confetti button, so the same press test serves both.
  gadgetSlotRects[0] = buttonIcon && !confetti ? ScreenRectOf(buttonIcon->gameObject()) : gadgetRect;
  const float gap = gadgetSlotRects[0].width * (20.f / 90.f);
  const float side = gadgetElement ? gadgetElement->transform()->localScale().x : 1;
  for (int slot = 1; slot < 3; ++slot) {
    gadgetSlotRects[slot] = gadgetSlotRects[0];
    // With the first slot 90 wide at x 1000 the gap is 20, and side 1 puts the others at 890 and
    // 780. With side -1 and x 100 they stand at 210 and 320.
    gadgetSlotRects[slot].x = gadgetSlotRects[0].x - static_cast<float>(slot) * side * (gadgetSlotRects[0].width + gap);
  }
  // A look may begin anywhere on the two thirds of the screen on the buttons' side.
  look.SetArea(static_cast<float>(layoutWidth), static_cast<float>(layoutHeight));
}

// Only a button that is drawn counts: one stepped back for the keys or hidden leaves the view beneath it open.
bool TouchControls::IsOnButton(Vector2 point) const {
  const auto drawn = [](const Ref<GameObject>& button) {
    const Ref<UIWidget> widget = button ? button->GetComponent<UIWidget>() : nullptr;
    return widget && button->activeInHierarchy() && widget->finalAlpha() >= UIWidget::kFaintAlpha;
  };
  // The gadget place has its own test because two different objects can fill it: the gadget
  // element or the confetti button.
  const std::pair<const Rect*, bool> buttons[] = {{&fireRect, drawn(fireButton)},
                                                  {&jumpRect, drawn(jumpButton)},
                                                  {&reloadRect, drawn(reloadButton)},
                                                  {&zoomRect, drawn(zoomButton)},
                                                  {&gadgetRect, GadgetButtonShown()}};
  return std::ranges::any_of(buttons,
                             [&](const auto& button) { return button.second && button.first->Contains(point); });
}

// ---- Presses ----

void TouchControls::OnPress(bool pressed) {
  FindPlayer();
  // A width of 0 means that nothing has been measured yet, and the press would be tested against
  // empty rectangles.
  if (fireRect.width == 0) Layout();
  if (!controlsEnabled || ignorePresses) return;
  if (!pressed) {
    gadgetPressActive = false;
    return ReleaseAll();
  }
  // The gadget button follows its finger through the touch list, every frame.
  const Vector2 point = UICamera::lastTouchPosition();
  // Update handles the gadget's place, so a press there is left to it. Other presses are left out
  // too while the gadget finger has not yet become a tap or a hold.
  if (gadgetSlotRects[0].Contains(point) || gadgetPressActive) return;
  PressAt(point);
}

void TouchControls::PressAt(Vector2 point) {
  // The four tests are independent: a point inside two overlapping rectangles presses both
  // buttons.
  if (fireRect.Contains(point) && !FiresByPressure()) PressFire();
  if (jumpRect.Contains(point) && !JumpsByPressure()) PressJump();
  if (reloadRect.Contains(point)) PressReload();
  if (zoomRect.Contains(point)) PressZoom();
}

// How hard the finger on the controls presses, 0..1: past the threshold it fires, where the player chose so.
void TouchControls::OnPressure(float pressure) {
  if (!DeviceScreen::get_HasPressureTouch() || !PlayerOptions::get_HardPressFires()) return;
  if (!PlayerController::Local()) return;
  const Ref<ItemPrefab> item = ItemInHand();
  // Worked out anew for each reading, so the request ends when the finger eases off: with a
  // threshold of 0.5, a reading of 0.6 fires and a following 0.4 stops.
  pressureFireRequested = IsTrainingGateOpen() && RoundStarted() && pressureFireAllowed &&
                          !(item && item->excludedFromTally) && pressure > PlayerOptions::get_PressureThreshold();
}

void TouchControls::ReleaseAll() {
  fireRequested = false;
  jumpRequested = false;
  pressureFireRequested = false;
}

bool TouchControls::PressFire() {
  // fireAlpha is the target set by UpdateFading, 0 under an open selector and 1 otherwise, not the
  // alpha on screen. A button still fading back in therefore takes presses already, and stepping
  // back for the keys does not refuse one here.
  if (!controlsEnabled || fireAlpha < 1 || selectorPanelOpen) return false;
  fireRequested = true;
  return true;
}

bool TouchControls::PressJump() {
  if (!controlsEnabled || jumpAlpha < 1) return false;
  // In training a jump is refused until the stage taught is past walking.
  if (EarlyInTraining() && TrainingState::taughtStage <= TrainingStage::Walk) return false;
  jumpRequested = true;
  return true;
}

bool TouchControls::PressReload() {
  // FindPlayer stands before the call below because it fills the player that the call uses. The
  // result tells the caller whether the request went through.
  if (!controlsEnabled || reloadAlpha < 1 || IsMounted() || !FindPlayer() || !IsTrainingGateOpen()) return false;
  player->reload->Request();
  return true;
}

bool TouchControls::PressZoom() {
  if (!controlsEnabled || zoomAlpha < 1 || IsMounted() || !FindPlayer()) return false;
  // UpdateButtons hides the zoom button for items without zoom, while mounted or while carrying; a
  // press on its remembered rectangle must then do nothing.
  if (!zoomButton->activeInHierarchy()) return false;
  const Ref<ItemPrefab> item = ItemInHand();
  if (!item || !item->showsTrainingHint) return false;
  player->scope->Toggle();
  return true;
}

// Starts a press whose meaning is still open. Lifted before holdDelay it is a tap, kept down it
// becomes a hold through HoldStart, and dragged far enough it opens the selector. With the
// selector already open no press starts, so a touch on the first slot merely chooses.
void TouchControls::PressGadget(Vector2 point) {
  if (MatchHud::OnPeacefulMap() && confettiButton) return PressConfetti();
  if (selectorOpen || holdActive || !controlsEnabled || !FindPlayer() || !player->gadgets->IsControlActive()) return;
  gadgetPressPosition = point;
  gadgetPressPending = true;
  gadgetPressActive = true;
  Invoke(&TouchControls::HoldStart, holdDelay);
}

// The finger stayed: the gadget begins, and ends when the finger lifts.
void TouchControls::HoldStart() {
  // Cleared even when the gadget is not ready, which lets other fingers press buttons again. The
  // pending flag stays in that case, so the lift still goes through UseGadgetAtOnce, where
  // readiness is tested once more.
  gadgetPressActive = false;
  const std::shared_ptr<Gadget> gadget = GadgetSlots::get_Selected();
  if (!gadget || !gadget->IsReady() || !player || !player->gadgets->IsControlActive()) return;
  gadgetPressPending = false;
  holdActive = true;
  player->gadgets->OnControlDown();
}

void TouchControls::UseGadgetAtOnce() {
  gadgetPressPending = false;
  gadgetPressActive = false;
  // The hold scheduled by the press is called off, or it would begin after the tap has done its
  // work.
  CancelInvoke(&TouchControls::HoldStart);
  const std::shared_ptr<Gadget> gadget = GadgetSlots::get_Selected();
  if (!gadget || !gadget->IsReady() || !player) return;
  // A tap is a complete down and up in one call, so holdActive stays untouched and no later
  // release is owed.
  player->gadgets->OnControlDown();
  player->gadgets->OnControlUp();
}

// The finger lifted: a tap uses the gadget, the end of a hold ends it.
void TouchControls::ReleaseGadget(bool onButton) {
  if (MatchHud::OnPeacefulMap() && confettiButton) return ReleaseConfetti(onButton);
  // Pending and held exclude each other, because HoldStart clears the one as it sets the other. A
  // pending press can therefore be settled as a tap without looking at the hold.
  if (gadgetPressPending) return UseGadgetAtOnce();
  gadgetPressActive = false;
  // The exchange lets each hold send its OnControlUp once, however often the release is called.
  if (!std::exchange(holdActive, false) || !player) return;
  player->gadgets->OnControlUp();
}

void TouchControls::TrackGadgetFinger(const Touch& touch) {
  const float scale = DeviceScreen::get_ScreenScaleFactor();
  // In floats: the threshold is tuned at run time, and its square must not overflow.
  const float threshold = static_cast<float>(dragThreshold);
  const float reach = threshold * threshold * scale;
  // Squared lengths are compared, which spares a square root. With a single gadget there is
  // nothing to choose, so a drag remains a tap or a hold.
  if (gadgetPressPending && gadgetElement && gadgetElement->HasSeveralGadgets() &&
      (touch.position - gadgetPressPosition).sqrMagnitude() > reach) {
    // A drag away from the button opens the selector instead.
    gadgetPressPending = false;
    CancelInvoke(&TouchControls::HoldStart);
    selectorOpen = true;
    gadgetElement->OpenSelector();
  }
  if (!touch.IsOver()) return;
  // The id is given up before the release, and the next touch on the button can be followed. After
  // a drag into the selector nothing is pending or held, so the release uses no gadget.
  gadgetTouchId = -1;
  ReleaseGadget(gadgetSlotRects[0].Contains(touch.position));
}

// ---- The confetti button of the peaceful maps ----

int TouchControls::ConfettiLeft() const {
  // Confetti is counted and thrown as grenades are, and without a player there is none.
  return player ? player->thrower->get_GrenadesLeft() : 0;
}

// Not while riding, carrying something or looking through a scope.
bool TouchControls::MayThrowConfettiNow() const {
  const Ref<PlayerController> hudPlayer = MatchHud::Instance ? MatchHud::Instance->player : nullptr;
  // Without a player in the HUD nothing stands in the way here; callers test for their own player
  // besides.
  const bool free = !hudPlayer || (!hudPlayer->mounts->mounted && !LocalPlayerFlags::Current().holdsTemporaryWeapon);
  return free && !(hudPlayer && hudPlayer->scope->IsZoomed());
}

bool TouchControls::IsConfettiUsable() const {
  const bool trained = !TrainingState::get_IsTrainingRunning();
  return MayThrowConfettiNow() && LocalPlayerFlags::Current().GadgetsAllowed && player && RoundStarted() &&
         ConfettiLeft() > 0 && !SpawnedObjectHolder::IsActive() && trained;
}

void TouchControls::PressConfetti() {
  if (!controlsEnabled || holdActive || !FindPlayer()) return;
  // With none left the press is merely noted. The purchase waits for the lift in ReleaseConfetti,
  // so a finger that slides off the button buys nothing.
  if (MayThrowConfettiNow() && ConfettiLeft() <= 0) {
    confettiBuyPressed = true;
    return;
  }
  if (!IsConfettiUsable()) return;
  gadgetPressActive = false;
  gadgetPressPending = false;
  holdActive = true;
  player->thrower->Begin(kConfettiTag);
}

void TouchControls::ReleaseConfetti(bool onButton) {
  gadgetPressActive = false;
  // The noted purchase is used up whether or not the finger lifts on the button, and such a press
  // ends without a throw.
  if (std::exchange(confettiBuyPressed, false)) {
    if (onButton && MatchHud::Instance) MatchHud::Instance->itemButtons->BuyItemWithCoins();
    return;
  }
  if (std::exchange(holdActive, false) && player) player->thrower->Finish();
}

// Shown while a throw can begin or none is left, with how many are left or the mark that a tap buys one.
void TouchControls::UpdateConfettiButton() {
  if (!confettiButton) return;
  const int count = ConfettiLeft();
  // holdActive keeps the button on screen through a throw, even if the conditions for beginning
  // one no longer hold. No confetti left also shows it, so that more can be bought.
  Show(confettiButton, MatchHud::OnPeacefulMap() && player && (IsConfettiUsable() || count <= 0 || holdActive));
  if (!confettiButton->activeSelf()) return;
  const bool pressed = holdActive || confettiBuyPressed;
  if (confettiSprite) confettiSprite->set_spriteName(pressed ? confettiPressedSprite : confettiSpriteName);
  Show(confettiBuyMarker, count <= 0);
  if (!confettiCountLabel) return;
  Show(confettiCountLabel->gameObject(), count > 0);
  if (count > 0) confettiCountLabel->set_text(std::to_string(count));
}

// A point on one of the three slots chooses and closes the selector; a point elsewhere returns
// early and leaves both the selector and its closing timer as they were.
void TouchControls::ChooseSlotAt(Vector2 point) {
  if (!gadgetElement) return;
  if (gadgetSlotRects[0].Contains(point)) {
    gadgetElement->KeepCurrent();
  } else if (gadgetSlotRects[1].Contains(point)) {
    gadgetElement->SelectSecond();
  } else if (gadgetSlotRects[2].Contains(point)) {
    gadgetElement->SelectThird();
  } else {
    return;
  }
  CloseSelector();
  selectorCloseArmed = false;
}

void TouchControls::CloseSelector() {
  if (gadgetElement) gadgetElement->CloseSelector();
  selectorOpen = false;
  const Ref<GadgetButtonView> view = gadgetElement ? gadgetElement->get_CachedComponent() : nullptr;
  if (!view) return;
  // The highlights are put out here because UpdateSlotHighlights runs only while the selector is
  // open, and the last one would stay lit.
  for (const Ref<GameObject>& highlight : view->slotHighlights)
    Show(highlight, false);
}

void TouchControls::UpdateSlotHighlights() {
  const Ref<GadgetButtonView> view = gadgetElement ? gadgetElement->get_CachedComponent() : nullptr;
  if (!view) return;
  const Vector2 point = UICamera::lastTouchPosition();
  // Both lengths bound the loop, since the view may hold more or fewer highlights than there are
  // slot rectangles.
  for (size_t slot = 0; slot < view->slotHighlights.size() && slot < gadgetSlotRects.size(); ++slot)
    Show(view->slotHighlights[slot], gadgetSlotRects[slot].Contains(point));
}

// The gadget button is there only while the player may use a gadget.
void TouchControls::SyncGadgetElement() {
  if (!gadgetElement) return;
  const Ref<PlayerController> local = PlayerController::Local();
  Show(gadgetElement->gameObject(), local && PlayerGadgets::CanShowControl());
}

bool TouchControls::GadgetButtonShown() const {
  const bool gadget = gadgetElement && gadgetElement->gameObject()->activeInHierarchy();
  return gadget || (confettiButton && confettiButton->activeInHierarchy());
}

void TouchControls::AddLookDelta(Vector2 pixels) {
  if (controlsEnabled) look.AddLookDelta(pixels);
}

// ---- Every frame ----

void TouchControls::Update() {
  // Measured before the fading, which tests the button rectangles against the selector's panel,
  // and before the touches are read.
  if (layoutWidth != Screen::width() || layoutHeight != Screen::height() || fireRect.width == 0) Layout();
  UpdateFading();
  // Counted in real time from the first lift that chose nothing, so the selector also closes while
  // the game clock stands still.
  if (selectorCloseArmed && Time::realtimeSinceStartup() - kSelectorCloseSeconds >= selectorCloseTime) {
    CloseSelector();
    selectorCloseArmed = false;
  }
  // Brought up to date before the touches, because GadgetButtonShown decides below whether a new
  // touch may take the gadget button.
  SyncGadgetElement();
  FindPlayer();
  Show(blockIndicator, player && player->statuses->isStunned);
  if (selectorOpen) UpdateSlotHighlights();
  UpdateButtons();
  if (!controlsEnabled) {
    // Requests are cleared in each frame with the controls off, so one raised in between does not
    // last; the touches are not read at all.
    ReleaseAll();
    look.InvokeAction();
    return;
  }
  const std::vector<Touch>& touches = Input::touches();
  for (const Touch& touch : touches) {
    // An id of -1 means that no finger is followed. The followed finger takes this branch first,
    // so it cannot begin a second press.
    if (gadgetTouchId != -1 && touch.fingerId == gadgetTouchId) {
      TrackGadgetFinger(touch);
    } else if (touch.phase == TouchPhase::Began && gadgetSlotRects[0].Contains(touch.position) && GadgetButtonShown() &&
               !ignorePresses) {
      gadgetTouchId = touch.fingerId;
      PressGadget(touch.position);
    }
    if (touch.phase == TouchPhase::Began && selectorOpen) {
      const bool wasOpen = selectorOpen;
      ChooseSlotAt(touch.position);
      if (wasOpen && !selectorOpen) selectorCloseArmed = false;
    }
    // This also serves the finger that dragged the selector open: TrackGadgetFinger has just
    // released it, and the place where it lifts chooses a slot.
    if (touch.IsOver() && selectorOpen) {
      ChooseSlotAt(touch.position);
      // Later lifts beside the slots do not start the time again.
      if (selectorOpen && !selectorCloseArmed) {
        selectorCloseArmed = true;
        selectorCloseTime = Time::realtimeSinceStartup();
      }
    }
  }
  // The look comes last, so a finger that took the gadget button in this very frame is already
  // known by its id and does not turn the view.
  look.Follow(
      touches, [&](const Touch& touch) { return touch.fingerId != gadgetTouchId && !IsOnButton(touch.position); },
      gadgetPressActive);
}

// Which buttons the weapon in hand and the moment allow.
void TouchControls::UpdateButtons() {
  UpdateConfettiButton();
  const Ref<ItemPrefab> item = ItemInHand();
  const bool carrying = LocalPlayerFlags::Current().holdsTemporaryWeapon;
  const bool gate = IsTrainingGateOpen() && !carrying;
  Show(jumpButton, !JumpsByPressure() && !(EarlyInTraining() && TrainingState::taughtStage < TrainingStage::PickUp));
  Show(fireButton, !FiresByPressure() && gate && RoundStarted() && !(item && item->excludedFromTally));
  // Unlike jump and fire, reload and zoom need an item in hand, and both are hidden while the
  // player is mounted.
  Show(reloadButton, !IsMounted() && gate && item && !item->isProjectileWeapon && !item->treatedAsGun);
  Show(zoomButton, !IsMounted() && gate && item && item->showsTrainingHint);
  if (!reloadSprite) return;
  // Half-second stretches alternate, the odd ones lit: at 1.7 s, 1.7 / 0.5 gives 3, which shows
  // the blink sprite; at 2.1 s it gives 4, which shows the usual one.
  const bool lit = FireButtonBlinker::blinkRequested && static_cast<int>(Time::time() / kBlinkSeconds) % 2 == 1;
  reloadSprite->set_spriteName(lit ? reloadBlinkSprite : reloadSpriteName);
}

// Buttons step back while the keys and mouse are in use, where the keys do their work, and fade under an open selector.
// They step back at once: a player on the keys never sees them, also in the first frames of a level or under a pause,
// when the clock that a fade follows may stand still. The gadget button stays: it shows the grenade or the gadget that
// the key throws or uses, and the key itself.
void TouchControls::UpdateFading() {
  const bool steppedBack = DesktopMatchInput::TouchControlsStepBack();
  UpdateKeyCaptions(steppedBack);
  const float shown = steppedBack ? kSteppedBackAlpha : 1;
  // Each frame starts from 1, so the buttons come back by themselves when the selector closes.
  // These are targets that the press methods read, not what is on screen.
  fireAlpha = jumpAlpha = reloadAlpha = zoomAlpha = 1;
  const Ref<GadgetButtonView> view = gadgetElement ? gadgetElement->get_CachedComponent() : nullptr;
  if (selectorPanelOpen && view && view->selectorPanel) {
    // Only the buttons that the open selector covers fade.
    const Rect panel = ScreenRectOf(view->selectorPanel);
    const auto covered = [&](const Rect& button) { return button.Overlaps(panel); };
    fireAlpha = covered(fireRect) ? 0 : 1;
    jumpAlpha = covered(jumpRect) ? 0 : 1;
    reloadAlpha = covered(reloadRect) ? 0 : 1;
    zoomAlpha = covered(zoomRect) ? 0 : 1;
  }
  // Alpha moves by 7 a second, so a full fade takes about 0.14 s; a frame of 0.02 s moves it by
  // 0.14.
  const float step = 7 * Time::deltaTime();
  const std::pair<Ref<GameObject>, float> targets[] = {{fireButton, fireAlpha},
                                                       {jumpButton, jumpAlpha},
                                                       {reloadButton, reloadAlpha},
                                                       {zoomButton, zoomAlpha},
                                                       {gadgetButton, 1}};
  for (const auto& [button, target] : targets) {
    const Ref<UIWidget> widget = button ? button->GetComponent<UIWidget>() : nullptr;
    if (!widget) continue;
    // The gadget button is left out of the factor for stepping back, which is how it stays visible
    // on the keys.
    const float wanted = button == gadgetButton ? target : target * shown;
    if (widget->alpha() != wanted)
      widget->set_alpha(steppedBack ? wanted : Mathf::MoveTowards(widget->alpha(), wanted, step));
  }
}

// On the keys the gadget button shows only the chosen gadget, with its key: the next key chooses another, so the
// selector that a finger drags open stays shut.
void TouchControls::UpdateKeyCaptions(bool steppedBack) {
  const Ref<GadgetButtonView> view = gadgetElement ? gadgetElement->get_CachedComponent() : nullptr;
  // The strip that is hidden is the parent of the selector's panel, and it is set at once, without
  // a fade.
  const Ref<Transform> selector = view && view->selectorPanel ? view->selectorPanel->transform()->parent() : nullptr;
  if (const Ref<UIWidget> strip = selector ? selector->GetComponent<UIWidget>() : nullptr) {
    const float wanted = steppedBack ? 0 : 1;
    if (strip->alpha() != wanted) strip->set_alpha(wanted);
  }
  // Read again in every frame, so a newly bound key shows without a signal from the settings.
  const std::string key = KeyBindings::KeyLabel(KeyBindings::Of(KeyBindings::Action::Gadget));
  for (const auto& [caption, label] :
       {std::pair(gadgetKey, gadgetKeyLabel), std::pair(confettiKey, confettiKeyLabel)}) {
    if (!caption) continue;
    if (caption->activeSelf() != steppedBack) caption->SetActive(steppedBack);
    // The text is compared first, so the label is written only when the key has changed.
    if (steppedBack && label && label->text() != key) label->set_text(key);
  }
}

}  // namespace quenzo
