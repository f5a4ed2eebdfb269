/*
 * Stacks controls downwards by keeping a column for the screen and one for each open area. A
 * control reserves its rectangle in the innermost column, which moves that column's next position
 * down, and is then handed to GUI.
 */
#include "engine/ui/immediate/gui_layout.h"

#include "engine/render/screen.h"

namespace quenzo {
namespace {

constexpr float kSpacing = 4;

struct Column {
  Vector2 next{kSpacing, kSpacing};
  float width = 0;
};

// The screen's column, then those of the open areas.
std::vector<Column>& Columns() {
  static auto& columns = *new std::vector<Column>(1);
  return columns;
}

Rect Reserve(std::string_view text, const GUIStyle& style, float width) {
  Column& column = Columns().back();
  // The width asked for comes first, then the column's; with neither, the text's own width is
  // rounded up to a whole pixel.
  if (width <= 0) width = column.width;
  const Vector2 needed = style.CalcSize(text, width > 0 ? width : Screen::width() - 2 * kSpacing);
  const Rect area(column.next, {width > 0 ? width : std::ceil(needed.x), needed.y});
  column.next.y += needed.y + kSpacing;
  return area;
}

}  // namespace

void GUILayout::BeginArea(Rect area, const GUIStyle& style) {
  GUI::Box(area, {}, style);
  Columns().push_back({area.position() + style.padding, area.width - 2 * style.padding.x});
}

void GUILayout::EndArea() {
  // The screen's column is never removed, so Columns().back() stays valid after a surplus EndArea.
  if (Columns().size() > 1) Columns().pop_back();
}

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
  GUI::Label(Reserve(text, style, 0), text, style);
}

bool GUILayout::Button(std::string_view text, float width) {
  return GUI::Button(Reserve(text, GUI::skin()->button, width), text);
}

bool GUILayout::Toggle(bool value, std::string_view text) {
  return GUI::Toggle(Reserve(text, GUI::skin()->toggle, 0), value, text);
}

void GUILayout::Space(float pixels) {
  Columns().back().next.y += pixels;
}

void GUILayout::Reset() {
  // Also drops areas that the script before left open.
  Columns().assign(1, {});
}

}  // namespace quenzo
