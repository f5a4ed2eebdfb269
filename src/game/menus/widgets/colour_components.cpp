/*
 * Three independent components, each of which ends in a set_color call on a widget. The picker
 * polls the first touch every frame, maps it through the palette's screen rectangle to a texel and
 * passes that texel's colour to a preview and an optional button. The tint follows a toggle's
 * change delegate and the hover calls, while the swap waits for one of its two described methods
 * to be called.
 */
#include "game/menus/widgets/colour_components.h"

#include "engine/base/mathf.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button_color.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {
QUENZO_REGISTER(TouchColorPicker);
QUENZO_REGISTER(ToggleColorTint);
QUENZO_REGISTER(GraphicColorSwap);

void TouchColorPicker::Describe(Schema<TouchColorPicker>& schema) {
  schema.Required("paletteTexture", &TouchColorPicker::paletteTexture)
      .Required("previewWidget", &TouchColorPicker::previewWidget)
      .Field("targetButton", &TouchColorPicker::targetButton);
}

// Scales the layout position and size by the screen pixels per interface unit, then centres the
// result. On a 1920 by 1080 screen that is 720 units high, the scale is 1.5, so a palette 200
// units wide at x = 100 becomes 300 pixels wide and starts at (1920 - 300) / 2 + 150 = 960.
Rect TouchColorPicker::ScreenRect() const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const float scale = height / UIRoot::UnitsHigh();
  const Vector3 place = paletteTexture->transform()->localPosition();
  const float w = scale * static_cast<float>(paletteTexture->width());
  const float h = scale * static_cast<float>(paletteTexture->height());
  return {(width - w) * 0.5f + scale * place.x, (height - h) * 0.5f + scale * place.y, w, h};
}

bool TouchColorPicker::IsInside(float x, float y) const {
  return ScreenRect().Contains({x, y});
}

// Makes no bounds check of its own, so Update tests IsInside first. A touch a quarter of the way
// across a texture 256 texels wide gives 64.
Vector2 TouchColorPicker::ToTexel(float x, float y) const {
  const Rect area = ScreenRect();
  const Ref<Texture> texture = paletteTexture->mainTexture();
  const float tx = std::floor((x - area.x) / area.width * static_cast<float>(texture->width()));
  const float ty = std::floor((y - area.y) / area.height * static_cast<float>(texture->height()));
  return {tx, ty};
}

void TouchColorPicker::Update() {
  if (Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
  if (!IsInside(touch.position.x, touch.position.y)) return;
  // The cast gives null when the texture is of another kind, and the touch is then ignored.
  const Ref<Texture2D> palette = paletteTexture->mainTexture().As<Texture2D>();
  if (!palette) return;
  const Vector2 texel = ToTexel(touch.position.x, touch.position.y);
  const Color color = palette->GetPixel(Mathf::RoundToInt(texel.x), Mathf::RoundToInt(texel.y));
  previewWidget->set_color(color);
  if (!targetButton) return;
  // The default, pressed and hover colours are all replaced, so that none of these states still
  // carries the colour picked before.
  targetButton->set_defaultColor(color);
  targetButton->pressed = color;
  targetButton->hover = color;
}

void ToggleColorTint::Describe(Schema<ToggleColorTint>& schema) {
  schema.Required("toggle", &ToggleColorTint::toggle)
      .Field("first", &ToggleColorTint::first)
      .Field("second", &ToggleColorTint::second)
      .Field("third", &ToggleColorTint::third)
      .Field("fourth", &ToggleColorTint::fourth);
}

void ToggleColorTint::OnEnable() {
  graphic = GetComponent<UIWidget>();
  // The value returned by Add is kept because OnDisable needs it to remove this same subscription.
  listener = toggle->onChange.Add(EventDelegate(this, &ToggleColorTint::OnToggleChanged));
}

void ToggleColorTint::OnDisable() {
  toggle->onChange.Remove(listener);
}

void ToggleColorTint::OnToggleChanged() {
  // The delegate passes no argument, so the new state is read from the toggle itself.
  OnValueChanged(toggle->value());
}

void ToggleColorTint::Apply(Color color) {
  if (graphic) graphic->set_color(color);
}

// The pointer's colours and the toggle's are paired differently, as the look was drawn.
void ToggleColorTint::OnValueChanged(bool isOn) {
  Apply(isOn ? (hovering ? third : fourth) : (hovering ? first : second));
}

void ToggleColorTint::OnPointerEnter() {
  hovering = true;
  Apply(toggle->value() ? third : fourth);
}

void ToggleColorTint::OnPointerExit() {
  hovering = false;
  Apply(toggle->value() ? first : second);
}

void GraphicColorSwap::Describe(Schema<GraphicColorSwap>& schema) {
  schema.Field("normalColour", &GraphicColorSwap::normalColour)
      .Field("swappedColour", &GraphicColorSwap::swappedColour)
      .Method("ApplyNormalColour", &GraphicColorSwap::ApplyNormalColour)
      .Method("ApplySwappedColour", &GraphicColorSwap::ApplySwappedColour);
}

void GraphicColorSwap::Awake() {
  // Stays null when the object has no UIWidget, and both swap methods then do nothing.
  graphic = GetComponent<UIWidget>();
}

void GraphicColorSwap::ApplyNormalColour() {
  if (graphic) graphic->set_color(normalColour);
}

void GraphicColorSwap::ApplySwappedColour() {
  if (graphic) graphic->set_color(swappedColour);
}

}  // namespace quenzo
