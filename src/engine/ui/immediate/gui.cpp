/*
 * Runs the scripts' immediate-mode pass once in the Draw phase, before the frame is drawn. Each
 * control does two things in one call: it adds its picture to the shared canvas and works out its
 * answer from the pointer. What lasts between frames is the point where the current press began,
 * and a control counts as held when that point lies inside it. Depth, enabled, color and skin are
 * static settings that affect the controls called after them.
 */
#include "engine/ui/immediate/gui.h"

#include "engine/device/clipboard.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/immediate/gui_canvas.h"
#include "engine/ui/immediate/gui_layout.h"

namespace quenzo {
namespace {

constexpr std::string_view kDefaultSkin = "ui/theme/default";
constexpr float kDisabledAlpha = 0.5f;
// The pass comes before the frame is drawn.
constexpr int kHookOrder = -100;

// A null skin means the default one. pressedAt is empty when no press is under way or a click has
// already used it up.
struct PassState {
  Ref<GUISkin> skin;
  std::optional<Vector2> pressedAt;
};

PassState& State() {
  static PassState& state = *new PassState();
  return state;
}

Vector2 Pointer() {
  // Input counts y from the bottom and the controls from the top: on a screen 720 high, 700
  // becomes 20.
  return {Input::mousePosition().x, Screen::height() - Input::mousePosition().y};
}

void BeginScript() {
  GUI::depth = 0;
  GUI::enabled = true;
  GUI::color = Color::white;
  GUI::set_skin(nullptr);
  GUILayout::Reset();
}

void RunPass() {
  // Noted before the scripts run, so that controls see a press in its first frame.
  if (Input::GetMouseButtonDown(0)) State().pressedAt = Pointer();
  GUICanvas::Shared().Clear();
  FrameLoop::RunGuiPass(&BeginScript);
  // Forgotten only after the scripts have run, because a button needs the starting point in the
  // frame of the release.
  if (!Input::GetMouseButton(0)) State().pressedAt.reset();
}

const FrameHook kPassHook(FramePhase::Draw, &RunPass, kHookOrder);

bool IsHeld(const Rect& area) {
  // The pointer's present place does not matter here, which lets a slider follow a drag that has
  // left its area.
  return GUI::enabled && State().pressedAt && area.Contains(*State().pressedAt);
}

Color Tint() {
  // Alpha is clamped before it is dimmed, so an alpha of 2 on a disabled control gives 0.5 and not
  // 1.
  return GUI::color.WithAlpha(Mathf::Clamp01(GUI::color.a) * (GUI::enabled ? 1 : kDisabledAlpha));
}

void Draw(const Rect& area, std::string_view text, const GUIStyle& style, const GUIStyleState& state) {
  GUICanvas::Shared().Add({.area = area,
                           .depth = GUI::depth,
                           .tint = Tint(),
                           .texture = state.background,
                           .sprite = state.sprite.text,
                           .text = std::string(text),
                           .face = &Font::FaceOf(style.font),
                           .fontSize = style.fontSize,
                           .textColor = state.textColor,
                           .alignment = style.alignment,
                           .padding = style.padding});
}

bool Clickable(const Rect& area, std::string_view text, const GUIStyle& style, bool isOn) {
  // Dragging off the control shows it unpressed, and a release out there is no click. Dragging
  // back in before the release makes it one again.
  const bool isPressed = IsHeld(area) && area.Contains(Pointer());
  Draw(area, text, style, style.StateFor(isOn, isPressed));
  if (!isPressed || !Input::GetMouseButtonUp(0)) return false;
  // One release clicks one control.
  State().pressedAt.reset();
  return true;
}

Rect CenteredRow(const Rect& area, float height) {
  return height > 0 ? Rect(area.x, area.center().y - height / 2, area.width, height) : area;
}

}  // namespace

Ref<GUISkin> GUI::skin() {
  return State().skin ? State().skin : Resources::Load<GUISkin>(kDefaultSkin);
}

void GUI::set_skin(Ref<GUISkin> value) {
  State().skin = std::move(value);
}

void GUI::DrawTexture(Rect area, Ref<Texture> texture) {
  if (texture) GUICanvas::Shared().Add({.area = area, .depth = depth, .tint = Tint(), .texture = texture});
}

void GUI::Label(Rect area, std::string_view text, const GUIStyle& style) {
  Draw(area, text, style, style.normal);
}

void GUI::Box(Rect area, std::string_view text, const GUIStyle& style) {
  Draw(area, text, style, style.normal);
}

bool GUI::Button(Rect area, std::string_view text, const GUIStyle& style) {
  return Clickable(area, text, style, false);
}

bool GUI::Toggle(Rect area, bool value, std::string_view text, const GUIStyle& style) {
  // A click flips the value: the two differ when exactly one of them is true.
  return Clickable(area, text, style, value) != value;
}

int GUI::SelectionGrid(Rect area, int selected, const std::vector<std::string>& texts, int columns,
                       const GUIStyle& style) {
  const int count = static_cast<int>(texts.size());
  if (count == 0 || columns <= 0) return selected;
  // Rows are rounded up: 7 texts in 3 columns make (7 + 2) / 3 = 3 rows.
  const Vector2 cell{area.width / columns, area.height / ((count + columns - 1) / columns)};
  int chosen = selected;
  for (int index = 0; index < count; ++index) {
    const Vector2 corner = area.position() + Vector2::Scale(cell, Vector2(index % columns, index / columns));
    // The choice is kept apart from `selected`, so the cells of this frame are all drawn with the
    // old selection.
    if (Clickable({corner, cell}, texts[index], style, index == selected)) chosen = index;
  }
  return chosen;
}

float GUI::HorizontalSlider(Rect area, float value, float left, float right, const GUIStyle& track,
                            const GUIStyle& thumb) {
  Rect knob = CenteredRow(area, thumb.fixedHeight);
  knob.width = thumb.fixedWidth > 0 ? thumb.fixedWidth : knob.height;
  const float travel = area.width - knob.width;
  const bool isHeld = IsHeld(area) && travel > 0;
  // The knob's middle follows the pointer. In an area 220 wide at x 0 with a knob of 20, a pointer
  // at 110 gives (110 - 10) / 200 = 0.5. The check on travel keeps the divisor above zero.
  if (isHeld) value = Mathf::Lerp(left, right, (Pointer().x - area.x - knob.width / 2) / travel);

  // Placed from the value just changed, so the knob keeps up with the pointer in the same frame.
  knob.x += travel * Mathf::InverseLerp(left, right, value);
  Draw(CenteredRow(area, track.fixedHeight), {}, track, track.normal);
  Draw(knob, {}, thumb, thumb.StateFor(false, isHeld));
  return value;
}

std::string GUIUtility::systemCopyBuffer() {
  return Clipboard::text();
}

void GUIUtility::set_systemCopyBuffer(const std::string& text) {
  Clipboard::set_text(text);
}

}  // namespace quenzo
