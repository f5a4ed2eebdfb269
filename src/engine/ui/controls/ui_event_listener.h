// Offers an object's pointer messages as events, for code that lives on another object:
//
//   UIEventListener::Get(row)->onClick.Add(this, &Shop::OnRowClicked);
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIEventListener : public ScriptBehaviour {
 public:
  // The object's listener, added if it has none yet.
  static Ref<UIEventListener> Get(Ref<GameObject> object) { return object->GetOrAddComponent<UIEventListener>(); }

  // Each passes the object first.
  Event<Ref<GameObject>> onClick;
  Event<Ref<GameObject>> onDoubleClick;
  Event<Ref<GameObject>, bool> onPress;
  Event<Ref<GameObject>, bool> onHover;
  Event<Ref<GameObject>, bool> onSelect;
  Event<Ref<GameObject>> onDragStart;
  Event<Ref<GameObject>, Vector2> onDrag;
  Event<Ref<GameObject>> onDragEnd;
  Event<Ref<GameObject>, float> onScroll;

 private:
  void Awake() override;
  void OnClick() override { onClick.Raise(gameObject()); }
  void OnDoubleClick() override { onDoubleClick.Raise(gameObject()); }
  void OnPress(bool isDown) override { onPress.Raise(gameObject(), isDown); }
  void OnHover(bool isOver) override { onHover.Raise(gameObject(), isOver); }
  void OnSelect(bool selected) override { onSelect.Raise(gameObject(), selected); }
  void OnDragStart() override { onDragStart.Raise(gameObject()); }
  void OnDrag(Vector2 delta) override { onDrag.Raise(gameObject(), delta); }
  void OnDragEnd() override { onDragEnd.Raise(gameObject()); }
  void OnScroll(float delta) override { onScroll.Raise(gameObject(), delta); }
};

}  // namespace quenzo
