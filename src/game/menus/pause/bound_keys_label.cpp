/*
 * Writes the keys now bound to a row's actions into the label on the same object, frame by frame.
 * Update hands its row name to TextOf, which picks the actions and a separator, and Joined turns
 * them into key names through KeyBindings. An empty text means that the label stays as it is.
 */
#include "game/menus/pause/bound_keys_label.h"

#include <array>
#include <vector>

#include "engine/ui/ui_label.h"
#include "game/match/touch/key_bindings.h"

namespace quenzo {

QUENZO_REGISTER(BoundKeysLabel);

namespace {

using Action = KeyBindings::Action;

// The separator goes only between names, so for a single action it does not matter.
std::string Joined(const std::vector<Action>& actions, std::string_view separator) {
  std::string text;
  for (const Action action : actions) {
    if (!text.empty()) text += separator;
    text += KeyBindings::KeyLabel(KeyBindings::Of(action));
  }
  return text;
}

// "1 - 6" while the six weapons have six keys in a row, else each of them.
std::string WeaponKeys() {
  const std::vector<Action> weapons = {Action::Weapon1, Action::Weapon2, Action::Weapon3,
                                       Action::Weapon4, Action::Weapon5, Action::Weapon6};
  bool inARow = true;
  for (size_t i = 1; i < weapons.size(); ++i) {
    // Compares key codes: if the first weapon has code 49, the fourth must have 52. One key out of
    // place is enough to list all six.
    inARow &= static_cast<int>(KeyBindings::Of(weapons[i])) ==
              static_cast<int>(KeyBindings::Of(weapons[0])) + static_cast<int>(i);
  }
  if (inARow) return Joined({Action::Weapon1, Action::Weapon6}, " - ");
  return Joined(weapons, " ");
}

}  // namespace

void BoundKeysLabel::Describe(Schema<BoundKeysLabel>& schema) {
  schema.Required("row", &BoundKeysLabel::row);
}

std::string BoundKeysLabel::TextOf(std::string_view row) {
  if (row == "walk") return Joined({Action::Forward, Action::Left, Action::Back, Action::Right}, " ");
  if (row == "fire") return Joined({Action::Fire}, "");
  if (row == "zoom") return Joined({Action::Zoom}, "");
  if (row == "jump") return Joined({Action::Jump}, "");
  if (row == "reload") return Joined({Action::Reload}, "");
  if (row == "weapons") return WeaponKeys();
  if (row == "gadget") return Joined({Action::Gadget, Action::NextGadget}, " / ");
  if (row == "refill") return Joined({Action::Refill}, "");
  if (row == "table") return Joined({Action::ScoreTable}, "");
  if (row == "chat") {
    std::string keys = Joined({Action::Chat}, "");
    // Return is named as a second chat key only while it is not bound.
    if (!KeyBindings::IsBound(KeyCode::Return)) keys += " / " + KeyBindings::KeyLabel(KeyCode::Return);
    return keys;
  }
  return "";
}

// Followed while it shows, as the game options may open over the pause menu and change a key.
void BoundKeysLabel::Update() {
  const std::string text = TextOf(row);
  const Ref<UILabel> label = GetComponent<UILabel>();
  // Written only on a change, so the label is not set anew in each frame.
  if (label && !text.empty() && label->text() != text) label->set_text(text);
}

}  // namespace quenzo
