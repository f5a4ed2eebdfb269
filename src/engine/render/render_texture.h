#pragma once

#include <memory>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace quenzo {

namespace gl {
class Framebuffer;
}

// A texture that cameras and blits draw into. It takes no graphics memory until it is first used.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture() override;

  // Where GL calls draw and Texture2D::ReadPixels reads; none means the screen.
  static inline Ref<RenderTexture> active;

  int width() const override { return width_; }
  int height() const override { return height_; }
  int depth() const { return depthBits_; }

  bool Create() { return true; }
  // Frees the graphics memory; the contents are lost.
  void Release();
  Image ReadImage();

  gl::TextureObject& OnDevice() override;
  gl::Framebuffer& framebuffer();
  // A framebuffer of this texture's size, depth and samples made elsewhere, to draw into from now on.
  void TakeFramebuffer(std::unique_ptr<gl::Framebuffer> framebuffer);

  // Samples per texel, 1 or 4; set it before the first use.
  int antiAliasing = 1;
  bool isPowerOfTwo = false;

 private:
  int width_;
  int height_;
  int depthBits_;
  std::unique_ptr<gl::Framebuffer> framebuffer_;
};

}  // namespace quenzo
