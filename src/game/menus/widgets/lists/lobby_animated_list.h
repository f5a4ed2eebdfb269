#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class SelectableListEntry;
class UILayout;

// A row of tab-like entries laid out by a grid or table. The entry whose key is selected grows and lights up over a
// short animation, the others shrink back; while they change size the layout is repositioned every frame. Callers
// register one handler for each entry, by index, which runs when that entry is tapped.
class LobbyAnimatedList : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbyAnimatedList>& schema);

  using SelectionHandler = std::function<void(Ref<SelectableListEntry> entry)>;
  // Handler i belongs to entry i.
  std::vector<SelectionHandler>& get_SelectionHandlers() { return selectionHandlers; }
  const std::vector<Ref<SelectableListEntry>>& get_Entries() const { return entries; }
  // Selects the entries whose key is the id; the flag makes the chosen one's change instant.
  void Refresh(const std::string& id, bool instant);
  const std::string& get_SelectedId() const { return selectedId; }
  // Sets the chosen key without animating, as an entry chosen at start does.
  void set_SelectedId(const std::string& id) { selectedId = id; }
  // Repositions the layout now.
  void RepositionLayout();

  float selectedScale = 1.1f;
  float animationDuration = 0.7f;  // Seconds, of real time.

 private:
  void Awake() override;
  void Start() override;
  Routine ShowRoutine();

  std::vector<Ref<SelectableListEntry>> entries;
  Ref<UILayout> layout;
  std::string selectedId;
  std::vector<SelectionHandler> selectionHandlers;
};

}  // namespace quenzo
