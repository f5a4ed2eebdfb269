/*
 * Keeps the desktop options in the preferences and applies the volumes and window settings at
 * once. Setters write and save first, then act on the audio listener or the screen. Getters read
 * the preferences afresh and correct what they find, so no second copy of the choices is held
 * here.
 */
#include "game/storage/prefs/desktop_options.h"

#include <array>

#include "engine/audio/audio_listener.h"
#include "engine/base/math.h"
#include "engine/device/player_prefs.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"

namespace quenzo {
namespace {

constexpr char kFieldOfViewKey[] = "option.fieldOfView";
constexpr char kMusicVolumeKey[] = "option.musicVolume";
constexpr char kSoundVolumeKey[] = "option.soundVolume";
constexpr char kWindowWidthKey[] = "option.windowWidth";
constexpr char kWindowHeightKey[] = "option.windowHeight";
constexpr char kFullScreenKey[] = "option.fullScreen";

constexpr std::array<DesktopOptions::WindowSize, 5> kWindowSizes = {{
    {1024, 576},
    {1280, 720},
    {1600, 900},
    {1920, 1080},
    {2560, 1440},
}};

}  // namespace

float DesktopOptions::FieldOfView() {
  // Clamped on reading as well as on writing, so a stored 120 from elsewhere still comes back as
  // 90.
  return Mathf::Clamp(PlayerPrefs::GetFloat(kFieldOfViewKey, kDefaultFieldOfView), kLeastFieldOfView, kMostFieldOfView);
}

void DesktopOptions::SetFieldOfView(float degrees) {
  PlayerPrefs::SetFloat(kFieldOfViewKey, Mathf::Clamp(degrees, kLeastFieldOfView, kMostFieldOfView));
  PlayerPrefs::Save();
}

float DesktopOptions::MusicVolume() {
  return Mathf::Clamp01(PlayerPrefs::GetFloat(kMusicVolumeKey, 1));
}

void DesktopOptions::SetMusicVolume(float level) {
  PlayerPrefs::SetFloat(kMusicVolumeKey, Mathf::Clamp01(level));
  PlayerPrefs::Save();
  ApplyVolumes();
}

float DesktopOptions::SoundVolume() {
  return Mathf::Clamp01(PlayerPrefs::GetFloat(kSoundVolumeKey, 1));
}

void DesktopOptions::SetSoundVolume(float level) {
  PlayerPrefs::SetFloat(kSoundVolumeKey, Mathf::Clamp01(level));
  PlayerPrefs::Save();
  ApplyVolumes();
}

// Reads both volumes back from the preferences, so a setter must store its new level before
// calling this.
void DesktopOptions::ApplyVolumes() {
  AudioListener::musicVolume = MusicVolume();
  AudioListener::effectsVolume = SoundVolume();
}

std::span<const DesktopOptions::WindowSize> DesktopOptions::WindowSizes() {
  return kWindowSizes;
}

std::optional<DesktopOptions::WindowSize> DesktopOptions::StoredWindowSize() {
  const WindowSize size{PlayerPrefs::GetInt(kWindowWidthKey), PlayerPrefs::GetInt(kWindowHeightKey)};
  // Only a size from the table counts as a choice. With nothing stored the pair does not match,
  // and neither does a mixed one such as 1024 by 720.
  if (std::ranges::find(kWindowSizes, size) == kWindowSizes.end()) return std::nullopt;
  return size;
}

bool DesktopOptions::StoredFullScreen() {
  return PlayerPrefs::GetInt(kFullScreenKey, 0) == 1;
}

bool DesktopOptions::IsFullScreen() {
  return Display::hasWindow() ? Screen::fullScreen() : StoredFullScreen();
}

void DesktopOptions::SetWindowSize(WindowSize size) {
  // A size that is not offered is ignored: nothing is stored and the window stays as it is.
  if (std::ranges::find(kWindowSizes, size) == kWindowSizes.end()) return;
  PlayerPrefs::SetInt(kWindowWidthKey, size.width);
  PlayerPrefs::SetInt(kWindowHeightKey, size.height);
  PlayerPrefs::Save();
  // Uses the stored full-screen choice, not the window's present state, which may differ after a
  // command-line switch.
  Screen::SetResolution(size.width, size.height, StoredFullScreen());
}

void DesktopOptions::SetFullScreen(bool fullScreen) {
  PlayerPrefs::SetInt(kFullScreenKey, fullScreen ? 1 : 0);
  PlayerPrefs::Save();
  Screen::set_fullScreen(fullScreen);
}

}  // namespace quenzo
