/*
 * Handles taps on one list entry and draws its chosen and plain looks. A tap on an unchosen entry
 * goes to the owning list's Refresh, which sets the selection flags on all entries and starts
 * CreateSelectAnimation for each; the handler registered for this entry's index runs after that.
 * `selected` is the current choice, `shownSelected` tells whether there is a chosen look to shrink
 * from, and `animating` keeps two animations of one entry from overlapping.
 */
#include "game/menus/widgets/lists/selectable_list_entry.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_widget.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(SelectableListEntry);

void SelectableListEntry::Describe(Schema<SelectableListEntry>& schema) {
  schema.Field("interactable", &SelectableListEntry::interactable)
      .Field("disabledMark", &SelectableListEntry::disabledMark)
      .Required("frameWidget", &SelectableListEntry::frameWidget)
      .Required("glowWidget", &SelectableListEntry::glowWidget)
      .Field("clickTween", &SelectableListEntry::clickTween)
      .Field("owner", &SelectableListEntry::owner)
      .Field("selectedAtStart", &SelectableListEntry::selectedAtStart)
      .Field("selectedScale", &SelectableListEntry::selectedScale)
      .Field("animationTime", &SelectableListEntry::animationTime)
      .Field("key", &SelectableListEntry::key)
      .Field("toggledObjects", &SelectableListEntry::toggledObjects)
      .Field("invertedObjects", &SelectableListEntry::invertedObjects)
      .Method("OnClick", &SelectableListEntry::OnClick);
}

void SelectableListEntry::set_Interactable(bool value) {
  interactable = value;
  if (disabledMark) disabledMark->SetActive(!value);
}

void SelectableListEntry::Start() {
  ResetView();
}

void SelectableListEntry::OnEnable() {
  ResetView();
}

// Runs on Start and on every enable, and draws the state held in selectedAtStart without
// animation. `animating` is cleared because a coroutine cut short would leave it set; OnClick
// would then ignore taps, and CreateSelectAnimation would wait without end.
void SelectableListEntry::ResetView() {
  animating = false;
  if (selectedAtStart) {
    if (owner) owner->set_SelectedId(key);
    selected = true;
    shownSelected = true;
  } else {
    selected = false;
  }
  faint = {1, 1, 1, 0.04f};
  full = {1, 1, 1, 1};
  pressed = {0.8f, 0.8f, 0.8f, 1};
  SetLook(selected ? 0 : 1);
  if (owner) owner->RepositionLayout();
  ApplyToggledObjects(selected);
}

// t runs from the chosen look (0) to the plain one (1).
void SelectableListEntry::SetLook(float t) {
  if (frameWidget) frameWidget->set_color(Color::Lerp(faint, full, t));
  if (glowWidget) glowWidget->set_color(Color::Lerp(full, faint, t));
  // With a selectedScale of 1.1, t = 0 gives 1.1, t = 0.5 gives 1.05 and t = 1 gives 1.
  const float scale = Mathf::Lerp(selectedScale, 1, t);
  transform()->set_localScale({scale, scale, scale});
}

void SelectableListEntry::ApplyToggledObjects(bool select) {
  for (const Ref<GameObject>& shown : toggledObjects) {
    if (shown && shown->activeSelf() != select) shown->SetActive(select);
  }
  for (const Ref<GameObject>& hidden : invertedObjects) {
    if (hidden && hidden->activeSelf() == select) hidden->SetActive(!select);
  }
}

void SelectableListEntry::OnClick() {
  if (!interactable) return;
  // Raised for every tap on an interactable entry, even one already chosen, still animating or
  // without an owner. The steps below are for a new choice only.
  Clicked.Raise(this);
  if (selected || animating || !owner) return;
  ClickSound::Play();
  // Comes before the handler, so the handler finds the selection flags already updated.
  owner->Refresh(key, false);
  if (clickTween) {
    clickTween->ResetToBeginning();
    clickTween->PlayForward();
  }
  // The handlers are callers' code; a standard exception from one is logged here and does not
  // spread into the click handling.
  try {
    const std::vector<Ref<SelectableListEntry>>& entries = owner->get_Entries();
    const auto found = std::ranges::find(entries, Ref<SelectableListEntry>(this));
    if (found == entries.end()) return;
    const size_t index = static_cast<size_t>(found - entries.begin());
    std::vector<LobbyAnimatedList::SelectionHandler>& handlers = owner->get_SelectionHandlers();
    // There may be fewer handlers than entries: with two handlers, the entry at index 2 has none
    // and the tap merely selects it.
    if (index < handlers.size() && handlers[index]) handlers[index](this);
  } catch (const std::exception& error) {
    Log::Error("The list entry's action failed: {}", error.what());
  }
}

void SelectableListEntry::OnPress(bool down) {
  SetPressed(down);
}

void SelectableListEntry::SetPressed(bool down) {
  // A chosen entry is left alone, as its frame is faded almost out and either colour here would
  // bring it back.
  if (!interactable || selected || !frameWidget) return;
  frameWidget->set_color(down ? pressed : full);
}

Routine SelectableListEntry::CreateSelectAnimation(bool select, bool instant) {
  // The coroutine runs on the owner, so this entry can be destroyed during a wait. The reference
  // is therefore tested after waiting, before the entry is used again.
  const Ref<SelectableListEntry> self = this;
  while (self && self->animating)
    co_await NextFrame();
  // The choice may have changed again while this waited for the earlier animation; a request that
  // no longer matches `selected` is dropped, and the newer one does the work.
  if (!self || self->selected != select) co_return;
  self->ApplyToggledObjects(select);
  if (select) {
    if (instant) {
      self->SetLook(0);
      self->animating = false;
      co_return;
    }
    self->animating = true;
    float remaining = self->animationTime;
    while (remaining > 0) {
      if (!self) co_return;
      // Another entry was chosen while this one was growing. Clearing `animating` releases the
      // shrink animation that waits at the top of this method.
      if (!self->selected) {
        self->animating = false;
        co_return;
      }
      remaining -= Time::unscaledDeltaTime();
      // t falls from 1 to 0 as the entry grows: with 0.7 seconds in total, t is 0.5 after 0.35
      // seconds.
      self->SetLook(self->animationTime > 0 ? remaining / self->animationTime : 0);
      co_await NextFrame();
    }
    if (self) self->animating = false;
    co_return;
  }
  // Only an entry that was shown as chosen shrinks gradually; the others take the plain look at
  // once, so a Refresh does not animate the whole row.
  if (self->shownSelected) {
    self->animating = true;
    float elapsed = 0;
    while (self && elapsed < self->animationTime) {
      elapsed += Time::unscaledDeltaTime();
      self->SetLook(elapsed / self->animationTime);
      co_await NextFrame();
    }
    if (!self) co_return;
    self->shownSelected = false;
    self->animating = false;
    co_return;
  }
  self->SetLook(1);
  co_await NextFrame();
}

}  // namespace quenzo
