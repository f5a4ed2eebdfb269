// Lets content bind calls to an object's pointer messages, without the looks and sound of a button.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UIEventTrigger : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIEventTrigger>& schema);

  // The trigger one of whose lists is running.
  static inline Ref<UIEventTrigger> current;

  EventDelegateList onClick;
  EventDelegateList onDoubleClick;
  EventDelegateList onPress;
  EventDelegateList onRelease;
  EventDelegateList onHoverOver;
  EventDelegateList onHoverOut;
  EventDelegateList onSelect;
  EventDelegateList onDeselect;
  EventDelegateList onDragStart;
  EventDelegateList onDrag;
  EventDelegateList onDragEnd;

 private:
  void Awake() override;
  void OnClick() override { Run(onClick); }
  void OnDoubleClick() override { Run(onDoubleClick); }
  void OnPress(bool isDown) override { Run(isDown ? onPress : onRelease); }
  void OnHover(bool isOver) override { Run(isOver ? onHoverOver : onHoverOut); }
  void OnSelect(bool selected) override { Run(selected ? onSelect : onDeselect); }
  void OnDragStart() override { Run(onDragStart); }
  void OnDrag(Vector2) override { Run(onDrag); }
  void OnDragEnd() override { Run(onDragEnd); }

  void Run(EventDelegateList& handlers);
};

}  // namespace quenzo
