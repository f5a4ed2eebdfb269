// A typeface as a resource ("*.font.yaml", naming an installed `file`), for text outside labels.
#pragma once

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

class Material;
class Typeface;

QUENZO_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

// (0, 0) for the upper left anchor, (1, 1) for the lower right one.
Vector2 AnchorShare(TextAnchor anchor);

class Font : public Asset {
 public:
  explicit Font(const Typeface& face) : face_(face) {}

  // The face of `font`, or the display face when there is no font.
  static const Typeface& FaceOf(const Ref<Font>& font);

  // What text meshes are drawn with.
  Ref<Material> material() const;

 private:
  const Typeface& face_;
};

}  // namespace quenzo
