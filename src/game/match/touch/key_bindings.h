#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace quenzo {

// What each key and mouse button does in a match. The player may give any action another key in the settings; each
// choice is kept in the preferences, and a key taken for one action is taken from the action that had it.
class KeyBindings {
 public:
  enum class Action {
    Fire,
    Zoom,
    Forward,
    Back,
    Left,
    Right,
    Jump,
    Reload,
    Weapon1,
    Weapon2,
    Weapon3,
    Weapon4,
    Weapon5,
    Weapon6,
    Gadget,
    NextGadget,
    ScoreTable,
    Refill,
    Chat,
  };
  static constexpr int kActionCount = static_cast<int>(Action::Chat) + 1;

  static std::span<const Action> All();
  static KeyCode DefaultOf(Action action);
  static KeyCode Of(Action action);
  // Gives the action this key; whichever action had it takes this action's old key in exchange.
  static void Set(Action action, KeyCode key);
  static void ResetAll();
  // Whether a key can be bound at all: Escape stays the way back, and the Windows keys and the like are not known.
  static bool IsBindable(KeyCode key);
  // The keys and buttons that a player may press for a binding, in the order a search for the pressed one walks.
  static std::span<const KeyCode> BindableKeys();

  // Whether any action has this key.
  static bool IsBound(KeyCode key);
  // The chat's key was pressed in this frame, or Enter where no action has it.
  static bool ChatPressed();

  // Held, pressed in this frame, released in this frame: of keys and mouse buttons alike.
  static bool Held(Action action);
  static bool Pressed(Action action);
  static bool Released(Action action);

  // The preference under which an action's key is kept, and the action's name there.
  static std::string PrefKey(Action action);
  static std::string_view NameOf(Action action);
  // The term of the action's caption in the settings.
  static std::string TermOf(Action action);
  // How the key is written for a player: "W", "Space", "Left button", "F5".
  static std::string KeyLabel(KeyCode key);

  // The stored keys are read again, at start and in tests.
  static void Reload();
};

}  // namespace quenzo
