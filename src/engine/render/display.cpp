#include "engine/render/display.h"

#include <chrono>
#include <functional>
#include <optional>

#include "engine/base/guard.h"
#include "engine/render/camera.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/painter.h"
#include "engine/render/gl/window.h"
#include "engine/render/graphics.h"
#include "engine/render/pipeline/draw_queue.h"
#include "engine/render/pipeline/screen_surface.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

bool drawing = false;

// LimitPictures: the interval, and what the last picture was drawn at.
struct PictureLimit {
  float interval = 0;
  bool requested = false;
  bool skipping = false;
  double drawnAt = -1;
  int drawnWidth = 0;
  int drawnHeight = 0;
};

PictureLimit& Limit() {
  static PictureLimit limit;
  return limit;
}

// Real time, even where the game's clock is simulated: the limit is about what the screen shows a person.
double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Settles at the start of the drawing whether this frame draws.
bool SkipsThisPicture() {
  PictureLimit& limit = Limit();
  limit.skipping = false;
  if (limit.interval <= 0) return false;
  const double now = RealSeconds();
  const bool resized = ScreenSurface::width != limit.drawnWidth || ScreenSurface::height != limit.drawnHeight;
  if (!limit.requested && !resized && limit.drawnAt >= 0 && now - limit.drawnAt < limit.interval) {
    limit.skipping = true;
    return true;
  }
  limit.requested = false;
  limit.drawnAt = now;
  limit.drawnWidth = ScreenSurface::width;
  limit.drawnHeight = ScreenSurface::height;
  return false;
}

// CoverNextPicture's: the frame whose picture is painted over whole, with what.
struct PictureCover {
  int frame = -1;
  Color colour;
  std::function<bool()> stillCovers;
};

PictureCover& NextCover() {
  static PictureCover cover;
  return cover;
}

// The colour that this frame's picture is to be painted over with, whole, if it is.
std::optional<Color> CoverOfThisPicture() {
  PictureCover& cover = NextCover();
  if (cover.frame != Time::frameCount()) return std::nullopt;
  cover.frame = -1;
  const std::function<bool()> stillCovers = std::move(cover.stillCovers);
  if (stillCovers && !stillCovers()) return std::nullopt;
  return cover.colour;
}

bool CoversScreen(const Ref<Camera>& camera) {
  const bool clearsColor =
      camera->clearFlags == CameraClearFlags::Skybox || camera->clearFlags == CameraClearFlags::SolidColor;
  return clearsColor && !camera->targetTexture && camera->rect == Rect(0, 0, 1, 1);
}

// Under a cover that hides every camera, what the scene's hooks build for a camera (the interface's meshes and the
// pictures painted for them) is still built and sent to the device, so that the first picture after the cover draws
// only what changed in its own frame, not everything that changed while nothing was drawn.
void KeepReady(const Ref<Camera>& camera) {
  DrawList list;
  DrawHook::Run(DrawHook::Stage::Scene, camera, list);
  for (const Batch& batch : list.batches) {
    if (batch.mesh && !batch.mesh->empty()) batch.mesh->OnDevice();
    // A picture that a camera draws into is made as that camera draws.
    if (const Ref<Texture2D> texture = batch.texture.As<Texture2D>()) texture->OnDevice();
  }
}

// `coveredWith`: the whole picture is painted over with that colour as the frame ends.
void DrawScreen(std::optional<Color> coveredWith = std::nullopt) {
  const DrawHook::Picture picture;
  gl::Painter::statistics = {};
  const gl::Painter painter(gl::View::InPixels(ScreenSurface::Target()));
  const std::vector<Ref<Camera>> cameras = Camera::allCameras();
  const auto lastCover = std::ranges::find_if(cameras.rbegin(), cameras.rend(), &CoversScreen);
  const Ref<Camera> cover = lastCover == cameras.rend() ? nullptr : *lastCover;
  if (coveredWith) {
    painter.Clear(*coveredWith);
  } else if (!cover) {
    painter.Clear(Color::black);
  }

  // What would be painted over is not drawn at all: a menu opened over a match costs only the menu.
  bool hidden = cover || coveredWith;
  for (const Ref<Camera>& camera : cameras) {
    if (camera == cover && !coveredWith) hidden = false;
    if (!camera) continue;
    if (hidden && !camera->targetTexture) {
      if (coveredWith) Guard(camera.Get(), "drawing", [&] { KeepReady(camera); });
      continue;
    }
    Guard(camera.Get(), "drawing", [&] { camera->Render(); });
  }
  DrawQueue::DrawOverlay(DrawHook::Stage::ScreenOverlay, nullptr, painter);
}

// A frame that began drawing while the display was still opening draws nothing and presents nothing.
int frameBeforeTheDisplay = -1;

bool BeforeTheDisplay() {
  if (frameBeforeTheDisplay == Time::frameCount()) return true;
  if (!gl::Window::StillOpening()) return false;
  frameBeforeTheDisplay = Time::frameCount();
  return true;
}

void DrawFrame() {
  if (drawing && !BeforeTheDisplay() && !SkipsThisPicture()) DrawScreen(CoverOfThisPicture());
}

constexpr int kAfterImmediateGui = 100;
const FrameHook kHook(FramePhase::Draw, &DrawFrame, kAfterImmediateGui);

void FollowWindowSize() {
  const gl::Window& window = gl::Window::Require();
  ScreenSurface::width = std::max(window.width(), 1);
  ScreenSurface::height = std::max(window.height(), 1);
}

}  // namespace

void Display::OpenWindow(const WindowOptions& options) {
  gl::Window::Open(options);
  FollowWindowSize();
  drawing = true;
}

void Display::OpenOffscreen(int width, int height) {
  gl::Window::Require();
  Resize(width, height);
  drawing = true;
}

void Display::StartOpeningWindow(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    throw ArgumentError(fmt::format("The screen cannot be {} x {}", options.width, options.height));
  }
  gl::Window::StartOpening(options, true);
  ScreenSurface::width = options.width;
  ScreenSurface::height = options.height;
  ScreenSurface::MakeAhead();
  drawing = true;
}

void Display::StartOpeningOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError(fmt::format("The screen cannot be {} x {}", width, height));
  gl::Window::StartOpening({}, false);
  ScreenSurface::width = width;
  ScreenSurface::height = height;
  ScreenSurface::MakeAhead();
  drawing = true;
}

void Display::FinishOpening() {
  gl::Window::IfOpen();
  if (hasWindow()) FollowWindowSize();
}

bool Display::stillOpening() {
  return gl::Window::StillOpening();
}

bool Display::drawsEveryFrame() {
  return drawing;
}

void Display::LimitPictures(float interval) {
  PictureLimit& limit = Limit();
  interval = std::max(interval, 0.f);
  // The same limit again, as when one still screen hands over to another that shows the same, asks for no picture.
  if (interval > 0 && interval == limit.interval) return;
  limit.interval = interval;
  limit.requested = true;
  if (limit.interval <= 0) limit.skipping = false;
}

void Display::RequestPicture() {
  Limit().requested = true;
}

bool Display::drawsThisFrame() {
  return drawing && !BeforeTheDisplay() && !Limit().skipping;
}

bool Display::hasWindow() {
  if (gl::Window::StillOpening()) return false;
  return gl::Window::IfOpen() && gl::Window::IfOpen()->visible();
}

void Display::Resize(int width, int height) {
  if (width <= 0 || height <= 0) throw ArgumentError(fmt::format("The screen cannot be {} x {}", width, height));
  if (hasWindow()) {
    gl::Window::Require().Resize(width, height);
    FollowWindowSize();
  } else {
    ScreenSurface::width = width;
    ScreenSurface::height = height;
  }
}

void Display::PollEvents() {
  if (!hasWindow()) return;
  gl::Window::Require().PollEvents();
  FollowWindowSize();
}

void Display::CoverNextPicture(Color colour, std::function<bool()> stillCovers) {
  NextCover() = {Time::frameCount() + 1, colour, std::move(stillCovers)};
}

void Display::Present() {
  static int presentedFrame = -1;
  if (!drawing || BeforeTheDisplay() || presentedFrame == Time::frameCount()) return;
  presentedFrame = Time::frameCount();
  // The window goes on showing the last picture.
  if (Limit().skipping) return;
  GL::DrawOverFrame();
  gl::Framebuffer& frame = ScreenSurface::Target()->framebuffer();
  if (hasWindow()) {
    frame.CopyToWindow();
    gl::Window::Require().Swap(QualitySettings::vSyncCount);
  } else {
    frame.Finish();
  }
  // The interval runs from the moment the picture is shown: one that took longer than the interval to draw is not
  // followed by another straight away.
  if (Limit().interval > 0) Limit().drawnAt = RealSeconds();
}

bool Display::closeRequested() {
  return hasWindow() && gl::Window::Require().closeRequested();
}

bool Display::hasFocus() {
  return !hasWindow() || gl::Window::Require().hasFocus();
}

Image Display::Capture() {
  DrawScreen();
  GL::DrawOverFrame();
  Image image = ScreenSurface::Target()->ReadImage();
  for (Color32& texel : image.texels) {
    texel.a = 255;
  }
  return image;
}

void Display::SaveScreenshot(const std::filesystem::path& path) {
  Capture().SavePng(path);
}

FrameStatistics Display::statistics() {
  return gl::Painter::statistics;
}

std::string Display::deviceName() {
  return gl::Window::IfOpen() ? gl::Window::IfOpen()->deviceName() : "";
}

}  // namespace quenzo
