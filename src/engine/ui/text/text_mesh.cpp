/*
 * Draws text as a mesh in the world. The layout is made at a fixed size, and LayoutToWorld scales
 * it to the size asked for. TopLeft shifts it so that the anchor falls on the object's position.
 * Submit keeps the painted mesh until something it was painted from changes, while bounds asks for
 * the layout at each call.
 */
#include "engine/ui/text/text_mesh.h"

#include "engine/ui/drawing/ui_materials.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/text/text_painter.h"
#include "engine/ui/ui_math.h"

namespace quenzo {
namespace {

// Glyphs are rendered at this size, however large the text is in the world.
constexpr float kPixelSize = 48;
constexpr float kUnitsPerPoint = 0.1f;

}  // namespace

QUENZO_REGISTER(TextMesh);

void TextMesh::Describe(Schema<TextMesh>& schema) {
  schema.Extends<Renderer>()
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("effect", &TextMesh::effect);
}

Ref<Material> TextMesh::DefaultMaterial() const {
  return UIMaterials::InWorld();
}

TextLayout TextMesh::Layout() const {
  return TextLayout::Make(
      {.text = text, .face = &Font::FaceOf(font), .fontSize = kPixelSize, .alignment = AnchorShare(anchor).x});
}

Vector2 TextMesh::TopLeft(const TextLayout& layout) const {
  const Vector2 share = AnchorShare(anchor);
  // In the layout's units with y up: a middle centre anchor on text of 100 by 48 gives (-50, 24).
  return {-layout.size.x * share.x, layout.size.y * share.y};
}

Matrix4x4 TextMesh::LayoutToWorld() const {
  const float scale = fontSize * characterSize * kUnitsPerPoint / kPixelSize;
  return transform()->localToWorldMatrix() * Matrix4x4::TRS({}, Quaternion::identity, Vector3::one * scale);
}

Bounds TextMesh::bounds() const {
  const TextLayout layout = Layout();
  const Matrix4x4 toWorld = LayoutToWorld();
  Bounds box(transform()->position(), Vector3::zero);
  // The rectangle starts at its lower edge, hence the height taken off the top.
  for (const Vector3 corner : UIMath::CornersOf({TopLeft(layout) - Vector2(0, layout.size.y), layout.size})) {
    box.Encapsulate(toWorld.MultiplyPoint(corner));
  }
  return box;
}

void TextMesh::Submit(const Camera& /*camera*/, DrawList& list) {
  // Whatever PaintText depends on has to be listed here, or the mesh goes stale. The font size,
  // character size and transform are left out because they only enter LayoutToWorld, which is
  // applied anew at each submit.
  const Inputs inputs{text, color, &Font::FaceOf(font), anchor, effect, UISheet::Shared().generation()};
  if (built_ != inputs) {
    built_ = inputs;
    const TextLayout layout = Layout();
    UIGeometry geometry;
    PaintText(geometry, layout, {.topLeft = TopLeft(layout), .color = color.WithAlpha(1), .effect = effect});
    mesh_.Clear();
    geometry.AppendTo(mesh_, Color::white.WithAlpha(color.a));
  }
  if (mesh_.empty()) return;
  Batch batch = MakeBatch(mesh_);
  batch.texture = UISheet::Shared().texture();
  batch.localToWorld = LayoutToWorld();
  list.Add(std::move(batch));
}

}  // namespace quenzo
