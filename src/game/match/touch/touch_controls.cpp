#include "game/match/touch/touch_controls.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/touch/screen_rect.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(TouchControls);

namespace {

constexpr float kUnblockSeconds = 0.1f;
constexpr float kBlinkSeconds = 0.5f;

bool EarlyInTraining() {
  return !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == 0;
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

Ref<ItemPrefab> ItemInHand() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->currentItemPrefab : nullptr;
}

}  // namespace

void TouchControls::Describe(Schema<TouchControls>& schema) {
  schema.Required("fireButton", &TouchControls::fireButton)
      .Required("jumpButton", &TouchControls::jumpButton)
      .Required("reloadButton", &TouchControls::reloadButton)
      .Required("zoomButton", &TouchControls::zoomButton)
      .Field("gadgetButton", &TouchControls::gadgetButton)
      .Field("blockIndicator", &TouchControls::blockIndicator)
      .Field("reloadBlinkSprite", &TouchControls::reloadBlinkSprite);
}

void TouchControls::Awake() {
  Instance = this;
  reloadSprite = reloadButton->GetComponent<UISprite>();
  if (reloadSprite) reloadSpriteName = reloadSprite->spriteName();
}

void TouchControls::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void TouchControls::OnEnable() {
  fireRequested = false;
  ignorePresses = true;
  StartCoroutine(Unblock());
}

Routine TouchControls::Unblock() {
  const float start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() - start < kUnblockSeconds)
    co_await NextFrame();
  ignorePresses = false;
}

void TouchControls::OnDisable() {
  ReleaseGadget();
  gadgetTouchId = -1;
}

void TouchControls::InvokeAction() {
  lookInput.Reset();
}

void TouchControls::EnableControls() {
  controlsEnabled = true;
}

void TouchControls::DisableControls() {
  jumpRequested = false;
  fireRequested = false;
  pressureFireRequested = false;
  InvokeAction();
  ClearPressedFlag();
  controlsEnabled = false;
}

void TouchControls::SetPressedFlag() {
  reloadBlinking = true;
}

void TouchControls::ClearPressedFlag() {
  reloadBlinking = false;
}

void TouchControls::ResetAll() {
  jumpRequested = false;
  fireRequested = false;
  pressureFireRequested = false;
  lookTouchId = -1;
  ReleaseGadget();
  gadgetTouchId = -1;
}

Vector2 TouchControls::ConsumeLookDelta() {
  return lookInput.Consume();
}

void TouchControls::ApplyLook(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, Vector2 delta,
                              float sensitivity) {
  lookInput.Apply(yaw, pitch, invertPitch, delta.x, delta.y, sensitivity);
}

Ref<PlayerController> TouchControls::FindPlayer() {
  if (!player && ItemManager::sharedManager) player = ItemManager::sharedManager->myPlayerController;
  return player;
}

bool TouchControls::IsTrainingGateOpen() const {
  return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > 0 ||
         TrainingState::IsStageCounterOver4();
}

bool TouchControls::IsMounted() const {
  return player && player->isMounted;
}

// ---- Layout ----

// The rectangles follow the widgets, which follow the screen; they are taken again whenever the screen changes.
void TouchControls::Layout() {
  layoutWidth = Screen::width();
  layoutHeight = Screen::height();
  fireRect = ScreenRectOf(fireButton);
  jumpRect = ScreenRectOf(jumpButton);
  reloadRect = ScreenRectOf(reloadButton);
  zoomRect = ScreenRectOf(zoomButton);
  gadgetRect = ScreenRectOf(gadgetButton);
  // A look may begin anywhere on the right-hand two thirds, away from the stick.
  const float width = static_cast<float>(layoutWidth);
  lookArea = Rect(width / 3, 0, width * 2 / 3, static_cast<float>(layoutHeight));
}

bool TouchControls::IsOnButton(Vector2 point) const {
  for (const Rect* rect : {&fireRect, &jumpRect, &reloadRect, &zoomRect, &gadgetRect}) {
    if (rect->Contains(point)) return true;
  }
  return false;
}

// ---- Presses ----

void TouchControls::OnPress(bool pressed) {
  FindPlayer();
  if (fireRect.width == 0) Layout();
  if (!controlsEnabled || ignorePresses) return;
  if (!pressed) {
    // Only the last finger up lets go of everything that no other finger still holds.
    const UITouch* touch = UICamera::currentTouch();
    if (touch && gadgetTouchId == touch->id) {
      gadgetTouchId = -1;
      ReleaseGadget();
    }
    return ReleaseAll();
  }
  const Vector2 point = UICamera::lastTouchPosition();
  if (gadgetRect.Contains(point)) {
    if (const UITouch* touch = UICamera::currentTouch()) gadgetTouchId = touch->id;
    return PressGadget();
  }
  PressAt(point);
}

void TouchControls::PressAt(Vector2 point) {
  if (fireRect.Contains(point)) PressFire();
  if (jumpRect.Contains(point)) PressJump();
  if (reloadRect.Contains(point)) PressReload();
  if (zoomRect.Contains(point)) PressZoom();
}

void TouchControls::ReleaseAll() {
  fireRequested = false;
  jumpRequested = false;
  pressureFireRequested = false;
}

bool TouchControls::PressFire() {
  if (!controlsEnabled || fireAlpha < 1 || selectorPanelOpen) return false;
  fireRequested = true;
  return true;
}

bool TouchControls::PressJump() {
  if (!controlsEnabled || jumpAlpha < 1) return false;
  if (EarlyInTraining() && TrainingState::stageCounter <= 2) return false;
  jumpRequested = true;
  return true;
}

bool TouchControls::PressReload() {
  if (!controlsEnabled || reloadAlpha < 1 || IsMounted() || !FindPlayer() || !IsTrainingGateOpen()) return false;
  player->StartReload();
  return true;
}

bool TouchControls::PressZoom() {
  if (!controlsEnabled || zoomAlpha < 1 || IsMounted() || !FindPlayer()) return false;
  if (!zoomButton->activeInHierarchy()) return false;
  const Ref<ItemPrefab> item = ItemInHand();
  if (!item || !item->showsTrainingHint) return false;
  player->ToggleZoom();
  return true;
}

void TouchControls::PressGadget() {
  if (!controlsEnabled || gadgetHeld || !FindPlayer() || !player->IsOptionalControlActive()) return;
  gadgetHeld = true;
  player->OnOptionalControlDown();
}

void TouchControls::ReleaseGadget() {
  if (!std::exchange(gadgetHeld, false) || !player) return;
  player->OnOptionalControlUp();
}

void TouchControls::AddLookDelta(Vector2 pixels) {
  if (controlsEnabled) lookInput.Process(pixels.x, pixels.y);
}

// ---- Every frame ----

void TouchControls::Update() {
  if (layoutWidth != Screen::width() || layoutHeight != Screen::height() || fireRect.width == 0) Layout();
  FindPlayer();
  Show(blockIndicator, player && player->isStunned);
  UpdateButtons();
  UpdateFading();
  if (!controlsEnabled) {
    ReleaseAll();
    lookInput.Reset();
    return;
  }
  const std::vector<Touch>& touches = Input::touches();
  if (touches.empty()) {
    lookTouchId = -1;
    lookStarted = false;
    lastLookPosition = Vector2::zero;
    return;
  }
  if (lookTouchId == -1) {
    for (const Touch& touch : touches) {
      const bool free = touch.fingerId != gadgetTouchId && !IsOnButton(touch.position);
      if (touch.phase == TouchPhase::Began && lookArea.Contains(touch.position) && free) lookTouchId = touch.fingerId;
    }
  }
  for (const Touch& touch : touches) {
    if (touch.fingerId == lookTouchId) TrackLook(touch);
  }
}

// The first movement of a look finger is swallowed, so that landing does not turn the view.
void TouchControls::TrackLook(const Touch& touch) {
  if (touch.IsOver()) {
    lookTouchId = -1;
    lookStarted = false;
    lastLookPosition = Vector2::zero;
    return;
  }
  if (lastLookPosition == Vector2::zero) lastLookPosition = touch.position;
  const Vector2 delta = touch.position - lastLookPosition;
  lastLookPosition = touch.position;
  if (!lookStarted) {
    lookStarted = delta.sqrMagnitude() > 0;
    if (lookStarted) lookInput.set_ClampNext(true);
    return;
  }
  lookInput.Process(delta.x, delta.y);
}

// Which buttons the weapon in hand and the moment allow.
void TouchControls::UpdateButtons() {
  const Ref<ItemPrefab> item = ItemInHand();
  const bool carrying = GlobalDefinitions::WeaponStateFlag;
  const bool gate = IsTrainingGateOpen() && !carrying;
  Show(jumpButton, !(EarlyInTraining() && TrainingState::stageCounter < 3));
  Show(fireButton, gate && !(item && item->excludedFromTally));
  Show(reloadButton, !IsMounted() && gate && item && !item->isProjectileWeapon && !item->treatedAsGun);
  Show(zoomButton, !IsMounted() && gate && item && item->showsTrainingHint);
  if (!reloadSprite) return;
  const bool lit = reloadBlinking && static_cast<int>(Time::time() / kBlinkSeconds) % 2 == 1;
  reloadSprite->set_spriteName(lit ? reloadBlinkSprite : reloadSpriteName);
}

// Buttons step back while the mouse is captured, where the keys do their work, and fade under an open selector.
void TouchControls::UpdateFading() {
  const bool captured = Cursor::IsCaptured();
  const float shown = captured ? kSteppedBackAlpha : 1;
  fireAlpha = jumpAlpha = reloadAlpha = zoomAlpha = selectorPanelOpen ? 0 : 1;
  for (const Ref<GameObject>& button : {fireButton, jumpButton, reloadButton, zoomButton, gadgetButton}) {
    if (!button) continue;
    if (const Ref<UIWidget> widget = button->GetComponent<UIWidget>()) {
      widget->set_alpha(selectorPanelOpen && button != gadgetButton ? 0 : shown);
    }
  }
}

}  // namespace quenzo
