#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ItemListCell;
class UILabel;

// The lock on a card of the armoury's grid, over what the player cannot have yet: a character skin below its league
// or the special skin not yet earned, a weapon skin whose league is not reached, a hat of a league above the
// player's; with the league points that open it. A component beside `ItemListCell` on the card.
class ItemCardLock : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemCardLock>& schema);

  // Takes the lock off, until the next Refresh.
  void Hide();
  // Puts the lock on the card's item if it is locked.
  void Refresh();
  void RefreshSkinLock();
  void RefreshWeaponSkinLock();
  void RefreshLeagueLock();
  // Whether the points that open the card's item are to be read on it.
  bool IsLockLabelShown() const;

  // The special skin, until the player has earned it.
  static bool IsSpecialSkinLocked(const std::string& tag);
  // A weapon skin of a league that the player has not reached.
  static bool IsWeaponSkinLeagueLocked(const std::string& tag);

 private:
  void ShowLock(int league);

  Ref<ItemListCell> cell;
  Ref<GameObject> lockBackground;
  Ref<GameObject> lockIcon;
  // The league points that open it.
  std::vector<Ref<UILabel>> pointsLabels;
};

}  // namespace quenzo
