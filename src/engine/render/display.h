#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace quenzo {

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

struct FrameStatistics {
  int drawCalls = 0;
  int triangles = 0;
  // Draws with a mix of program, blending, depth and sampling that no draw of the run had before: each makes
  // the software renderer compile code for it.
  int newDrawStates = 0;
};

// Where frames go. Until one of the Open functions is called the run is headless: the screen has a size, but there is
// no graphics context and nothing is drawn before a screenshot or Camera::Render asks for it.
//
//   Display::OpenWindow({.title = "Quenzo"});
//   while (!Display::closeRequested()) {
//     Display::PollEvents();
//     FrameLoop::RunFrame();
//     Display::Present();
//   }
class Display {
 public:
  // Both throw NotSupported, with a message for the player, when OpenGL ES 3 is not to be had.
  static void OpenWindow(const WindowOptions& options);
  // Draws every frame, with no window: for benchmarks.
  static void OpenOffscreen(int width, int height);
  // As the two above, but the display and the graphics driver load on a thread of their own while the caller goes on
  // with work that needs no window, such as loading the first scene; the screen has the size asked for meanwhile.
  // Until they have loaded, frames run without drawing and the display reports no window, so that start-up's work
  // goes on in them. FinishOpening waits for them, as does whatever needs the window first, and throws what opening
  // threw.
  static void StartOpeningWindow(const WindowOptions& options);
  static void StartOpeningOffscreen(int width, int height);
  static void FinishOpening();
  // Whether the display started opening and has not opened yet, nor failed to; waits for nothing.
  static bool stillOpening();

  static bool drawsEveryFrame();

  // For a loading screen whose picture changes only when its owner says so: while `interval` is above 0, a frame is
  // drawn only after RequestPicture, once `interval` seconds of real time have passed since the last picture, or when
  // the screen's size has changed; the frames in between leave the last picture where it is and cost no drawing, so
  // the work behind the screen takes as few frames' time as it can. The interval runs from the moment the last
  // picture was shown. Setting the interval that is already set asks for nothing; 0 draws every frame again.
  static void LimitPictures(float interval);
  static void RequestPicture();
  // For what is painted over the whole of the next frame's picture, opaque, as it ends, as a fade held at its full
  // colour is: that frame's cameras that draw to the screen are not drawn, and the screen is cleared with `colour`,
  // if `stillCovers` still answers true as the frame starts to draw. It holds for the next frame alone. A screenshot
  // (Capture) draws the screen whole as ever.
  static void CoverNextPicture(Color colour, std::function<bool()> stillCovers);
  // Whether this frame draws a picture; false in a frame that LimitPictures passes over, or in a headless run.
  static bool drawsThisFrame();
  static bool hasWindow();
  static void Resize(int width, int height);

  // Hands the window's events to InputFeed, and follows Cursor. F11 and Alt+Enter switch to full screen and back.
  static void PollEvents();
  // Finishes the frame and shows it; once a frame, so a second call in the same frame does nothing. A run that draws
  // must present every frame: the software renderer holds each unfinished frame's work, and memory grows without end.
  static void Present();
  static bool closeRequested();
  static bool hasFocus();

  // Draws the scene as it is now.
  static Image Capture();
  static void SaveScreenshot(const std::filesystem::path& path);

  // Of the last frame that was drawn or captured.
  static FrameStatistics statistics();
  // Empty while there is no graphics context.
  static std::string deviceName();
};

}  // namespace quenzo
