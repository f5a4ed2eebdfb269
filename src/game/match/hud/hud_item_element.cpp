/*
 * Keeps a list of the active gadgets with the selected one first, and paints their timers on the
 * button each frame. Start restores the stored category, rebuilds the slots and calls Refresh;
 * choosing another gadget changes the selected slot and calls Refresh again, so slot 0 is the
 * current gadget. The hint runs beside this as a small state machine driven by time in UpdateHint
 * and by OpenSelector and CloseSelector. The selection and the hint flag are kept in memory and
 * written to Storage on pause and on destruction.
 */
#include "game/match/hud/hud_item_element.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/build_edition.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/registry/item_registry.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/menus/armoury/worn_items.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(HudItemElement);

namespace {

// Null when the category has no active gadget. The shared pointer keeps the gadget alive while the
// caller works with it.
std::shared_ptr<Gadget> GadgetOf(GadgetCategory category) {
  const auto& active = GadgetSlots::get_Active();
  const auto found = active.find(category);
  return found == active.end() ? nullptr : found->second;
}

Ref<Texture2D> PictureOf(const CatalogueRecord& record, GadgetCategory slot) {
  return ItemRegistry::LoadPrefab(record.Tag, static_cast<int>(slot), std::nullopt, true);
}

// Faults in a frame's work are reported in test builds only; a player's match goes on regardless.
template <class Work>
void Guarded(const char* what, Work work) {
  // Work done before an exception stays done and the rest is skipped for that call. Only
  // exceptions derived from std::exception are caught.
  try {
    work();
  } catch (const std::exception& error) {
    if (BuildEdition::get_IsTestBuild()) Log::Warning("The gadget button could not {}: {}", what, error.what());
  }
}

}  // namespace

void HudItemElement::Describe(Schema<HudItemElement>& schema) {
  schema.Field("dragHint", &HudItemElement::dragHint)
      .Field("liftHint", &HudItemElement::liftHint)
      .Method("KeepCurrent", &HudItemElement::KeepCurrent)
      .Method("SelectSecond", &HudItemElement::SelectSecond)
      .Method("SelectThird", &HudItemElement::SelectThird);
}

// Null both when the slot's tag has no catalogue entry and when the entry holds no record.
Ref<Texture2D> HudItemElement::SlotPicture(GadgetCategory slot) {
  const auto record = UpgradeCatalogue::get_RecordByTag().find(UpgradeCatalogue::GetSlotTag(slot));
  if (record == UpgradeCatalogue::get_RecordByTag().end() || !record->second) return nullptr;
  return PictureOf(*record->second, slot);
}

Ref<GadgetButtonView> HudItemElement::get_CachedComponent() {
  // Looked up once and kept. UpdateFills and FlashWhenReady use view directly, so this must have
  // returned a component before they run.
  if (!view) view = GetComponent<GadgetButtonView>();
  return view;
}

void HudItemElement::Start() {
  const int stored = Storage::GetInt(kSelectedCategoryKey);
  // A stored 0 is taken as no choice yet and becomes Throwing.
  UpgradeCatalogue::set_SelectedSlot(stored == 0 ? GadgetCategory::Throwing : static_cast<GadgetCategory>(stored));
  // Must come before Refresh, which builds its list from the active slots.
  GadgetSlots::Rebuild();
  Refresh();
  WornItems::UpgradeSlotChanged.Add(this, &HudItemElement::OnSlotChanged);
  Guarded("start its hint", [&] {
    CommonUtils::SetActiveIfChanged(dragHint, false);
    CommonUtils::SetActiveIfChanged(liftHint, false);
    hintSeen = Storage::GetInt(kHintSeenKey) == 1;
    // With a single gadget there is nothing to switch to, so the state stays None and UpdateHint
    // does nothing.
    if (!hintSeen && GadgetSlots::get_Active().size() > 1) {
      hintState = Hint::Waiting;
      hintStartTime = Time::time();
    }
  });
}

void HudItemElement::OnSlotChanged(std::string, std::string, int) {
  // The arguments are not needed, as the whole list is built again.
  Refresh();
}

// The selected gadget first, the others in the order of their categories.
void HudItemElement::Refresh() {
  gadgets.clear();
  for (const GadgetCategory category : {GadgetCategory::Throwing, GadgetCategory::Tools, GadgetCategory::Support}) {
    const std::shared_ptr<Gadget> gadget = GadgetOf(category);
    if (!gadget) continue;
    const CatalogueRecord& record = gadget->get_Info();
    // The entry stores the record's address without owning it, so the list must be rebuilt
    // whenever the equipped gadgets change.
    gadgets.push_back({PictureOf(record, category), &record});
  }
  const GadgetCategory selected = UpgradeCatalogue::get_SelectedSlot();
  std::ranges::stable_sort(gadgets, [selected](const GadgetHudEntry& a, const GadgetHudEntry& b) {
    const bool aFirst = a.record->Category == selected;
    const bool bFirst = b.record->Category == selected;
    if (aFirst != bFirst) return aFirst;
    // The selected entry must not sort before itself, or the comparison would break the strict
    // ordering that the sort requires.
    if (aFirst) return false;
    return a.record->Category < b.record->Category;
  });
  const Ref<GadgetButtonView> panel = get_CachedComponent();
  // The list is already rebuilt here, so HasSeveralGadgets and Select work even without a panel.
  if (gadgets.empty() || !panel) return;
  for (size_t slot = 0; slot < gadgets.size() && slot < panel->slotIcons.size(); ++slot) {
    if (panel->slotIcons[slot]) panel->slotIcons[slot]->set_mainTexture(gadgets[slot].prefab);
  }
  if (gadgets.size() < 2) return;
  for (const Ref<GameObject>& object : panel->shownWithThreeGadgets)
    CommonUtils::SetActiveIfChanged(object, gadgets.size() > 2);
}

void HudItemElement::OpenSelector() {
  // Opening the selector before or during the drag hint counts as having learnt it, and the lift
  // hint takes over until CloseSelector. In other states only the pressed look changes.
  if (hintState == Hint::Waiting || hintState == Hint::DragShown) {
    hintState = Hint::SelectorOpened;
    hintSeen = true;
    CommonUtils::SetActiveIfChanged(dragHint, false);
    CommonUtils::SetActiveIfChanged(liftHint, true);
  }
  if (get_CachedComponent()) view->SetPressed(true);
}

void HudItemElement::CloseSelector() {
  if (hintState == Hint::SelectorOpened) {
    hintState = Hint::Finished;
    hintSeen = true;
    CommonUtils::SetActiveIfChanged(dragHint, false);
    CommonUtils::SetActiveIfChanged(liftHint, false);
  }
  if (get_CachedComponent()) view->SetPressed(false);
}

// The slot is a place in the displayed order, not a category. From Tools, Throwing, Support, slot
// 1 selects Throwing, which Refresh then moves to the front. A slot beyond the list is ignored,
// such as the third with two gadgets.
void HudItemElement::Select(size_t slot) {
  if (gadgets.size() <= slot) return;
  UpgradeCatalogue::set_SelectedSlot(gadgets[slot].record->Category);
  Refresh();
}

void HudItemElement::Update() {
  UpdateHint();
  Guarded("show its gadgets", [&] {
    const Ref<GadgetButtonView> panel = get_CachedComponent();
    if (!gadgets.empty() && panel) {
      const GadgetCategory first = gadgets[0].record->Category;
      UpdateFills(0);
      const std::shared_ptr<Gadget> gadget = GadgetOf(first);
      const bool ready = gadget && gadget->IsReady();
      // A newly chosen gadget that is ready already does not flash.
      if (lastCategory != -1 && lastCategory != static_cast<int>(first)) wasReady = ready;
      FlashWhenReady(ready);
      // Stored after the flash test; stored before it, a change from charging to ready would never
      // be seen. It starts true, so a gadget that is ready in the first frame does not flash.
      wasReady = ready;
      lastCategory = static_cast<int>(first);
      // The other gadgets only get their fills; the ready flash belongs to the selected one.
      for (size_t slot = 1; slot < gadgets.size() && slot < 3; ++slot)
        UpdateFills(slot);
    }
    // Leaves only the guarded work, not Update itself.
    if (!panel) return;
    const Ref<PlayerController> player = PlayerController::Local();
    // The sign and the hints teach a finger's drag; on the keys the next key chooses.
    CommonUtils::SetActiveIfChanged(panel->switchHint, HasSeveralGadgets() && player &&
                                                           player->gadgets->IsControlActive() &&
                                                           !DesktopMatchInput::TouchControlsStepBack());
  });
}

void HudItemElement::UpdateHint() {
  const float now = Time::time();
  if (hintState == Hint::DragShown) {
    // Both limits count from hintStartTime: with a start at 10 seconds the drag hint may appear
    // from 13 and goes at 28, which is 10 + 3 + 15. Once the selector has been opened no time
    // limit applies, and the lift hint waits for CloseSelector.
    if (now - kHintSeconds - kHintDelay >= hintStartTime) {
      hintState = Hint::Finished;
      CommonUtils::SetActiveIfChanged(dragHint, false);
      CommonUtils::SetActiveIfChanged(liftHint, false);
    }
  } else if (hintState == Hint::Waiting && now - kHintDelay >= hintStartTime &&
             !DesktopMatchInput::TouchControlsStepBack()) {
    hintState = Hint::DragShown;
    // Being shown is enough to count as seen, even if the player never opens the selector.
    hintSeen = true;
    CommonUtils::SetActiveIfChanged(dragHint, true);
    CommonUtils::SetActiveIfChanged(liftHint, false);
  }
}

// The first fill runs down with the effect, the second with the recharge.
void HudItemElement::UpdateFills(size_t slot) {
  // The list may be older than the active slots, so a gadget that has gone since the last Refresh
  // leaves its fills as they were.
  const std::shared_ptr<Gadget> gadget = GadgetOf(gadgets.at(slot).record->Category);
  if (!gadget) return;
  if (slot < view->effectFills.size() && view->effectFills[slot])
    view->effectFills[slot]->set_fillAmount(gadget->EffectFraction());
  if (slot < view->rechargeFills.size() && view->rechargeFills[slot])
    view->rechargeFills[slot]->set_fillAmount(gadget->RechargeFraction());
}

void HudItemElement::FlashWhenReady(bool ready) {
  // Plays only on the change from not ready to ready, not in every frame that the gadget is ready.
  if (!ready || wasReady || !view->readyTween) return;
  view->readyTween->ResetToBeginning();
  view->readyTween->PlayForward();
  // The sound option silences only the sound; the tween has already started.
  if (!SoundOptions::SoundEnabled) return;
  if (const Ref<AudioSource> sound = view->readyTween->GetComponent<AudioSource>()) sound->Play();
}

void HudItemElement::OnApplicationPause(bool paused) {
  // Saving happens on the way into the pause, because a paused application may be ended without
  // OnDestroy being called.
  if (!paused) return;
  SaveSelection();
  SaveHintSeen();
}

void HudItemElement::OnDestroy() {
  SaveSelection();
  WornItems::UpgradeSlotChanged.Remove(this, &HudItemElement::OnSlotChanged);
  SaveHintSeen();
}

void HudItemElement::SaveSelection() const {
  const int selected = static_cast<int>(UpgradeCatalogue::get_SelectedSlot());
  // Written only when the value differs, so a pause without a new choice leaves Storage alone.
  if (Storage::GetInt(kSelectedCategoryKey) != selected) Storage::SetInt(kSelectedCategoryKey, selected);
}

void HudItemElement::SaveHintSeen() const {
  // Start treats a stored 1 as taught, so the hint does not begin again in later matches.
  if (hintSeen && Storage::GetInt(kHintSeenKey) == 0) Storage::SetInt(kHintSeenKey, 1);
}

}  // namespace quenzo
