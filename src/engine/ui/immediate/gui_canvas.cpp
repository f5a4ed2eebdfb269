/*
 * Keeps the frame's items sorted from back to front and turns them into geometry when the screen
 * overlay is drawn. Items measure from the top of the screen while the geometry measures from the
 * bottom, so areas are flipped on the way. All items share one mesh, and each draw covers a range
 * of its indices with a single texture.
 */
#include "engine/ui/immediate/gui_canvas.h"

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/drawing/picture_cover.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/text/text_painter.h"

namespace quenzo {
namespace {

const DrawHook kDrawHook(DrawHook::Stage::ScreenOverlay,
                         [](Ref<Camera>, DrawList& list) { GUICanvas::Shared().Submit(list); });

Rect FromBottom(const Rect& area) {
  // On a screen 720 high, an area at y 10 with height 30 ends at 40, so its lower edge lies at
  // 680.
  return {area.x, Screen::height() - area.yMax(), area.width, area.height};
}

void PaintSpriteOf(UIGeometry& geometry, const GUICanvas::Item& item) {
  const SpriteRecipe* recipe = SpriteLibrary::Find(item.sprite);
  if (!recipe) return;
  const UIQuad whole{FromBottom(item.area), UISheet::Shared().FindSprite(*recipe, 1)};
  PictureCover::Sliced(geometry, whole, recipe->size, recipe->border);
}

void PaintTextOf(UIGeometry& geometry, const GUICanvas::Item& item) {
  if (item.text.empty()) return;
  const Rect area = FromBottom({item.area.position() + item.padding, item.area.size() - item.padding * 2});
  const Vector2 share = AnchorShare(item.alignment);
  const TextLayout layout = TextLayout::Make({.text = item.text,
                                              .face = item.face,
                                              .fontSize = static_cast<float>(item.fontSize),
                                              .room = {area.width, 0},
                                              .alignment = share.x});
  // The share says how much of the spare room goes before the text: 40 spare pixels and a share of
  // 0.5 start it 20 pixels in.
  const Vector2 spare = area.size() - layout.size;
  const bool isLight = item.textColor.grayscale() > 0.5f;
  PaintText(geometry, layout,
            {.topLeft = {area.x + spare.x * share.x, area.yMax() - spare.y * share.y},
             .color = item.textColor,
             .effect = isLight ? UILabelEffect::Outline : UILabelEffect::None});
}

}  // namespace

GUICanvas& GUICanvas::Shared() {
  static GUICanvas& canvas = *new GUICanvas();
  return canvas;
}

void GUICanvas::Add(Item item) {
  // Depths run downwards and an equal depth goes after those already there, so of two items at one
  // depth the later is drawn on top. Adding 3 to 5, 0, 0 puts it after the 5.
  const auto place = std::ranges::upper_bound(items_, item.depth, std::greater(), &Item::depth);
  items_.insert(place, std::move(item));
}

void GUICanvas::Submit(DrawList& list) {
  if (items_.empty()) return;
  mesh_.Clear();
  const auto draw = [&](const UIGeometry& geometry, Color tint, const Ref<Texture>& texture) {
    if (geometry.points().empty()) return;
    const int first = mesh_.indexCount();
    geometry.AppendTo(mesh_, tint);
    // The list is given the address of mesh_, so the mesh must stay as it is until the list has
    // been drawn.
    list.Add({.mesh = &mesh_, .firstIndex = first, .indexCount = mesh_.indexCount() - first, .texture = texture});
  };

  for (const Item& item : items_) {
    UIGeometry picture;
    UIGeometry onSheet;
    // A texture takes the place of the sprite. It needs a draw of its own, ahead of the text,
    // which uses the sheet's texture.
    if (item.texture) {
      picture.Add({FromBottom(item.area), {0, 0, 1, 1}});
    } else {
      PaintSpriteOf(onSheet, item);
    }
    PaintTextOf(onSheet, item);
    draw(picture, item.tint, item.texture);
    draw(onSheet, item.tint, UISheet::Shared().texture());
  }
}

}  // namespace quenzo
