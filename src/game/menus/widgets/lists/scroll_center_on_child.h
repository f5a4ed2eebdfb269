#pragma once

#include "engine/ui/layout/ui_center_on_child.h"

namespace quenzo {

// The menus' carousels (items, skins, maps, modes): on the parent of the entries, it slides the entry nearest the
// middle into the centre after every drag. Other screens read which entry is chosen, or jump to one.
class ScrollCenterOnChild : public UICenterOnChild {
 public:
  static void Describe(Schema<ScrollCenterOnChild>& schema);

  Ref<GameObject> get_CenteredObject() const { return centeredObject(); }
  // The flick threshold is a distance, never negative.
  void OnValidate() { nextPageThreshold = std::abs(nextPageThreshold); }

 protected:
  void Awake() override { OnValidate(); }
};

// On an entry of a carousel: a tap centres it.
class CenterOnClick : public ScriptBehaviour {
 public:
  static void Describe(Schema<CenterOnClick>& schema);

 private:
  void Start() override;
  void OnClick() override;

  Ref<ScrollCenterOnChild> center;
};

}  // namespace quenzo
