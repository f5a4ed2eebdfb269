#include "engine/render/gl/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <exception>
#include <future>
#include <mutex>
#include <vector>

#include "engine/base/errors.h"
#include "engine/input/cursor.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/window_input.h"

namespace quenzo::gl {
namespace {

constexpr int kMinimumWidth = 480;
// How long a new window waits for a window manager to frame it.
constexpr Uint32 kFrameWaitMilliseconds = 250;
constexpr int kMinimumHeight = 320;
constexpr int kHiddenSide = 16;

Window* openWindow = nullptr;
// A window being opened by StartOpening, and what its opening threw.
std::future<Window*> opening;
std::exception_ptr openingFailure;
// On the thread that opens it, the window whose context that thread holds.
thread_local Window* openedHere = nullptr;

// What the opening thread is to do with the context before it hands it over; closed once it has done the last.
struct WorkWhileOpening {
  std::mutex lock;
  std::vector<std::function<void()>> waiting;
  bool open = false;
};

WorkWhileOpening& Waiting() {
  static WorkWhileOpening work;
  return work;
}

void DoWorkWhileOpening() {
  WorkWhileOpening& work = Waiting();
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      const std::scoped_lock held(work.lock);
      if (work.waiting.empty()) {
        work.open = false;
        return;
      }
      batch.swap(work.waiting);
    }
    for (const std::function<void()>& step : batch) {
      try {
        step();
      } catch (const std::exception&) {
      }
    }
  }
}

[[noreturn]] void FailToOpen(std::string_view what) {
  throw NotSupported(fmt::format("{} ({}). The game needs a display and a driver for OpenGL ES 3; Mesa's will do.",
                                 what, SDL_GetError()));
}

// The GL function loader looks each function up the first time it is called, and each time asks whether the context
// is GLX's by looking for GLX's library among those loaded, without loading it. Where the context is EGL's (drawing
// offscreen, or on Wayland) nothing has loaded that library, so each look searches the library path afresh, which
// came to tens of milliseconds of the first pictures. With the library loaded, here on the thread that opens the
// display, each look is answered at once, and the context stays EGL's. Where the library is missing nothing changes.
void LoadGlxLibraryForTheLoadersLooks() {
  static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  (void)library;
}

// The software renderer takes the memory for each frame's triangles from the heap and gives it back as the frame ends.
// The heap handed what lay free at its top back to the system (beyond 128 KB), so each frame that drew much took it
// again a page at a time: in the busiest match up to a thousand page faults a frame, tens of thousands in a fight, in
// the game thread's hand-over of the draws. The top is kept up to this much instead; the peak of resident memory stays
// where it was, since what is kept is what the busiest frames held anyway.
constexpr int kHeapTopKept = 64 << 20;

void KeepTheHeapTopForTheRenderersFrames() {
  static const bool kept = mallopt(M_TRIM_THRESHOLD, kHeapTopKept) != 0;
  (void)kept;
}

void StartVideo(bool visible) {
  if (!visible) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  // Input makes a mouse of the first finger itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front is also the player's click on what lies under it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen("No display could be opened");
  // With no screen to show on, the video system falls back to drawing nowhere: a window there would run the whole
  // game unseen. Only someone who names such a driver himself gets one.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (visible && (driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("there is no screen to show a window on");
    FailToOpen("No display could be opened");
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // Frames are drawn elsewhere and only copied to the window.
  LoadGlxLibraryForTheLoadersLooks();
}

bool TogglesFullscreen(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  const SDL_Keysym& key = event.key.keysym;
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

Window::Window(const WindowOptions& options, bool visible) : visible_(visible) {
  StartVideo(visible);
  const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
  handle_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (handle_ == nullptr) FailToOpen("No window could be opened");
  context_ = SDL_GL_CreateContext(handle_);
  if (context_ == nullptr) FailToOpen("OpenGL ES 3 could not be started");
  if (visible) SDL_SetWindowMinimumSize(handle_, kMinimumWidth, kMinimumHeight);
  deviceName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (drawsInSoftware()) KeepTheHeapTopForTheRenderersFrames();
  if (visible) {
    // The window opens framed first, so that the way to full screen can follow whether a manager frames it, and a
    // window can be kept, frame and all, on the display.
    for (const Uint32 start = SDL_GetTicks(); !IsFramed() && SDL_GetTicks() - start < kFrameWaitMilliseconds;) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    if (options.fullscreen) {
      SetFullscreen(true);
    } else {
      FitOnDisplay();
    }
  }
}

// A window that the display cannot hold with its title bar and edges, as the default size on a display of the same
// size, is made smaller in the same shape and centred, so that no part of the game stands off the screen.
void Window::FitOnDisplay() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(handle_));
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(handle_, &width, &height);
  if (width <= 0 || height <= 0 || Fits(width, height)) return;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SDL_GetWindowBordersSize(handle_, &top, &left, &bottom, &right);
  const float scale = std::min(static_cast<float>(usable.w) / static_cast<float>(width),
                               static_cast<float>(usable.h - top - bottom) / static_cast<float>(height));
  const int fittedWidth = std::max(kMinimumWidth, static_cast<int>(static_cast<float>(width) * scale));
  const int fittedHeight = std::max(kMinimumHeight, static_cast<int>(static_cast<float>(height) * scale));
  SDL_SetWindowSize(handle_, fittedWidth, fittedHeight);
  // The position is the client area's: the title bar stands above it.
  SDL_SetWindowPosition(handle_, usable.x + (usable.w - fittedWidth) / 2,
                        usable.y + top + (usable.h - top - bottom - fittedHeight) / 2);
}

Window& Window::Open(const WindowOptions& options) {
  if (openWindow != nullptr || opening.valid() || openingFailure) {
    throw InvalidOperation("The window must be opened once, before anything is drawn");
  }
  openWindow = new Window(options, true);
  return *openWindow;
}

void Window::StartOpening(const WindowOptions& options, bool visible) {
  if (openWindow != nullptr || opening.valid() || openingFailure) {
    throw InvalidOperation("The window must be opened once, before anything is drawn");
  }
  {
    const std::scoped_lock held(Waiting().lock);
    Waiting().open = true;
  }
  opening = std::async(std::launch::async, [options, visible] {
    // SDL keeps some state for each thread that calls it (the current context, the last error); it frees that
    // itself only for threads of its own making, so this one frees it as it ends, however it ends.
    struct ThreadStateRelease {
      ~ThreadStateRelease() { SDL_TLSCleanup(); }
    } releaseThreadState;
    // Whatever happens, nothing more is taken on once this thread ends.
    struct Closing {
      ~Closing() {
        const std::scoped_lock held(Waiting().lock);
        Waiting().open = false;
        Waiting().waiting.clear();
      }
    } closing;
    auto* window = new Window(visible ? options : WindowOptions{.width = kHiddenSide, .height = kHiddenSide}, visible);
    openedHere = window;
    // The shader compiler sets itself up for the first program it compiles, which the first picture would wait for.
    Program::SetUpCompiler();
    DoWorkWhileOpening();
    openedHere = nullptr;
    SDL_GL_MakeCurrent(window->handle_, nullptr);
    return window;
  });
}

bool Window::WhileOpening(std::function<void()> work) {
  WorkWhileOpening& waiting = Waiting();
  const std::scoped_lock held(waiting.lock);
  if (!waiting.open) return false;
  waiting.waiting.push_back(std::move(work));
  return true;
}

void Window::TakeContext() {
  if (SDL_GL_MakeCurrent(handle_, context_) != 0) FailToOpen("OpenGL ES 3 could not be started");
}

Window* Window::IfOpen() {
  if (openingFailure) std::rethrow_exception(openingFailure);
  if (opening.valid()) {
    try {
      Window* window = opening.get();
      window->TakeContext();
      openWindow = window;
    } catch (...) {
      openingFailure = std::current_exception();
      throw;
    }
  }
  return openWindow;
}

bool Window::StillOpening() {
  return opening.valid() && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

Window& Window::Require() {
  if (openedHere != nullptr) return *openedHere;
  if (IfOpen() == nullptr) openWindow = new Window({.width = kHiddenSide, .height = kHiddenSide}, false);
  return *openWindow;
}

int Window::width() const {
  int width = 0;
  SDL_GetWindowSize(handle_, &width, nullptr);
  return width;
}

int Window::height() const {
  int height = 0;
  SDL_GetWindowSize(handle_, nullptr, &height);
  return height;
}

void Window::Resize(int width, int height) {
  if (coversDisplay_) {
    // The size to come back to when the full screen ends.
    windowedWidth_ = width;
    windowedHeight_ = height;
    return;
  }
  SDL_SetWindowSize(handle_, width, height);
}

bool Window::fullscreen() const {
  return coversDisplay_ || (SDL_GetWindowFlags(handle_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Full screen is asked of the window manager. Where no manager frames the window, nobody would answer, and the
// frames would be drawn for a screen that the window does not fill: the window then covers the display itself.
void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == this->fullscreen()) return;
  if (coversDisplay_) return CoverDisplay(false);
  if (fullscreen && visible_ && !IsFramed()) return CoverDisplay(true);
  SDL_SetWindowFullscreen(handle_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::Fits(int width, int height) const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(handle_)), &usable) != 0) return true;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (!coversDisplay_ && !fullscreen()) SDL_GetWindowBordersSize(handle_, &top, &left, &bottom, &right);
  // The title bar and the bottom edge must stay on the display; the thin side edges may stand just past it, so that a
  // window as wide as the display, as the game opens on a display of its default width, is offered again once left.
  return width <= usable.w && height + top + bottom <= usable.h;
}

bool Window::IsFramed() const {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(handle_, &top, &left, &bottom, &right) != 0) return false;
  return top > 0 || left > 0 || bottom > 0 || right > 0;
}

void Window::CoverDisplay(bool covering) {
  if (covering) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(handle_)), &bounds) != 0) return;
    SDL_GetWindowPosition(handle_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(handle_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowBordered(handle_, SDL_FALSE);
    SDL_SetWindowPosition(handle_, bounds.x, bounds.y);
    SDL_SetWindowSize(handle_, bounds.w, bounds.h);
  } else {
    SDL_SetWindowBordered(handle_, SDL_TRUE);
    SDL_SetWindowSize(handle_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(handle_, windowedX_, windowedY_);
  }
  coversDisplay_ = covering;
}

bool Window::hasFocus() const {
  return (SDL_GetWindowFlags(handle_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::drawsInSoftware() const {
  return deviceName_.starts_with("llvmpipe") || deviceName_.starts_with("softpipe");
}

void Window::PollEvents() {
  FollowCursor();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
  }
}

void Window::FollowCursor() {
  const SDL_bool captured = Cursor::IsCaptured() ? SDL_TRUE : SDL_FALSE;
  if (SDL_GetRelativeMouseMode() != captured) SDL_SetRelativeMouseMode(captured);
  SDL_SetWindowMouseGrab(handle_, Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
  } else if (TogglesFullscreen(event)) {
    SetFullscreen(!fullscreen());
  } else {
    FeedInput(event, Vector2(width(), height()));
  }
}

void Window::Swap(int swapInterval) {
  if (swapInterval != swapInterval_) {
    swapInterval_ = swapInterval;
    SDL_GL_SetSwapInterval(swapInterval);
  }
  SDL_GL_SwapWindow(handle_);
}

}  // namespace quenzo::gl
