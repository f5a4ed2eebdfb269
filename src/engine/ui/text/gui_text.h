// Text over the view of each camera that sees its layer. The object's position is a viewport point, to which
// `pixelOffset` adds.
#pragma once

#include "engine/render/dynamic_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/font.h"

namespace quenzo {

class Camera;
struct DrawList;

class GUIText : public Behaviour {
 public:
  static void Describe(Schema<GUIText>& schema);
  static void SubmitAll(Ref<Camera> camera, DrawList& list);

  std::string text;
  Color color = Color::white;
  Ref<Font> font;
  int fontSize = 20;  // Pixels.
  TextAnchor anchor = TextAnchor::UpperLeft;
  Vector2 pixelOffset;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Submit(Vector2 viewportSize, DrawList& list);

  DynamicMesh mesh_;
};

}  // namespace quenzo
