#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// A card of a lobby carousel of items. The chosen card grows and the others shrink, on real time; the chosen card's
// model turns under a finger and swings back three seconds after the last drag. A tap on another card tells the owner.
class ItemCard : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemCard>& schema);

  static constexpr float selectedScale = 1.34f;
  static constexpr float idleScale = 0.8f;

  void SetSelected(bool isSelected, bool immediate);
  bool get_Selected() const { return selected; }

  // Filled and read by the owning screen.
  std::string itemTag;
  Ref<Object> payload;
  std::string caption;
  int value = 0;

  Event<Ref<ItemCard>, Ref<Object>> Clicked;

 private:
  void Awake() override { cachedTransform = transform(); }
  void Update() override;
  void OnClick() override;
  void OnDrag(Vector2 delta) override;
  void ReturnToRest();

  Ref<Transform> cachedTransform;
  bool selected = false;
  Ref<Transform> model;
  Vector3 restEuler;
  float sinceDrag = 1000;  // Unscaled seconds since the last drag.
  float lastRealtime = 0;
};

}  // namespace quenzo
