/*
 * Makes the framebuffer on demand: reading, sampling and drawing go through framebuffer(), which
 * builds one when none is held, so the texture stays usable after Release().
 */
#include "engine/render/render_texture.h"

#include "engine/base/errors.h"
#include "engine/render/gl/objects.h"

namespace quenzo {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
  if (width <= 0 || height <= 0) throw ArgumentError(fmt::format("A render texture cannot be {} x {}", width, height));
  wrapMode = TextureWrapMode::Clamp;
}

// Defaulted here because destroying the unique_ptr needs the complete gl::Framebuffer, which the
// header only declares.
RenderTexture::~RenderTexture() = default;

void RenderTexture::Release() {
  framebuffer_.reset();
}

Image RenderTexture::ReadImage() {
  return framebuffer().Read();
}

gl::TextureObject& RenderTexture::OnDevice() {
  return framebuffer().texture();
}

gl::Framebuffer& RenderTexture::framebuffer() {
  // antiAliasing is read only here, so a later change waits for the next framebuffer built.
  if (!framebuffer_) framebuffer_ = std::make_unique<gl::Framebuffer>(width_, height_, depthBits_ > 0, antiAliasing);
  return *framebuffer_;
}

void RenderTexture::TakeFramebuffer(std::unique_ptr<gl::Framebuffer> framebuffer) {
  framebuffer_ = std::move(framebuffer);
}

}  // namespace quenzo
