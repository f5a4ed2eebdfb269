/*
 * Keeps a queue of hints and shows the one at its front through a single HintOverlayView. Show and
 * the startup routine add entries, ShowFirstQueued applies the front one's effects and hands it to
 * the view, and CloseCurrent undoes them, drops it and moves on to the next. While `current` is
 * set it is also the front of the queue, and the code relies on that when it closes a hint.
 */
#include "game/scene/hints/hint_overlay.h"

#include <algorithm>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/util/common_utils.h"
#include "game/scene/hints/hint_overlay_view.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr float kStartupDelay = 0.5f;

// Relies on `targetButton` being set already. A button with a blink sprite name swaps only that
// button's sprite; otherwise the colours of the target's widgets are noted, to be restored after
// each green phase.
void FindWhatBlinks(HintEntry& entry) {
  entry.blinkWidgets.clear();
  entry.blinkSprite =
      entry.targetButton && !entry.blinkSpriteName.empty() ? entry.targetButton->sprite() : Ref<UISprite>();
  if (entry.blinkSprite) {
    entry.savedSpriteName = entry.blinkSprite->spriteName();
    return;
  }
  for (const Ref<UIWidget>& widget : entry.target->GetComponentsInChildren<UIWidget>()) {
    entry.blinkWidgets.emplace_back(widget, widget->color());
  }
}

}  // namespace

QUENZO_REGISTER(HintOverlay);

void HintOverlay::Describe(Schema<HintOverlay>& schema) {
  schema.Method("CloseCurrent", &HintOverlay::CloseCurrent)
      .Method("ScheduleStartupHints", &HintOverlay::ScheduleStartupHints)
      .Method("SuspendView", &HintOverlay::SuspendView)
      .Method("ResumeView", &HintOverlay::ResumeView)
      .Required("view", &HintOverlay::view)
      .Field("entries", &HintOverlay::entries);
}

Ref<HintOverlay> HintOverlay::get_Instance() {
  // Overlays join at the back as they awake, so when the newest is destroyed the one before it
  // takes over.
  return instances.empty() ? nullptr : instances.back();
}

void HintOverlay::RegisterSelf() {
  instances.emplace_back(this);
}

void HintOverlay::UnregisterSelf() {
  std::erase(instances, Ref<HintOverlay>(this));
}

void HintOverlay::Show(std::string_view hint, float delay) {
  for (const std::shared_ptr<HintEntry>& entry : entries) {
    // The hint on screen stays in the queue until it closes, so asking for it again changes
    // nothing.
    if (entry->name != hint || std::ranges::count(queue, entry) > 0) continue;
    queue.push_back(entry);
    if (delay == 0) {
      // Does nothing while another hint is showing; the new one then waits for CloseCurrent to
      // reach it.
      ShowFirstQueued();
    } else {
      Invoke(&HintOverlay::ShowFirstQueued, delay);
    }
  }
}

void HintOverlay::Hide(std::string_view hint) {
  if (current && current->name == hint) {
    CloseCurrent();
    return;
  }
  const auto queued = std::ranges::find(queue, hint, &HintEntry::name);
  if (queued != queue.end()) queue.erase(queued);
}

void HintOverlay::ShowFirstQueued() {
  if (queue.empty() || queue.front() == current) return;
  current = queue.front();
  ApplyEffects(*current);
  view->ShowEntry(current);
}

void HintOverlay::CloseCurrent() {
  if (queue.empty()) return;
  if (current) UndoEffects(*current);
  queue.erase(queue.begin());
  // Clearing the view also ends the blinking and restores the target's look, which UndoEffects
  // leaves to it.
  view->Clear();
  // Left under its target, the view would be destroyed with it.
  view->transform()->SetParent(transform(), false);
  current = nullptr;
  ShowFirstQueued();
}

void HintOverlay::ApplyEffects(HintEntry& entry) {
  entry.targetButton = entry.target->GetComponent<UIButton>();
  // A hint of this kind needs a target that carries a UIButton.
  if (entry.kind == HintKind::Button) entry.targetButton->onClick.Add(this, &HintOverlay::CloseCurrent);
  if (entry.autoHideDelay > 0) Invoke(&HintOverlay::CloseCurrent, entry.autoHideDelay);

  entry.savedButtonStates.clear();
  for (const Ref<UIButton>& button : entry.blockedButtons) {
    // The state is saved even for the target's own button, which stays usable, so that the saved
    // list matches `blockedButtons` index by index.
    entry.savedButtonStates.push_back(button->isEnabled());
    if (button != entry.targetButton) button->set_isEnabled(false);
  }
  entry.savedObjectStates.clear();
  for (const Ref<GameObject>& object : entry.hiddenObjects) {
    entry.savedObjectStates.push_back(object->activeSelf());
    object->SetActive(false);
  }
  if (entry.showAlongside) entry.shownAlongside->SetActive(true);
  if (entry.blink) FindWhatBlinks(entry);
}

void HintOverlay::UndoEffects(HintEntry& entry) {
  // Its timer must not close the hint that follows.
  CancelInvoke(&HintOverlay::CloseCurrent);
  if (entry.targetButton) entry.targetButton->onClick.Remove(this, &HintOverlay::CloseCurrent);
  for (size_t i = 0; i < entry.savedButtonStates.size(); ++i) {
    // A button may have been destroyed while the hint was up, so each is checked before its state
    // is restored.
    if (entry.blockedButtons[i]) entry.blockedButtons[i]->set_isEnabled(entry.savedButtonStates[i]);
  }
  for (size_t i = 0; i < entry.savedObjectStates.size(); ++i) {
    CommonUtils::SetActiveIfChanged(entry.hiddenObjects[i], entry.savedObjectStates[i]);
  }
  if (entry.showAlongside) CommonUtils::SetActiveIfChanged(entry.shownAlongside, false);
}

void HintOverlay::ScheduleStartupHints() {
  Invoke(&HintOverlay::QueueStartupHints, kStartupDelay);
}

void HintOverlay::QueueStartupHints() {
  // Hints asked for during the startup delay take precedence: the automatic ones are then not
  // queued at all.
  if (queue.empty()) {
    for (const std::shared_ptr<HintEntry>& entry : entries) {
      if (ShouldAutoShow(*entry)) queue.push_back(entry);
    }
  }
  ShowFirstQueued();
}

bool HintOverlay::ShouldAutoShow(const HintEntry& entry) {
  if (entry.showCondition != HintCondition::AtTrainingStep) return entry.showCondition == HintCondition::Always;
  // The step must match exactly, so a hint for step 3 does not appear at step 4, nor once training
  // is finished.
  return !TrainingState::get_IsTrainingFinished() && entry.trainingStep == TrainingState::get_TrainingStep();
}

void HintOverlay::SuspendView() {
  // Only the arrow and text go; blocked buttons, hidden objects and the auto-hide timer carry on.
  if (!queue.empty()) view->gameObject()->SetActive(false);
}

void HintOverlay::ResumeView() {
  if (current && !current->hideView) view->gameObject()->SetActive(true);
}

}  // namespace quenzo
