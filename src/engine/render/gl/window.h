#pragma once

#include <functional>
#include <string>

#include "engine/render/display.h"

struct SDL_Window;
union SDL_Event;

namespace quenzo::gl {

// The process's one window and its OpenGL ES 3 context. It lasts until the process ends, so that textures and meshes
// in statics never outlive it.
class Window {
 public:
  // Throws NotSupported when there is no display or no OpenGL ES 3, and InvalidOperation when one is open already.
  static Window& Open(const WindowOptions& options);
  // Opens the window, or one that shows nothing when not `visible`, on a thread of its own, so that the caller goes on
  // with work that needs no window while the display and the graphics driver load; the first call below waits for it
  // and takes its context over, and throws what the opening threw, then and at every call after.
  static void StartOpening(const WindowOptions& options, bool visible);
  // The open window, or else a new one that needs no display and shows nothing.
  static Window& Require();
  static Window* IfOpen();
  // Whether StartOpening's thread is still at work; true until it has opened the window or failed to.
  static bool StillOpening();
  // Has StartOpening's thread do `work` with the window's context once it has opened the window, beside the caller,
  // before it hands the context over: for what the first picture would otherwise wait for. Work that throws is passed
  // over. False, and nothing done, where no window is being opened or its thread has handed the context over already.
  static bool WhileOpening(std::function<void()> work);

  bool visible() const { return visible_; }
  int width() const;
  int height() const;
  void Resize(int width, int height);
  bool fullscreen() const;
  // Whether a framed window of that size fits in the part of its display that windows may use: its title bar and
  // bottom edge within it, its side edges allowed just past it.
  bool Fits(int width, int height) const;
  void SetFullscreen(bool fullscreen);
  bool hasFocus() const;
  bool closeRequested() const { return closeRequested_; }

  const std::string& deviceName() const { return deviceName_; }
  bool drawsInSoftware() const;

  void PollEvents();
  void Swap(int swapInterval);

 private:
  Window(const WindowOptions& options, bool visible);

  // Makes the window's context the calling thread's.
  void TakeContext();
  void FollowCursor();
  void Handle(const SDL_Event& event);
  // Whether a window manager frames this window, and so answers a request for full screen.
  bool IsFramed() const;
  // Makes a window that the display does not hold, with its frame, smaller in the same shape.
  void FitOnDisplay();
  void CoverDisplay(bool covering);

  SDL_Window* handle_ = nullptr;
  void* context_ = nullptr;
  std::string deviceName_;
  bool visible_;
  bool closeRequested_ = false;
  int swapInterval_ = -1;
  // Full screen without a window manager: the window itself covers the display, borderless, and these keep where it
  // stood before.
  bool coversDisplay_ = false;
  int windowedX_ = 0;
  int windowedY_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
};

}  // namespace quenzo::gl
