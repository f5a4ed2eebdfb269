/*
 * Keeps a width for each touch control of a set, changed through a single slider and stored as a
 * JSON list in the preferences. When the page opens, the notifier on the slider's object makes the
 * editor load the stored widths and select the first control; a press on a preview selects
 * another. The slider then works on the live widgets through ResizeControl, and storage changes in
 * SaveSizes alone. A width belongs to its control by its place in the list, so reordering the set
 * would hand stored widths to other controls.
 */
#include "game/menus/settings/control_size_editor.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/ui_widget.h"
#include "game/menus/settings/controls_layout_window.h"

namespace quenzo {

QUENZO_REGISTER(ControlSizeRange);
QUENZO_REGISTER(ControlSizeSet);
QUENZO_REGISTER(ActiveStateNotifier);
QUENZO_REGISTER(ControlSizeEditor);

// ---- The limits of one control ----

void ControlSizeRange::Describe(Schema<ControlSizeRange>& schema) {
  schema.Field("minSize", &ControlSizeRange::minSize)
      .Field("maxSize", &ControlSizeRange::maxSize)
      .Field("defaultSize", &ControlSizeRange::defaultSize);
}

// The largest is settled first because the last clamp relies on it: 60, 40 and 100 for smallest,
// largest and default become 60, 60 and 60.
void ControlSizeRange::Validate() {
  if (maxSize < minSize) maxSize = minSize;
  if (defaultSize < minSize) defaultSize = minSize;
  if (maxSize < defaultSize) defaultSize = maxSize;
}

// ---- The set and its notifier ----

void ControlSizeSet::Describe(Schema<ControlSizeSet>& schema) {
  schema.Field("controls", &ControlSizeSet::controls).Field("sizeSlider", &ControlSizeSet::sizeSlider);
}

void ActiveStateNotifier::Describe(Schema<ActiveStateNotifier>& schema) {
  schema.Field("sender", &ActiveStateNotifier::sender);
}

void ActiveStateNotifier::OnEnable() {
  ActiveChanged.Raise(sender, ActiveChangedArgs{.Value = true});
}

void ActiveStateNotifier::OnDisable() {
  ActiveChanged.Raise(sender, ActiveChangedArgs{.Value = false});
}

// ---- The editor ----

void ControlSizeEditor::Describe(Schema<ControlSizeEditor>& schema) {
  schema.Required("sizeSet", &ControlSizeEditor::sizeSet)
      .Method("OnSizeSliderChanged", &ControlSizeEditor::OnSliderMoved)
      .Method("OnSaveClicked", &ControlSizeEditor::OnSaveClicked)
      .Method("OnResetClicked", &ControlSizeEditor::OnResetClicked)
      .Method("OnLogClicked", &ControlSizeEditor::OnLogClicked);
}

void ControlSizeEditor::Awake() {
  if (sizeSet && sizeSet->sizeSlider) {
    panelNotifier = sizeSet->sizeSlider->GetComponent<ActiveStateNotifier>();
    if (panelNotifier) panelNotifier->ActiveChanged.Add(this, &ControlSizeEditor::OnPanelActiveChanged);
  }
  // Pressed belongs to the class and not to one preview, so it outlives this editor and OnDestroy
  // has to take the listener off again.
  ControlPreview::Pressed.Add(this, &ControlSizeEditor::OnControlPressed);
}

void ControlSizeEditor::OnDestroy() {
  if (panelNotifier) panelNotifier->ActiveChanged.Remove(this, &ControlSizeEditor::OnPanelActiveChanged);
  ControlPreview::Pressed.Remove(this, &ControlSizeEditor::OnControlPressed);
}

// Each time the page opens it shows what is stored, so that changes left unsaved are gone.
void ControlSizeEditor::OnPanelActiveChanged(Ref<GameObject> /*sender*/, ActiveChangedArgs args) {
  if (!args.Value || !sizeSet) return;
  // Comes before Select, which sets the slider from the width that the control has by then.
  LoadSizes();
  Select(sizeSet->controls.empty() ? nullptr : sizeSet->controls.front(), sizeSet->sizeSlider);
}

void ControlSizeEditor::OnControlPressed(Ref<GameObject> sender) {
  // The shared event reaches a hidden editor too.
  if (!gameObject()->activeInHierarchy()) return;
  Log::Debug("A control was pressed on the size page");
  const Ref<UIWidget> widget = sender ? sender->GetComponent<UIWidget>() : nullptr;
  if (widget) Select(widget, sizeSet ? sizeSet->sizeSlider : nullptr);
}

void ControlSizeEditor::Select(Ref<UIWidget> widget, Ref<UIProgressBar> slider) {
  selected = widget;
  if (sizeSet) {
    for (const Ref<UIWidget>& control : sizeSet->controls) {
      if (!control) continue;
      const bool chosen = widget && control->gameObject() == widget->gameObject();
      for (const Ref<UIWidget>& part : control->GetComponentsInChildren<UIWidget>())
        part->set_color(chosen ? kSelectedColour : Color::white);
    }
  }
  SyncSlider(slider);
}

void ControlSizeEditor::SyncSlider(Ref<UIProgressBar> slider) {
  if (!slider) return;
  float at = 0;
  // The inverse of the step in OnSizeSliderChanged: limits of 60 and 200 and a width of 130 give
  // 0.5. With no selection or no limits the slider goes to 0.
  if (const Ref<ControlSizeRange> range = selected ? selected->GetComponent<ControlSizeRange>() : nullptr) {
    at = Mathf::InverseLerp(static_cast<float>(range->minSize), static_cast<float>(range->maxSize),
                            static_cast<float>(selected->width()));
  }
  slider->set_value(at);
}

// Bound in the schema under the name OnSizeSliderChanged. The callback carries no argument, so the
// slider comes from UIProgressBar::current.
void ControlSizeEditor::OnSliderMoved() {
  OnSizeSliderChanged(UIProgressBar::current);
}

void ControlSizeEditor::OnSizeSliderChanged(Ref<UIProgressBar> slider) {
  if (!slider) return;
  if (!selected) return Log::Warning("No control is chosen for the size slider");
  const Ref<ControlSizeRange> range = selected->GetComponent<ControlSizeRange>();
  if (!range) return Log::Warning("The chosen control has no limits of size");
  // With limits of 60 and 200, a slider at 0.25 gives a width of 95.
  const float width =
      Mathf::Lerp(static_cast<float>(range->minSize), static_cast<float>(range->maxSize), slider->value());
  ResizeControl(selected, Mathf::RoundToInt(width));
}

// The height follows the width, and the icons on the control grow with it.
void ControlSizeEditor::ResizeControl(const Ref<UIWidget>& widget, int width) {
  if (!widget || width <= 0) return;
  // Keeps a width of 0 from becoming the divisor below.
  const int before = std::max(widget->width(), 1);
  if (width == before) return;
  // Measured against the present width, as the children's scale and offset are multiplied from
  // what they are now. From 100 to 150 wide the factor is 1.5: a height of 80 becomes 120, and an
  // icon 10 units off centre moves to 15.
  const float factor = static_cast<float>(width) / static_cast<float>(before);
  widget->SetDimensions(width, Mathf::RoundToInt(static_cast<float>(widget->height()) * factor));
  for (const Ref<Transform>& child : widget->transform()->children()) {
    child->set_localScale(child->localScale() * factor);
    child->set_localPosition(child->localPosition() * factor);
  }
}

std::vector<int> ControlSizeEditor::StoredSizes(size_t count) {
  // Starts at 0 throughout, so a short or unreadable list still yields count entries; [120, -5]
  // with a count of 3 gives 120, 0 and 0.
  std::vector<int> sizes(count, 0);
  const std::string text = PlayerPrefs::GetString(sizesKey, kDefaultSizes);
  const std::optional<JsonValue> parsed = JsonValue::Parse(text);
  if (!parsed || !parsed->IsList()) {
    Log::Warning("The stored sizes of the controls are no list, so they keep their own");
    return sizes;
  }
  const JsonList& list = parsed->AsList();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    // Caught entry by entry, so one bad value costs no other control its size.
    try {
      sizes[i] = std::max(list[i].ToInt(), 0);
    } catch (const std::exception&) {
      sizes[i] = 0;  // Not a number: the control keeps its own size.
    }
  }
  return sizes;
}

void ControlSizeEditor::LoadSizes() {
  if (!sizeSet) return Log::Warning("The size editor has no controls");
  const std::vector<int> sizes = StoredSizes(sizeSet->controls.size());
  for (size_t i = 0; i < sizeSet->controls.size(); ++i) {
    const Ref<UIWidget>& control = sizeSet->controls[i];
    if (!control) continue;
    int size = sizes[i];
    // Nothing stored means the default from the control's limits; without limits it keeps the
    // width it has.
    if (size <= 0) {
      const Ref<ControlSizeRange> range = control->GetComponent<ControlSizeRange>();
      if (!range) {
        Log::Warning("{} has neither a stored size nor limits", control->gameObject()->name());
        continue;
      }
      size = range->defaultSize;
    }
    ResizeControl(control, size);
  }
}

void ControlSizeEditor::SaveSizes() {
  if (!sizeSet) return Log::Warning("The size editor has no controls to store");
  JsonList sizes;
  // An empty slot is written as 0 so that the later widths keep their places: 100, nothing and 140
  // are stored as 100, 0 and 140.
  for (const Ref<UIWidget>& control : sizeSet->controls)
    sizes.emplace_back(control ? control->width() : 0);
  PlayerPrefs::SetString(sizesKey, JsonValue(std::move(sizes)).ToString());
}

void ControlSizeEditor::OnSaveClicked() {
  Log::Debug("The sizes of the controls are saved");
  SaveSizes();
}

void ControlSizeEditor::OnResetClicked() {
  Log::Debug("The sizes of the controls are reset");
  if (!sizeSet) return Log::Warning("The size editor has no controls to reset");
  // Changes the previews and not the store; the defaults last once they are saved.
  for (const Ref<UIWidget>& control : sizeSet->controls) {
    const Ref<ControlSizeRange> range = control ? control->GetComponent<ControlSizeRange>() : nullptr;
    if (!range) continue;
    ResizeControl(control, range->defaultSize);
  }
}

void ControlSizeEditor::OnLogClicked() {
  Log::Debug("The size editor was asked for its state");
}

}  // namespace quenzo
