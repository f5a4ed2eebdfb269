#include "game/match/touch/desktop_match_input.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/player_options.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/widgets/ammo_refill_button.h"
#include "game/localization/localizer.h"
#include "game/match/hud/chat_button.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/pickup_notice.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/touch/key_bindings.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {

QUENZO_REGISTER(DesktopMatchInput);

namespace {

constexpr char kGadgetChosenTerm[] = "hud.gadget.chosen";
constexpr char kHeldBackTerm[] = "hud.campaign.heldBack";
constexpr char kHeldBackUntilTerm[] = "hud.campaign.heldBackUntil";

bool ControlsLive() {
  const Ref<TouchControls>& controls = TouchControls::Instance;
  const bool paused = PauseToggle::instance && PauseToggle::instance->get_IsPaused();
  return controls && controls->controlsEnabled && controls->isActiveAndEnabled() && !paused;
}

// The first finger on a touch screen also stands in for the left button; the touch controls take fingers themselves.
bool FingerDown() {
  return std::ranges::any_of(Input::touches(), [](const Touch& touch) { return !touch.isMouse; });
}

}  // namespace

void DesktopMatchInput::Describe(Schema<DesktopMatchInput>&) {}

Vector2 DesktopMatchInput::MovementKeys() {
  if (!ControlsLive()) return Vector2::zero;
  using Action = KeyBindings::Action;
  const auto axis = [](Action less, KeyCode lessArrow, Action more, KeyCode moreArrow) {
    const bool down = KeyBindings::Held(less) || Input::GetKey(lessArrow);
    const bool up = KeyBindings::Held(more) || Input::GetKey(moreArrow);
    return static_cast<float>(up) - static_cast<float>(down);
  };
  const Vector2 keys(axis(Action::Left, KeyCode::LeftArrow, Action::Right, KeyCode::RightArrow),
                     axis(Action::Back, KeyCode::DownArrow, Action::Forward, KeyCode::UpArrow));
  return Vector2::ClampMagnitude(keys, 1);
}

bool DesktopMatchInput::WaitsForClick() {
  return keyboardAndMouse && !Cursor::IsCaptured() && !FingerDown() && ControlsLive();
}

void DesktopMatchInput::SetKeyboardAndMouseInUse(bool inUse) {
  if (std::exchange(keyboardAndMouse, inUse) != inUse) UILabel::Retranslate();
}

void DesktopMatchInput::Capture() {
  SetKeyboardAndMouseInUse(true);
  Cursor::lockState = CursorLockMode::Locked;
  Cursor::visible = false;
}

void DesktopMatchInput::Release() {
  Cursor::lockState = CursorLockMode::None;
  Cursor::visible = true;
}

void DesktopMatchInput::OnDisable() {
  LetGo();
  if (Cursor::IsCaptured() && !chatKeepsMouse) Release();
}

void DesktopMatchInput::Update() {
  if (FingerDown()) SetKeyboardAndMouseInUse(false);
  if (!ControlsLive()) {
    LetGo();
    if (Cursor::IsCaptured() && !ChatKeepsMouse()) Release();
    return;
  }
  chatKeepsMouse = false;
  if (FingerDown()) {
    // A finger's swipe is a look of the touch controls, not of the mouse as well.
  } else if (Cursor::IsCaptured()) {
    if (!std::exchange(heldBackSaid, true)) SayWhatTheCampaignHoldsBack();
    ReadMouse();
  } else {
    CaptureOnClick();
  }
  ReadKeys();
}

// Only a click on the open view, not on a button, takes the mouse.
void DesktopMatchInput::CaptureOnClick() {
  if (!Input::GetMouseButtonDown(0)) return;
  const Vector3 mouse = Input::mousePosition();
  const Vector2 point(mouse.x, mouse.y);
  const UIHit hit = UICamera::Raycast(point);
  const Ref<TouchControls>& controls = TouchControls::Instance;
  if (hit.object != controls->gameObject() || controls->IsOnButton(point)) return;
  controls->ReleaseAll();
  Capture();
}

// The fire and zoom actions may sit on keys as well as buttons, so they are read with the keys, only while the mouse
// looks.
void DesktopMatchInput::ReadMouse() {
  TouchControls& controls = *TouchControls::Instance;
  controls.AddLookDelta(Input::mouseDelta());
  if (KeyBindings::Pressed(KeyBindings::Action::Fire)) mouseFiring = controls.PressFire();
  if (KeyBindings::Released(KeyBindings::Action::Fire) && std::exchange(mouseFiring, false))
    controls.fireRequested = false;
  if (KeyBindings::Pressed(KeyBindings::Action::Zoom)) controls.PressZoom();
  // A notch of the wheel towards the player takes the next weapon along the slot row, away from him the one before,
  // as shooters on a desktop have it.
  if (const float notches = Input::mouseScrollDelta().y; notches != 0) SwitchWeaponBy(notches < 0 ? 1 : -1);
}

void DesktopMatchInput::SwitchWeaponBy(int step) {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items || !MatchHud::Instance) return;
  const int count = static_cast<int>(items->weaponSlots.size());
  if (count < 2) return;
  const int next = ((items->currentWeaponIndex + step) % count + count) % count;
  MatchHud::Instance->weaponSlots->SelectWeaponByIndex(next);
}

void DesktopMatchInput::ReadKeys() {
  using Action = KeyBindings::Action;
  TouchControls& controls = *TouchControls::Instance;
  if (KeyBindings::Pressed(Action::Jump)) keyJumping = controls.PressJump();
  if (KeyBindings::Released(Action::Jump) && std::exchange(keyJumping, false)) controls.jumpRequested = false;
  if (KeyBindings::Pressed(Action::Reload)) controls.PressReload();
  if (KeyBindings::Pressed(Action::Gadget)) {
    controls.PressGadget();
    gadgetKeyHeld = true;
  }
  if (KeyBindings::Released(Action::Gadget) && std::exchange(gadgetKeyHeld, false)) controls.ReleaseGadget();
  // The selector's choice of the next gadget. The gadget button is out of sight under the keys, so a line under the
  // crosshair names the gadget that the gadget key now uses.
  if (KeyBindings::Pressed(Action::NextGadget) && controls.get_GadgetElement()) {
    controls.get_GadgetElement()->SelectSecond();
    if (const std::shared_ptr<Gadget> chosen = GadgetSlots::get_Selected())
      PickupNotice::Say(kGadgetChosenTerm, Localizer::Get(chosen->get_Info().NameTerm));
  }
  for (int category = 1; category <= HudWeaponSlots::kSlotCount; ++category) {
    const auto action = static_cast<Action>(static_cast<int>(Action::Weapon1) + category - 1);
    if (!KeyBindings::Pressed(action) || !MatchHud::Instance) continue;
    if (!SayWhyHeldBack(category)) MatchHud::Instance->weaponSlots->SelectWeaponByCategory(category);
  }
  if (KeyBindings::Pressed(Action::Refill)) AmmoRefillButton::PressByKey();
  // The score table shows while its key is held, and the match goes on under it with the mouse kept; the HUD's table
  // button opens the table until it is closed.
  if (KeyBindings::Pressed(Action::ScoreTable)) PeekTable(true);
  if (tableHeld && !KeyBindings::Held(Action::ScoreTable)) PeekTable(false);
  if (KeyBindings::ChatPressed() && MatchHud::IsMultiplayer() && PlayerOptions::get_ChatShown()) OpenChat();
}

// A weapon that the player carries online may wait in the campaign until it is found there, as the rules of the
// campaign have it: the key of its kind, and the level's first look, say so and name the level whose boss leaves it.
bool DesktopMatchInput::SayWhyHeldBack(int category) {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items) return false;
  const bool carried = std::ranges::any_of(items->weaponSlots, [category](const ItemManager::Entry& slot) {
    return slot && slot->get_Item() && slot->get_Item()->weaponCategory == category;
  });
  if (carried) return false;
  const std::string held = LoadoutTexts::HeldBackFromCampaign(category);
  if (held.empty()) return false;
  std::string level;
  for (const auto& [scene, reward] : LevelItemTable::tagByScene()) {
    if (reward == held) level = Localizer::Get("campaign.level." + scene);
  }
  const ItemRecord* record = ItemRegistry::GetByPrefabName(held);
  const std::string name = record ? Localizer::Get("weapon." + record->Tag) : held;
  PickupNotice::Say(level.empty() ? kHeldBackTerm : kHeldBackUntilTerm, name, level);
  return true;
}

void DesktopMatchInput::SayWhatTheCampaignHoldsBack() {
  for (int category = 1; category <= HudWeaponSlots::kSlotCount; ++category) {
    if (SayWhyHeldBack(category)) return;
  }
}

void DesktopMatchInput::PeekTable(bool shown) {
  tableHeld = shown;
  if (const Ref<PlayerController> player = PlayerController::Local(); player && player->menus->scoreTable)
    player->menus->scoreTable->PeekScoreTable(shown);
}

// The chat opened by its key keeps a captured mouse for the game: once the line is sent or the chat closed, the player
// looks and fires again without a click on the view.
void DesktopMatchInput::OpenChat() {
  LetGo();
  chatKeepsMouse = Cursor::IsCaptured();
  ChatButton::OnClicked();
  if (!ChatWindow::instance) chatKeepsMouse = false;
}

bool DesktopMatchInput::ChatKeepsMouse() {
  return chatKeepsMouse && ChatWindow::instance;
}

void DesktopMatchInput::LetGo() {
  const Ref<TouchControls>& controls = TouchControls::Instance;
  if (controls && std::exchange(mouseFiring, false)) controls->fireRequested = false;
  if (controls && std::exchange(keyJumping, false)) controls->jumpRequested = false;
  if (controls && std::exchange(gadgetKeyHeld, false)) controls->ReleaseGadget();
  if (tableHeld) PeekTable(false);
}

}  // namespace quenzo
