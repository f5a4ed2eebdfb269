/*
 * Puts the touch controls where the player's settings want them, at the sizes chosen there, and
 * switches between the standard and the optional button groups. Awake records the scene's own
 * positions, and Start subscribes to the settings events and applies the first layout. After that
 * each event runs the matching Apply method again, so these must give the same result however
 * often they are called. Positions and sizes are matched to controls by index alone, through
 * ControlsInLayoutOrder.
 */
#include "game/match/hud/hud_control_layout.h"

#include "engine/scene/show.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/control_options.h"
#include "game/match/hud/hud_item_buttons.h"
#include "game/match/hud/item_button_view.h"
#include "game/match/hud/match_hud.h"
#include "game/match/touch/touch_joystick.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/settings/control_size_editor.h"
#include "game/menus/settings/controls_layout_window.h"
#include "game/menus/settings/settings_window.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(HudControlLayout);

void HudControlLayout::Describe(Schema<HudControlLayout>& schema) {
  schema.Required("hud", &HudControlLayout::hud)
      .Field("zoomControl", &HudControlLayout::zoomControl)
      .Field("reloadControl", &HudControlLayout::reloadControl)
      .Field("jumpControl", &HudControlLayout::jumpControl)
      .Field("fireControl", &HudControlLayout::fireControl)
      .Field("joystickObject", &HudControlLayout::joystickObject)
      .Field("gadgetControl", &HudControlLayout::gadgetControl)
      .Field("aimControl", &HudControlLayout::aimControl)
      .Field("confettiControl", &HudControlLayout::confettiControl)
      .Field("gadgetElementHolder", &HudControlLayout::gadgetElementHolder)
      .Field("optionalButton", &HudControlLayout::optionalButton)
      .Field("leftCorner", &HudControlLayout::leftCorner)
      .Field("rightCorner", &HudControlLayout::rightCorner)
      .Field("standardButtonGroup", &HudControlLayout::standardButtonGroup)
      .Field("optionalButtonGroup", &HudControlLayout::optionalButtonGroup);
}

void HudControlLayout::Awake() {
  Show(standardButtonGroup, true);
  Show(optionalButtonGroup, true);
  // The homes must be read before ApplyOptionalButtonLayout runs, since it may move the button off
  // the screen and that place would then be taken for its home.
  if (optionalButton) optionalButtonHome = optionalButton->transform()->localPosition();
  if (standardButtonGroup) standardGroupHome = standardButtonGroup->transform()->localPosition();
  if (optionalButtonGroup) optionalGroupHome = optionalButtonGroup->transform()->localPosition();
  ApplyOptionalButtonLayout();
}

void HudControlLayout::Start() {
  if (TrainingState::get_IsTrainingRunning()) SetOptionalButtonShown(false);
  // These events belong to the window classes and not to this object, so each Add needs its Remove
  // in OnDestroy, or a later change of settings would call a HUD that is gone.
  ControlsLayoutWindow::LayoutSaved.Add(this, &HudControlLayout::ApplyControlLayout);
  SettingsWindow::LayoutSideChanged.Add(this, &HudControlLayout::ApplyControlLayout);
  SettingsWindow::HudVariantChanged.Add(this, &HudControlLayout::ApplyOptionalButtonLayout);
  // The events report later changes, so the layout already stored has to be applied here.
  ApplyControlLayout();
}

void HudControlLayout::OnDestroy() {
  ControlsLayoutWindow::LayoutSaved.Remove(this, &HudControlLayout::ApplyControlLayout);
  SettingsWindow::LayoutSideChanged.Remove(this, &HudControlLayout::ApplyControlLayout);
  SettingsWindow::HudVariantChanged.Remove(this, &HudControlLayout::ApplyOptionalButtonLayout);
}

std::array<Ref<GameObject>, HudControlLayout::kSizedControls> HudControlLayout::ControlsInLayoutOrder() const {
  // The order is a contract with the stored settings: entry k takes position k and size k. Moving
  // an entry would hand its place and width to another control.
  return {zoomControl,    reloadControl, jumpControl, fireControl,
          joystickObject, gadgetControl, aimControl,  confettiControl};
}

Ref<UIWidget> HudControlLayout::WidgetOfObject(const Ref<GameObject>& object) {
  return object ? object->GetComponent<UIWidget>() : nullptr;
}

// Each control belongs to the corner that its x points from; the extra control keeps its place.
void HudControlLayout::ApplyControlLayout() {
  // Without both corners nothing is applied, the sizes included.
  if (!leftCorner || !rightCorner) return;
  const std::vector<Vector3> positions = ControlsLayoutWindow::CurrentPositions();
  const auto controls = ControlsInLayoutOrder();
  // The bound k + 1 leaves out the last of the eight entries, which has a size but no position
  // here. A shorter list of positions leaves the remaining controls where they are.
  for (size_t k = 0; k + 1 < controls.size() && k < positions.size(); ++k) {
    if (!controls[k]) continue;
    const Ref<Transform> control = controls[k]->transform();
    // An x of -120 goes to the right corner, and 0 or more to the left. The parent is set first
    // because the position that follows is relative to it.
    control->SetParent(positions[k].x < 0 ? rightCorner : leftCorner, false);
    control->set_localPosition({positions[k].x, positions[k].y, 0});
  }
  if (gadgetElementHolder && gadgetControl) {
    // This follows the loop because it copies the parent and place that the gadget control has
    // just been given.
    gadgetElementHolder->transform()->SetParent(gadgetControl->transform()->parent(), false);
    gadgetElementHolder->transform()->set_localPosition(gadgetControl->transform()->localPosition());
  }
  ApplyControlSizes();
}

// The widths that the player chose on the controls page; a control without one keeps the size that it has. The stick's
// reach grows with its ring, and the gadget element takes the gadget control's width.
void HudControlLayout::ApplyControlSizes() {
  const std::vector<int> sizes = ControlSizeEditor::StoredSizes(kSizedControls);
  const auto controls = ControlsInLayoutOrder();
  // The widths are recorded once, before the first resize, because later calls would read widths
  // already changed. A control without a widget gets 0, which keeps the indices in step.
  if (sceneWidths.empty()) {
    for (const Ref<GameObject>& control : controls) {
      const Ref<UIWidget> widget = WidgetOfObject(control);
      sceneWidths.push_back(widget ? widget->width() : 0);
    }
  }
  for (size_t j = 0; j < sizes.size() && j < controls.size(); ++j) {
    const Ref<UIWidget> widget = WidgetOfObject(controls[j]);
    if (sizes[j] <= 0 || !widget) continue;
    ControlSizeEditor::ResizeControl(widget, sizes[j]);
    if (controls[j] == gadgetControl) {
      if (const Ref<UIWidget> element = WidgetOfObject(gadgetElementHolder))
        ControlSizeEditor::ResizeControl(element, sizes[j]);
    }
    const Ref<TouchJoystick> joystick = controls[j]->GetComponent<TouchJoystick>();
    // The reach is worked out from the scene's values each time, so repeated calls do not add up:
    // a scene width of 200 and a chosen 300 give 1.5 times the scene radius. The test keeps a zero
    // width out of the division.
    if (joystick && sceneWidths[j] > 0)
      joystick->SetRadiusOverride(joystick->get_SceneRadius() * static_cast<float>(sizes[j]) /
                                  static_cast<float>(sceneWidths[j]));
  }
}

void HudControlLayout::SetOptionalButtonShown(bool shown) {
  if (!optionalButton) return;
  // The button is moved aside and not deactivated, so its active state stays as it was.
  optionalButton->transform()->set_localPosition(shown ? optionalButtonHome
                                                       : optionalButtonHome + Vector3(kOffScreenX, 0, 0));
}

// With the slot buttons off, a consumable that is not running shows no running shade either.
void HudControlLayout::ApplyOptionalButtonLayout() {
  const bool optional = ControlOptions::optionalButtonEnabled;
  if (optionalButton) {
    Vector3 place = optionalButton->transform()->localPosition();
    place.x = optional ? optionalButtonHome.x : kOffScreenX;
    optionalButton->transform()->set_localPosition(optional ? optionalButtonHome : place);
  }
  // SpawnedObjectHolder is asked only at this moment, so the standard group does not follow later
  // changes in it until this method runs again.
  Show(standardButtonGroup, !optional && !SpawnedObjectHolder::IsActive());
  Show(optionalButtonGroup, optional);
  if (optional) return;
  // This is also reached from Awake, so hud->itemButtons must already be set by then.
  for (const auto* list : {&hud->itemButtons->itemButtons, &hud->itemButtons->itemButtonsSecond}) {
    for (const Ref<GameObject>& button : *list) {
      const Ref<ItemButtonView> view = button ? button->GetComponent<ItemButtonView>() : nullptr;
      // The shade is only ever switched off here; one whose item still has a timer is left as it
      // is.
      if (view && view->runningIndicator && !ItemEffectTimers::HasTimer(view->get_ItemTag()))
        view->runningIndicator->gameObject()->SetActive(false);
    }
  }
}

}  // namespace quenzo
