/*
 * Turns SDL's keyboard, mouse, wheel and touch events into calls on InputFeed, one event at a
 * time. FeedInput chooses by event type and leaves key codes, button numbers and positions to
 * small translators. Positions are turned over on the way, since SDL counts y from the top and the
 * game from the bottom. The finger table in FeedFinger is the only state kept between events, so a
 * finger's down must come before its motion and up.
 */
#include "engine/render/gl/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"

namespace quenzo::gl {
namespace {

// A run of scancodes whose key codes follow one another too.
struct KeyRun {
  SDL_Scancode first;
  KeyCode key;
  int count = 1;
};

// The digits need two rows because SDL's scancode for 0 follows that of 9 instead of preceding
// that of 1.
constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
};

KeyCode KeyOf(const SDL_KeyboardEvent& event) {
  for (const KeyRun& run : kKeyRuns) {
    // Scancodes tell a key's place on the keyboard, not its letter in the layout. SDL_SCANCODE_D
    // lies 3 past the start of its run of 26, so it becomes KeyCode::A + 3; a scancode before the
    // run gives a negative offset and is passed over.
    const int offset = event.keysym.scancode - run.first;
    if (offset >= 0 && offset < run.count) return static_cast<KeyCode>(static_cast<int>(run.key) + offset);
  }
  return KeyCode::None;
}

int ButtonOf(const SDL_MouseButtonEvent& event) {
  // SDL numbers the middle button 2 and the right one 3, so subtracting 1 would swap them.
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void FeedMouseMotion(const SDL_MouseMotionEvent& event, Vector2 windowSize) {
  if (Cursor::IsCaptured()) {
    InputFeed::MouseMoveBy(Vector2(event.xrel, -event.yrel));
  } else {
    // In a window 720 high, SDL's top row 0 becomes 719 and its bottom row 719 becomes 0.
    InputFeed::MouseMoveTo(Vector2(event.x, windowSize.y - 1 - event.y));
  }
}

void FeedMousePress(const SDL_MouseButtonEvent& event, Vector2 windowSize) {
  // The pointer may have been moved while it was captured, or over another window.
  if (!Cursor::IsCaptured()) InputFeed::MouseMoveTo(Vector2(event.x, windowSize.y - 1 - event.y));
  InputFeed::MouseDown(ButtonOf(event));
}

// The system's finger ids are arbitrary; the game's are the lowest number that is free.
void FeedFinger(const SDL_TouchFingerEvent& event, Vector2 windowSize) {
  constexpr size_t kMaxFingers = 10;
  static std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers;

  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  // One search serves both cases: a new finger looks for the first empty slot, a known one for the
  // slot that holds its id.
  const auto wanted = event.type == SDL_FINGERDOWN ? std::nullopt : std::optional(event.fingerId);
  const auto slot = std::ranges::find(fingers, wanted);
  // An eleventh finger finds no slot and is dropped, and so are its later events, since its id was
  // never stored.
  if (slot == fingers.end()) return;

  const int id = static_cast<int>(slot - fingers.begin());
  // Finger positions are fractions of the window: (0.25, 0.25) in one of 800 by 600 becomes (200,
  // 450).
  const Vector2 position(event.x * windowSize.x, (1 - event.y) * windowSize.y);
  if (event.type == SDL_FINGERDOWN) {
    *slot = event.fingerId;
    InputFeed::TouchDown(id, position, event.pressure);
  } else if (event.type == SDL_FINGERMOTION) {
    InputFeed::TouchMove(id, position, event.pressure);
  } else {
    // With fingers 0 and 1 down, lifting 0 frees that number for the next touch while the other
    // stays 1.
    slot->reset();
    InputFeed::TouchUp(id);
  }
}

}  // namespace

void FeedInput(const SDL_Event& event, Vector2 windowSize) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return InputFeed::KeyDown(KeyOf(event.key));
    case SDL_KEYUP:
      return InputFeed::KeyUp(KeyOf(event.key));
    case SDL_TEXTINPUT:
      return InputFeed::Type(event.text.text);
    case SDL_MOUSEMOTION:
      return FeedMouseMotion(event.motion, windowSize);
    case SDL_MOUSEBUTTONDOWN:
      return FeedMousePress(event.button, windowSize);
    case SDL_MOUSEBUTTONUP:
      return InputFeed::MouseUp(ButtonOf(event.button));
    case SDL_MOUSEWHEEL:
      return InputFeed::Scroll({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return FeedFinger(event.tfinger, windowSize);
    default:
      return;
  }
}

}  // namespace quenzo::gl
