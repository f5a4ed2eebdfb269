#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

namespace gl {
class TextureObject;
}

QUENZO_ENUM(FilterMode, Point, Bilinear, Trilinear);
QUENZO_ENUM(TextureWrapMode, Repeat, Clamp);

// Anything that a material can sample.
class Texture : public Asset {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;

  // For the drawing code: the up-to-date copy on the graphics device.
  virtual gl::TextureObject& OnDevice() = 0;

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  // Hints that this renderer is free to ignore, and does.
  int anisoLevel = 1;
  float mipMapBias = 0;
};

}  // namespace quenzo
