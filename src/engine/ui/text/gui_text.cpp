/*
 * Draws text over camera views. Enabled objects stand in one shared list, which SubmitAll walks
 * for a camera at the overlay stage, passing over those on layers the camera does not see. Submit
 * then lays out the text, paints it into the object's own mesh and adds that to the draw list.
 */
#include "engine/ui/text/gui_text.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/text/text_painter.h"

namespace quenzo {
namespace {

const DrawHook kDrawHook(DrawHook::Stage::CameraOverlay, &GUIText::SubmitAll);

std::vector<Ref<GUIText>>& Enabled() {
  // Never deleted, so the list is still there for an object that is disabled while statics are
  // being destroyed.
  static auto& enabled = *new std::vector<Ref<GUIText>>();
  return enabled;
}

}  // namespace

QUENZO_REGISTER(GUIText);

void GUIText::Describe(Schema<GUIText>& schema) {
  schema.Field("text", &GUIText::text)
      .Field("color", &GUIText::color)
      .Field("font", &GUIText::font)
      .Field("fontSize", &GUIText::fontSize)
      .Field("anchor", &GUIText::anchor)
      .Field("pixelOffset", &GUIText::pixelOffset);
}

void GUIText::OnEnable() {
  Enabled().push_back(this);
}

void GUIText::OnDisable() {
  std::erase(Enabled(), Ref<GUIText>(this));
}

void GUIText::SubmitAll(Ref<Camera> camera, DrawList& list) {
  for (const Ref<GUIText>& each : Enabled()) {
    if (camera->Sees(each->gameObject()->layer())) each->Submit(camera->pixelRect().size(), list);
  }
}

void GUIText::Submit(Vector2 viewportSize, DrawList& list) {
  const Vector2 share = AnchorShare(anchor);
  const TextLayout layout = TextLayout::Make(
      {.text = text, .face = &Font::FaceOf(font), .fontSize = static_cast<float>(fontSize), .alignment = share.x});
  const Vector3 position = transform()->position();
  // A position of (0.5, 0.5) in a view of 800 by 600 is the point (400, 300), before the offset in
  // pixels.
  const Vector2 point = Vector2::Scale({position.x, position.y}, viewportSize) + pixelOffset;

  UIGeometry geometry;
  // Here y goes up, so a lower anchor puts the top edge a whole text height above the point. The
  // text is painted opaque, and its alpha is given to AppendTo instead.
  PaintText(geometry, layout,
            {.topLeft = point + Vector2(-layout.size.x * share.x, layout.size.y * share.y),
             .color = color.WithAlpha(1),
             .effect = UILabelEffect::Outline});
  mesh_.Clear();
  geometry.AppendTo(mesh_, Color::white.WithAlpha(color.a));
  if (!mesh_.empty()) list.Add({.mesh = &mesh_, .texture = UISheet::Shared().texture()});
}

}  // namespace quenzo
