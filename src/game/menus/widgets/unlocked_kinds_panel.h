#pragma once

#include <set>
#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/widgets/unlock_kinds.h"

namespace quenzo {

class UIGrid;
class UnlockedKindsPanel;

// One selectable entry of the unlocked-kinds panel: a look for selected and one for not.
class UnlockKindEntry : public ScriptBehaviour {
 public:
  static void Describe(Schema<UnlockKindEntry>& schema);

  UnlockKind get_Kind() const { return kind; }
  void Select();
  void Deselect();

 private:
  void Awake() override;
  void OnClick() override;

  UnlockKind kind = UnlockKind::None;
  Ref<GameObject> selectedLook;
  Ref<GameObject> selectedRow;
  Ref<GameObject> unselectedLook;
  Ref<UnlockedKindsPanel> owner;
};

// Lists the unlocked kinds as entries in a grid, the first of them selected; rebuilt whenever one is unlocked.
class UnlockedKindsPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<UnlockedKindsPanel>& schema);

  void Select(UnlockKind kind);
  void Reposition();
  UnlockKind get_SelectedKind() const { return selectedKind; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUnlocksChanged();
  Routine Rebuild();

  std::set<UnlockKind> unlockedSet;
  std::vector<Ref<UnlockKindEntry>> entries;
  Ref<GameObject> gridObject;
  Ref<UIGrid> grid;
  UnlockKind selectedKind = UnlockKind::None;
};

}  // namespace quenzo
