/*
 * Keeps a row of entries in step with one chosen key and keeps the layout fitted while they change
 * size. Refresh marks every entry, then starts one animation coroutine per entry and a further one
 * that repositions the layout. The coroutines run on the list, not on the entries. An entry can
 * also report itself as chosen through set_SelectedId when its view is reset.
 */
#include "game/menus/widgets/lists/lobby_animated_list.h"

#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_layout.h"
#include "game/menus/widgets/lists/selectable_list_entry.h"

namespace quenzo {

QUENZO_REGISTER(LobbyAnimatedList);

void LobbyAnimatedList::Describe(Schema<LobbyAnimatedList>& schema) {
  schema.Field("entries", &LobbyAnimatedList::entries)
      .Field("selectedScale", &LobbyAnimatedList::selectedScale)
      .Field("animationDuration", &LobbyAnimatedList::animationDuration)
      .Required("layout", &LobbyAnimatedList::layout);
}

void LobbyAnimatedList::Awake() {
  for (const Ref<SelectableListEntry>& entry : entries) {
    // An owner assigned beforehand is kept.
    if (entry && !entry->owner) entry->owner = this;
  }
}

void LobbyAnimatedList::Start() {
  RepositionLayout();
  for (const Ref<SelectableListEntry>& entry : entries) {
    if (!entry) continue;
    // The list's scale and duration replace whatever the entries had of their own.
    entry->selectedScale = selectedScale;
    entry->animationTime = animationDuration;
  }
}

void LobbyAnimatedList::RepositionLayout() {
  if (layout) layout->Reposition();
}

void LobbyAnimatedList::Refresh(const std::string& id, bool instant) {
  for (const Ref<SelectableListEntry>& entry : entries) {
    if (!entry) continue;
    entry->selected = entry->key == id;
    entry->selectedAtStart = entry->key == id;
  }
  // An inactive object cannot run coroutines. The choice is already stored in selectedAtStart, so
  // the entry's ResetView draws it and reports its key here once it is enabled.
  if (!gameObject()->activeInHierarchy()) return;
  for (const Ref<SelectableListEntry>& entry : entries) {
    if (!entry) continue;
    if (entry->key == id) {
      entry->selected = true;
      entry->shownSelected = true;
      // Only the chosen entry can change instantly; the others get false whatever the caller asked
      // for.
      StartCoroutine(entry->CreateSelectAnimation(true, instant));
      selectedId = id;
    } else {
      entry->selected = false;
      StartCoroutine(entry->CreateSelectAnimation(false, false));
    }
  }
  StartCoroutine(&LobbyAnimatedList::ShowRoutine);
}

Routine LobbyAnimatedList::ShowRoutine() {
  float timer = animationDuration;
  while (timer > 0) {
    timer -= Time::unscaledDeltaTime();
    RepositionLayout();
    co_await NextFrame();
  }
  if (selectedId.empty()) co_return;
  Ref<SelectableListEntry> chosen;
  for (const Ref<SelectableListEntry>& entry : entries) {
    if (entry && entry->key == selectedId) {
      chosen = entry;
      break;
    }
  }
  // The chosen entry may have started late, after waiting for an earlier animation to end, so it
  // can outlast the timer above. Repositioning after the wait lets the layout take in the last
  // change of size.
  while (chosen && chosen->get_IsAnimating()) {
    co_await NextFrame();
    RepositionLayout();
  }
}

}  // namespace quenzo
