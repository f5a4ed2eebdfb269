/*
 * Compares the text with its last value on each update and refits it on a change, by stepping the
 * character size and measuring the rendered bounds again after each step. Texts of fewer than two
 * characters keep their size.
 */
#include "game/scene/widgets/text_mesh_fitter.h"

#include "engine/ui/text/text_mesh.h"

namespace quenzo {

QUENZO_REGISTER(TextMeshFitter);

void TextMeshFitter::Describe(Schema<TextMeshFitter>& schema) {
  schema.Field("maxSize", &TextMeshFitter::maxSize);
}

void TextMeshFitter::Awake() {
  textMesh = GetComponent<TextMesh>();
}

void TextMeshFitter::Update() {
  if (!textMesh) return;
  if (textMesh->text != lastText && textMesh->text.size() > 1) {
    const Quaternion rotation = transform()->rotation();
    // The bounds lie along the world axes, so a turned text would measure too large; it is
    // measured upright and then turned back.
    transform()->set_rotation(Quaternion::identity);
    Fit();
    transform()->set_rotation(rotation);
  }
  lastText = textMesh->text;
}

void TextMeshFitter::Fit() {
  const float scale = transform()->lossyScale().x;
  // At a scale of 2 the default box of 1 by 0.4 becomes 2 by 0.8 in world units.
  const float width = scale * maxSize.x;
  const float height = scale * maxSize.y;
  const auto size = [&] { return textMesh->bounds().size(); };
  for (int step = 0; step < kMostSteps; ++step) {
    const Vector3 measured = size();
    if (measured.x <= width && measured.y <= height) break;
    if (textMesh->characterSize <= kSmallest) break;
    textMesh->characterSize -= kStep;
  }
  for (int step = 0; step < kMostSteps; ++step) {
    const Vector3 measured = size();
    if (measured.x >= width || measured.y >= height) break;
    textMesh->characterSize += kStep;
  }
}

}  // namespace quenzo
