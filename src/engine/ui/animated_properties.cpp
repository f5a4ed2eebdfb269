// What clips may drive on panels and widgets, beyond their plain fields.

#include "engine/animation/animated_property.h"
#include "engine/ui/ui_basic_sprite.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

const AnimatedProperty kAlpha("alpha", &UIRect::alpha, &UIRect::set_alpha);
const AnimatedProperty kColor("color", &UIWidget::color, &UIWidget::set_color);
const AnimatedProperty kWidth("width", &UIWidget::width, &UIWidget::set_width);
const AnimatedProperty kHeight("height", &UIWidget::height, &UIWidget::set_height);
const AnimatedProperty kFillAmount("fillAmount", &UIBasicSprite::fillAmount, &UIBasicSprite::set_fillAmount);

}  // namespace
}  // namespace quenzo
