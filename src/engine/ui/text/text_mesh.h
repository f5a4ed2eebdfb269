// Text that stands in the 3D world, facing along -z: a name over a head, a sign. It is its own renderer.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/label_style.h"
#include "engine/ui/text/text_layout.h"

namespace quenzo {

class TextMesh : public Renderer {
 public:
  static void Describe(Schema<TextMesh>& schema);

  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawList& list) override;

  std::string text;
  Color color = Color::white;
  Ref<Font> font;
  // A line is `fontSize * characterSize / 10` units high.
  int fontSize = 13;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  UILabelEffect effect = UILabelEffect::Outline;

 private:
  using Inputs = std::tuple<std::string, Color, const Typeface*, TextAnchor, UILabelEffect, int>;

  Ref<Material> DefaultMaterial() const override;
  TextLayout Layout() const;
  Vector2 TopLeft(const TextLayout& layout) const;
  Matrix4x4 LayoutToWorld() const;

  DynamicMesh mesh_;
  std::optional<Inputs> built_;
};

}  // namespace quenzo
