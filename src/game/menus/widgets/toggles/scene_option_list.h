#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class IndexChangedArgs;
class ToggleRadioGroup;
class UIPanel;

// The campaign's difficulty, chosen in a row of toggles and kept in the preferences. Its grid scrolls by pages.
class SceneOptionList : public ScriptBehaviour {
 public:
  static void Describe(Schema<SceneOptionList>& schema);

  // The page that the content stands at: 0 for the first, counting columns of `cellWidth` from its local x.
  static int PageOffset(float contentX, float cellWidth, int columns);
  void GetPageOffset();
  int get_Page() const { return page; }

 private:
  void OnEnable() override { StartCoroutine(&SceneOptionList::StartRoutine); }
  Routine StartRoutine();
  void OnOptionChanged(Ref<ToggleRadioGroup> sender, IndexChangedArgs args);

  Ref<ToggleRadioGroup> radioGroup;
  Ref<UIPanel> panel;
  Ref<Transform> gridParent;
  Ref<Transform> content;
  Ref<GameObject> visibilityObject;
  int columnCount = 0;
  float cellWidth = 200;
  int page = 0;
  bool subscribed = false;
};

}  // namespace quenzo
