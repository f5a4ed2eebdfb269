/*
 * Registers the font resource, whose document may hold only the key `file`, and supplies the face,
 * material and anchor shares that text is drawn with.
 */
#include "engine/ui/text/font.h"

#include "engine/scene/resources.h"
#include "engine/ui/drawing/ui_materials.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {
namespace {

Ref<Object> LoadFont(const ContentNode& document) {
  document.AllowKeys({"file"});
  return Create<Font>(Typeface::Get(document.Require("file").Text()));
}

const ResourceKind kFontKind = ResourceKind::Of<Font>("font", &LoadFont);

}  // namespace

Vector2 AnchorShare(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  // Relies on TextAnchor listing rows of three: MiddleRight is 5, which gives (1, 0.5).
  return {index % 3 * 0.5f, index / 3 * 0.5f};
}

const Typeface& Font::FaceOf(const Ref<Font>& font) {
  return font ? font->face_ : Typeface::Default();
}

Ref<Material> Font::material() const {
  return UIMaterials::InWorld();
}

}  // namespace quenzo
