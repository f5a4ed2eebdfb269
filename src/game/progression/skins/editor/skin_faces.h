#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;

// The skin being edited cut into its parts' faces and put back together. `regions` says where each face of each part
// lies in a skin (none outside the skin mode); `faceTextures` holds each face's picture, cut from the editor's
// `BaseTexture` and painted by the part view. Shared, like the editor's other state, by the painter and the screen.
class SkinFaces {
 public:
  using FaceRects = OrderedMap<std::string, Rect>;
  using FaceTextures = OrderedMap<std::string, Ref<Texture2D>>;

  static inline OrderedMap<std::string, FaceRects> regions;
  static inline OrderedMap<std::string, FaceTextures> faceTextures;

  static void RebuildRegions();
  static void BuildFaceTextures();
  static Ref<Texture2D> CropTexture(const Ref<Texture2D>& texture, Rect rectangle);
  static Ref<Texture2D> ComposeSkin(const OrderedMap<std::string, FaceTextures>& faces);
  // A face painted on one arm or leg is painted on both, as they share their region.
  static void ReplacePartFaces(const std::string& part, const FaceTextures& faces);
};

}  // namespace quenzo
