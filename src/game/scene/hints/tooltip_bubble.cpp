/*
 * Shows a translated text in a bubble that several tooltips can share, after a short press.
 * SetArmed starts or cancels the delayed Show, which moves the shared body under this tooltip and
 * sets it up afresh. Hide gives the body back to the view, ready for the next tooltip.
 */
#include "game/scene/hints/tooltip_bubble.h"

#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

// Placements 4 and 7 centre the text vertically on its right edge; 5, 6 and 9 to 11 hang it from
// its top right corner; the rest, such as 0 or 8, stand it on the bottom right.
UIPivot PivotFor(int placement) {
  if (placement == 4 || placement == 7) return UIPivot::Right;
  const bool hangs = placement == 5 || placement == 6 || (placement >= 9 && placement <= 11);
  return hangs ? UIPivot::TopRight : UIPivot::BottomRight;
}

}  // namespace

QUENZO_REGISTER(TooltipBubbleView);

void TooltipBubbleView::Describe(Schema<TooltipBubbleView>& schema) {
  schema.Field("pointers", &TooltipBubbleView::pointers)
      .Required("label", &TooltipBubbleView::label)
      .Required("tween", &TooltipBubbleView::tween)
      .Required("body", &TooltipBubbleView::body);
}

QUENZO_REGISTER(TooltipBubble);

void TooltipBubble::Describe(Schema<TooltipBubble>& schema) {
  schema.Required("view", &TooltipBubble::view)
      .Required("textTerm", &TooltipBubble::textTerm)
      .Field("fontSize", &TooltipBubble::fontSize)
      .Field("delay", &TooltipBubble::delay)
      .Field("offset", &TooltipBubble::offset)
      .Field("placement", &TooltipBubble::placement)
      .Field("followArmed", &TooltipBubble::followArmed);
}

void TooltipBubble::SetArmed(bool on) {
  // Drops a Show still waiting, so with a delay of 0.2 a tap of 0.1 seconds shows nothing.
  CancelInvoke();
  if (on && followArmed) Invoke(&TooltipBubble::Show, delay);
  if (!on && view->isActiveAndEnabled()) Hide();
}

void TooltipBubble::Show() {
  view->gameObject()->SetActive(true);
  view->body->transform()->SetParent(transform());
  view->body->transform()->set_localPosition(offset);
  for (int i = 0; i < std::ssize(view->pointers); ++i) {
    // Switches off the pointer left on by the last tooltip as well as switching on its own.
    view->pointers[i]->SetActive(i == placement);
  }
  view->label->set_text(Localizer::Get(textTerm));
  view->label->set_fontSize(fontSize);
  view->label->set_pivot(PivotFor(placement));
  view->label->transform()->set_localPosition(Vector3::zero);
  view->tween->PlayForward();
}

void TooltipBubble::Hide() {
  view->gameObject()->SetActive(false);
  view->tween->ResetToBeginning();
  // While shown, the body hangs under the tooltip, outside the view. Only back under the inactive
  // view does it vanish from the screen.
  view->body->transform()->SetParent(view->transform());
}

}  // namespace quenzo
