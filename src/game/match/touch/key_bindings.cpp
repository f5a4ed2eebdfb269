/*
 * Maps each action to a key, from a table of defaults and the player's own choices in the
 * preferences. Of fills an action's cache slot on first request, and the polling methods go
 * through it, so a stored name is parsed once and not at every poll, until Reload empties the
 * cache. Set and ResetAll change bindings through Store, which updates cache and preferences
 * together, and save once at the end.
 */
#include "game/match/touch/key_bindings.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/enum_names.h"
#include "engine/device/player_prefs.h"
#include "engine/input/input.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

using Action = KeyBindings::Action;

constexpr char kPrefPrefix[] = "keys.";

// The table's rows are looked up by the action's number, so they must stand in the order of the
// enum, whose values must run from 0 without gaps.
struct ActionInfo {
  Action action;
  std::string_view name;
  KeyCode key;
};

// The defaults are those that the README's table of controls lists.
constexpr std::array<ActionInfo, KeyBindings::kActionCount> kActions = {{
    {Action::Fire, "fire", KeyCode::Mouse0},
    {Action::Zoom, "zoom", KeyCode::Mouse1},
    {Action::Forward, "forward", KeyCode::W},
    {Action::Back, "back", KeyCode::S},
    {Action::Left, "left", KeyCode::A},
    {Action::Right, "right", KeyCode::D},
    {Action::Jump, "jump", KeyCode::Space},
    {Action::Reload, "reload", KeyCode::R},
    {Action::Weapon1, "weapon1", KeyCode::Alpha1},
    {Action::Weapon2, "weapon2", KeyCode::Alpha2},
    {Action::Weapon3, "weapon3", KeyCode::Alpha3},
    {Action::Weapon4, "weapon4", KeyCode::Alpha4},
    {Action::Weapon5, "weapon5", KeyCode::Alpha5},
    {Action::Weapon6, "weapon6", KeyCode::Alpha6},
    {Action::Gadget, "gadget", KeyCode::G},
    {Action::NextGadget, "nextGadget", KeyCode::Q},
    {Action::ScoreTable, "scoreTable", KeyCode::Tab},
    {Action::Refill, "refill", KeyCode::B},
    {Action::Chat, "chat", KeyCode::T},
}};

constexpr std::array kAllActions = [] {
  std::array<Action, KeyBindings::kActionCount> all{};
  for (size_t i = 0; i < all.size(); ++i)
    all[i] = kActions[i].action;
  return all;
}();

constexpr auto kBindableKeys = [] {
  // The size adds up the groups in the order they are filled: 3 mouse buttons, 26 letters, 10
  // digits, 12 function keys, then lists of 8, 6 and 13, which makes 78. A key added to a list
  // needs its number raised as well. One key too many fails to compile, as this runs in a constant
  // expression, but a size too large would leave zero-valued keys at the end.
  std::array<KeyCode, 3 + 26 + 10 + 12 + 8 + 6 + 13> keys{};
  size_t n = 0;
  for (KeyCode key : {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2})
    keys[n++] = key;
  for (int c = static_cast<int>(KeyCode::A); c <= static_cast<int>(KeyCode::Z); ++c)
    keys[n++] = static_cast<KeyCode>(c);
  for (int c = static_cast<int>(KeyCode::Alpha0); c <= static_cast<int>(KeyCode::Alpha9); ++c)
    keys[n++] = static_cast<KeyCode>(c);
  for (int c = static_cast<int>(KeyCode::F1); c <= static_cast<int>(KeyCode::F12); ++c)
    keys[n++] = static_cast<KeyCode>(c);
  for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Insert,
                      KeyCode::Home, KeyCode::End, KeyCode::PageUp})
    keys[n++] = key;
  for (KeyCode key : {KeyCode::PageDown, KeyCode::RightShift, KeyCode::LeftShift, KeyCode::RightControl,
                      KeyCode::LeftControl, KeyCode::RightAlt})
    keys[n++] = key;
  for (KeyCode key : {KeyCode::LeftAlt, KeyCode::Space, KeyCode::Tab, KeyCode::Return, KeyCode::Backspace,
                      KeyCode::Delete, KeyCode::Comma, KeyCode::Period, KeyCode::Slash, KeyCode::Semicolon,
                      KeyCode::Quote, KeyCode::Minus, KeyCode::Equals})
    keys[n++] = key;
  return keys;
}();

// An empty slot means that the action's key has not been read from the preferences yet.
std::array<std::optional<KeyCode>, KeyBindings::kActionCount>& Cache() {
  static std::array<std::optional<KeyCode>, KeyBindings::kActionCount> cache;
  return cache;
}

int IndexOf(Action action) {
  return static_cast<int>(action);
}

bool IsMouseButton(KeyCode key) {
  return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

// Relies on the mouse buttons having consecutive codes, so Mouse1 gives 1. The result has meaning
// only where IsMouseButton is true.
int ButtonOf(KeyCode key) {
  return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
}

// A default is stored as the absence of an entry, so a changed default reaches the players who had
// not chosen another key. The caller must save the preferences afterwards.
void Store(Action action, KeyCode key) {
  Cache()[IndexOf(action)] = key;
  if (key == KeyBindings::DefaultOf(action)) {
    PlayerPrefs::DeleteKey(KeyBindings::PrefKey(action));
  } else {
    PlayerPrefs::SetString(KeyBindings::PrefKey(action), EnumName(key));
  }
}

}  // namespace

std::span<const Action> KeyBindings::All() {
  return kAllActions;
}

std::span<const KeyCode> KeyBindings::BindableKeys() {
  return kBindableKeys;
}

KeyCode KeyBindings::DefaultOf(Action action) {
  return kActions[IndexOf(action)].key;
}

std::string_view KeyBindings::NameOf(Action action) {
  return kActions[IndexOf(action)].name;
}

std::string KeyBindings::PrefKey(Action action) {
  return std::string(kPrefPrefix) + std::string(NameOf(action));
}

std::string KeyBindings::TermOf(Action action) {
  return "keys.action." + std::string(NameOf(action));
}

bool KeyBindings::IsBindable(KeyCode key) {
  return std::ranges::find(kBindableKeys, key) != kBindableKeys.end();
}

KeyCode KeyBindings::Of(Action action) {
  // Held by reference, so that the assignment below fills the cache itself.
  std::optional<KeyCode>& cached = Cache()[IndexOf(action)];
  if (!cached) {
    const std::string stored = PlayerPrefs::GetString(PrefKey(action));
    const std::optional<KeyCode> parsed = stored.empty() ? std::nullopt : TryParseEnum<KeyCode>(stored);
    // A stored key that is unknown, or no longer allowed, gives the default back.
    cached = parsed && IsBindable(*parsed) ? *parsed : DefaultOf(action);
  }
  return *cached;
}

// A key that another action holds is swapped, so neither action is left without one. With the
// defaults, setting Jump to R gives Space to Reload. A key that cannot be bound, or is already
// this action's own, changes nothing.
void KeyBindings::Set(Action action, KeyCode key) {
  if (!IsBindable(key)) return;
  const KeyCode old = Of(action);
  if (old == key) return;
  for (Action other : All()) {
    if (other != action && Of(other) == key) Store(other, old);
  }
  Store(action, key);
  PlayerPrefs::Save();
}

// Storing each default removes that action's entry from the preferences.
void KeyBindings::ResetAll() {
  for (Action action : All())
    Store(action, DefaultOf(action));
  PlayerPrefs::Save();
}

// Only forgets the cached keys; each is read again when next asked for.
void KeyBindings::Reload() {
  Cache().fill(std::nullopt);
}

bool KeyBindings::IsBound(KeyCode key) {
  return std::ranges::any_of(All(), [key](Action action) { return Of(action) == key; });
}

// Return opens the chat beside the chosen key, unless an action is bound to it; then it serves
// that action alone.
bool KeyBindings::ChatPressed() {
  return Pressed(Action::Chat) || (Input::GetKeyDown(KeyCode::Return) && !IsBound(KeyCode::Return));
}

// Mouse buttons are polled by button number and other keys by key code, so each of these three
// methods picks the call by the kind of key.
bool KeyBindings::Held(Action action) {
  const KeyCode key = Of(action);
  return IsMouseButton(key) ? Input::GetMouseButton(ButtonOf(key)) : Input::GetKey(key);
}

bool KeyBindings::Pressed(Action action) {
  const KeyCode key = Of(action);
  return IsMouseButton(key) ? Input::GetMouseButtonDown(ButtonOf(key)) : Input::GetKeyDown(key);
}

bool KeyBindings::Released(Action action) {
  const KeyCode key = Of(action);
  return IsMouseButton(key) ? Input::GetMouseButtonUp(ButtonOf(key)) : Input::GetKeyUp(key);
}

std::string KeyBindings::KeyLabel(KeyCode key) {
  const int code = static_cast<int>(key);
  // Letter codes are those of the small letters, so G, 103, becomes 103 - 97 + 65 = 71, the
  // capital. A digit's code is already its character.
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return std::string(1, static_cast<char>(code));
  const std::string term = "keys.key." + EnumName(key);
  // Falls back to the enum's name where the texts have no term for the key.
  return Localizer::HasTerm(term) ? Localizer::Get(term) : EnumName(key);
}

}  // namespace quenzo
