#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace quenzo {

class LobbyAnimatedList;
class UITweener;
class UIWidget;

// One entry of an animated selection list (the armoury's tabs, the connect screen's modes): a button whose choice is
// shown by cross-fading two widgets and growing the entry. It animates on real time, so it runs in a paused menu.
// A tap asks the owning list to select it; the list animates every entry.
class SelectableListEntry : public ScriptBehaviour {
 public:
  static void Describe(Schema<SelectableListEntry>& schema);

  bool get_Interactable() const { return interactable; }
  void set_Interactable(bool value);
  bool get_IsAnimating() const { return animating; }
  void SetPressed(bool down);
  // Started by the owner, on the owner.
  Routine CreateSelectAnimation(bool select, bool instant);
  void ResetView();

  // Sender: this entry.
  Event<Ref<SelectableListEntry>> Clicked;

  // The value that the owner selects by.
  std::string key;
  // The entry is the list's choice; drawn as chosen; the look after a start.
  bool selected = false;
  bool shownSelected = false;
  bool selectedAtStart = false;
  float selectedScale = 1.1f;
  float animationTime = 0.7f;  // Seconds.
  // The list that holds it; the list fills this in when it is left empty.
  Ref<LobbyAnimatedList> owner;

 private:
  void Start() override;
  void OnEnable() override;
  void OnClick() override;
  void OnPress(bool pressed) override;
  void ApplyToggledObjects(bool select);
  void SetLook(float t);

  bool interactable = true;
  Ref<GameObject> disabledMark;
  Ref<UIWidget> frameWidget;
  Ref<UIWidget> glowWidget;
  Ref<UITweener> clickTween;
  // Shown while the entry is chosen, and while it is not.
  std::vector<Ref<GameObject>> toggledObjects;
  std::vector<Ref<GameObject>> invertedObjects;
  bool animating = false;
  Color faint{1, 1, 1, 0.04f};
  Color full{1, 1, 1, 1};
  Color pressed{0.8f, 0.8f, 0.8f, 1};
};

}  // namespace quenzo
