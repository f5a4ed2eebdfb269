#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

class UICenterOnChild;
class UIGrid;

// The loadout as a strip of icons to swipe through; the one in the middle is the weapon in hand.
class WeaponCarousel : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponCarousel>& schema);

  void Rebuild();
  // Brings the present entry back if the strip drifts off it in the next half second.
  void RecentreLater();

 private:
  void Start() override;
  void OnEnable() override;
  void OnCentered(Ref<GameObject> entry);
  void ResizeTo(int count);
  void CenterOnSlot(int slot);
  Routine Recentre();

  Ref<UIGrid> grid;
  Ref<UICenterOnChild> centerer;
  bool busy = false;
};

}  // namespace quenzo
