/*
 * Drives the widgets of the gadget button: SetPressed opens or closes the selector and tells the
 * touch controls about it, and ApplyScale fits the picture to the widget's width. The rest of the
 * widgets are only bound here by name.
 */
#include "game/items/gadgets/gadget_button_view.h"

#include "engine/animation/animator.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/match/touch/touch_controls.h"

namespace quenzo {
namespace {

// The width at which the picture has scale one.
constexpr float kDrawnWidth = 90;

}  // namespace

QUENZO_REGISTER(GadgetButtonView);

void GadgetButtonView::Describe(Schema<GadgetButtonView>& schema) {
  schema.Required("animator", &GadgetButtonView::animator)
      .Required("scaled", &GadgetButtonView::scaled)
      .Field("slotIcons", &GadgetButtonView::slotIcons)
      .Field("effectFills", &GadgetButtonView::effectFills)
      .Field("rechargeFills", &GadgetButtonView::rechargeFills)
      .Field("shownWithThreeGadgets", &GadgetButtonView::shownWithThreeGadgets)
      .Field("switchHint", &GadgetButtonView::switchHint)
      .Field("readyTween", &GadgetButtonView::readyTween)
      .Field("slotHighlights", &GadgetButtonView::slotHighlights)
      .Field("selectorPanel", &GadgetButtonView::selectorPanel)
      .Field("mirroredParts", &GadgetButtonView::mirroredParts);
}

void GadgetButtonView::SetPressed(bool pressed) {
  animator->SetBool("open", pressed);
  // The animator is told in either case; the touch controls only if there are any.
  if (TouchControls::Instance) TouchControls::Instance->selectorPanelOpen = pressed;
}

Ref<UIWidget> GadgetButtonView::GetWidget() {
  // Looked up on the first call and kept for later ones.
  if (!widget) widget = GetComponent<UIWidget>();
  return widget;
}

void GadgetButtonView::ApplyScale() {
  // One factor for all axes keeps the proportions: a width of 135 gives 135 / 90 = 1.5.
  scaled->set_localScale(Vector3::one * (GetWidget()->width() / kDrawnWidth));
}

}  // namespace quenzo
