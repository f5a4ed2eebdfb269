// On the parent of a scroll view's entries: after each drag, the entry nearest the middle slides into the centre.
#pragma once

#include <functional>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIScrollView;

class UICenterOnChild : public ScriptBehaviour {
 public:
  static void Describe(Schema<UICenterOnChild>& schema);

  Ref<GameObject> centeredObject() const { return centered; }
  // Centres the entry nearest to where the momentum would have carried the content.
  void Recenter();
  void CenterOn(Ref<Transform> target);

  // A flick past either end goes to the other.
  bool loopAround = false;
  float springStrength = 8;
  // Screen pixels beyond which a short flick turns to the neighbouring entry; 0 switches that off.
  float nextPageThreshold = 0;
  // When the spring has arrived.
  Event<> onFinished;
  // When an entry is chosen, before it has arrived.
  Event<Ref<GameObject>> onCenter;

 protected:
  void Start() override;

 private:
  bool FindScrollView();
  void OnDragFinished();
  Vector3 PanelCenter() const;
  std::vector<Ref<Transform>> Entries() const;
  int FlickStep() const;
  bool TurnByWheel(float notches);

  Ref<UIScrollView> scrollView;
  Ref<GameObject> centered;
};

}  // namespace quenzo
