#include "engine/device/clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/base/clock.h"

namespace quenzo {
namespace {

std::string privateText;

// A simulated run must neither read nor spoil what the person at the machine has copied.
bool UsesDesktop() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !Clock::IsSimulated();
}

}  // namespace

std::string Clipboard::text() {
  if (!UsesDesktop()) return privateText;
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void Clipboard::set_text(const std::string& text) {
  privateText = text;
  if (UsesDesktop()) SDL_SetClipboardText(text.c_str());
}

}  // namespace quenzo
