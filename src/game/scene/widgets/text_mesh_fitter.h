#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class TextMesh;

// Sizes a world text to its box whenever the text changes: it shrinks the characters until the text fits, then grows
// them until it touches the box in one direction.
class TextMeshFitter : public ScriptBehaviour {
 public:
  static void Describe(Schema<TextMeshFitter>& schema);

  static constexpr float kStep = 0.003f;
  static constexpr float kSmallest = 0.01f;
  // A text that measures nothing, such as one of spaces, would grow for ever.
  static constexpr int kMostSteps = 2000;

  void Fit();

  Vector3 maxSize{1, 0.4f, 0};  // In the object's local units.

 private:
  void Awake() override;
  void Update() override;

  Ref<TextMesh> textMesh;
  std::string lastText;
};

}  // namespace quenzo
