#pragma once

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
  // The open window, or else a new one that needs no display and shows nothing.
  static Window& Require();
  static Window* IfOpen();

  bool visible() const { return visible_; }
  int width() const;
  int height() const;
  void Resize(int width, int height);
  bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  bool hasFocus() const;
  bool closeRequested() const { return closeRequested_; }

  const std::string& deviceName() const { return deviceName_; }
  bool drawsInSoftware() const;

  void PollEvents();
  void Swap(int swapInterval);

 private:
  Window(const WindowOptions& options, bool visible);

  void FollowCursor();
  void Handle(const SDL_Event& event);

  SDL_Window* handle_ = nullptr;
  std::string deviceName_;
  bool visible_;
  bool closeRequested_ = false;
  int swapInterval_ = -1;
};

}  // namespace quenzo::gl
