/*
 * Keeps the player's options in file-wide Option objects, each pairing a preference key with a
 * cached value. A getter passes its default to Get, which goes to PlayerPrefs only while the cache
 * is empty; a setter fills the cache and writes to PlayerPrefs at once. The custom-settings mark
 * bypasses this and goes to PlayerPrefs at every call.
 */
#include "game/core/definitions/player_options.h"

#include <optional>
#include <type_traits>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/device_screen.h"

namespace quenzo {
namespace {

// One preference, read on first use and written through.
template <class T>
struct Option {
  // The fallback counts only while nothing is cached. Whatever the first read yields, the fallback
  // included, is kept and answers later calls until Set replaces it, so a change made directly in
  // PlayerPrefs goes unnoticed.
  T Get(T fallback) {
    if (!cached) {
      if constexpr (std::is_same_v<T, float>) {
        cached = PlayerPrefs::GetFloat(key, fallback);
      } else if constexpr (std::is_same_v<T, bool>) {
        // Booleans are kept as integers, and only exactly 1 reads as true; a stored 2 would read
        // as false.
        cached = PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1;
      } else {
        cached = PlayerPrefs::GetInt(key, fallback);
      }
    }
    return *cached;
  }

  void Set(T value) {
    // With the cache filled here, a Get after a Set never reads the preference, even if no Get
    // came before.
    cached = value;
    if constexpr (std::is_same_v<T, float>) {
      PlayerPrefs::SetFloat(key, value);
    } else {
      PlayerPrefs::SetInt(key, static_cast<int>(value));
    }
  }

  const char* key;
  // Empty means not read or set yet, which keeps that state apart from a real false or 0.
  std::optional<T> cached = std::nullopt;
};

constexpr float kDefaultSensitivity = 12;
constexpr float kDefaultPressureThreshold = 0.8f;
constexpr char kCustomSettingsKey[] = "online.customSettings";

// The texts are the keys under which values are stored; with a changed text, a value saved under
// the old one would no longer be found.
Option<float> sensitivityOption{"option.sensitivity"};
Option<bool> chatOption{"option.chat"};
Option<bool> buttonsOption{"option.fireAndJumpButtons"};
Option<float> pressureOption{"option.pressureThreshold"};
Option<bool> hardPressDefaultOption{"option.hardPressDefault"};
Option<bool> hardPressJumpsOption{"option.hardPressJumps"};
Option<bool> hardPressFiresOption{"option.hardPressFires"};
Option<bool> friendNoticesOption{"option.friendNotices"};
Option<bool> notificationsOption{"option.notifications"};
Option<int> plainRoomsOption{"online.plainRooms"};
Option<bool> beginnerRoomsOption{"online.beginnerRooms"};
Option<int> matchesPlayedOption{"online.matchesPlayed"};
Option<int> experimentGroupOption{"online.experimentGroup"};

}  // namespace

float PlayerOptions::get_LookSensitivity() {
  return sensitivityOption.Get(kDefaultSensitivity);
}
void PlayerOptions::set_LookSensitivity(float sensitivity) {
  sensitivityOption.Set(sensitivity);
}

bool PlayerOptions::get_ChatShown() {
  return chatOption.Get(true);
}
void PlayerOptions::set_ChatShown(bool on) {
  chatOption.Set(on);
}

bool PlayerOptions::get_PressureTouchEnabled() {
  // Without pressure touch the cache is filled with true before Get can read the preference, so a
  // stored false is passed over. Nothing is written. Once the setter has run, the cache is no
  // longer empty and the player's choice holds for the rest of the run.
  if (!buttonsOption.cached && !DeviceScreen::get_HasPressureTouch()) buttonsOption.cached = true;
  return buttonsOption.Get(true);
}
void PlayerOptions::set_PressureTouchEnabled(bool on) {
  buttonsOption.Set(on);
}

float PlayerOptions::get_PressureThreshold() {
  return pressureOption.Get(kDefaultPressureThreshold);
}
void PlayerOptions::set_PressureThreshold(float pressure) {
  pressureOption.Set(pressure);
}

bool PlayerOptions::get_HardPressByDefault() {
  return hardPressDefaultOption.Get(true);
}
void PlayerOptions::set_HardPressByDefault(bool on) {
  hardPressDefaultOption.Set(on);
}

bool PlayerOptions::get_HardPressJumps() {
  // The argument is evaluated at every call, so this also reads and caches the shared default,
  // even when the option has its own value.
  return hardPressJumpsOption.Get(get_HardPressByDefault());
}
void PlayerOptions::set_HardPressJumps(bool on) {
  hardPressJumpsOption.Set(on);
}

bool PlayerOptions::get_HardPressFires() {
  return hardPressFiresOption.Get(get_HardPressByDefault());
}
void PlayerOptions::set_HardPressFires(bool on) {
  hardPressFiresOption.Set(on);
}

bool PlayerOptions::get_FriendNoticesEnabled() {
  return friendNoticesOption.Get(true);
}
void PlayerOptions::set_FriendNoticesEnabled(bool on) {
  friendNoticesOption.Set(on);
}

bool PlayerOptions::get_NotificationsEnabled() {
  return notificationsOption.Get(true);
}
void PlayerOptions::set_NotificationsEnabled(bool on) {
  notificationsOption.Set(on);
}

bool PlayerOptions::get_AnyNotificationOption() {
  return get_FriendNoticesEnabled() || notificationsOption.cached.value_or(false);
}

void PlayerOptions::SetBothNotificationOptions(bool on) {
  set_FriendNoticesEnabled(on);
  set_NotificationsEnabled(on);
}

// The preference holds the opposite of the option.
bool PlayerOptions::get_RoomsByVariant() {
  // With nothing stored the fallback 1 makes this false; turning the option on stores 0, which
  // makes it true.
  return plainRoomsOption.Get(1) == 0;
}
void PlayerOptions::set_RoomsByVariant(bool on) {
  plainRoomsOption.Set(on ? 0 : 1);
}

bool PlayerOptions::get_BeginnerRooms() {
  return beginnerRoomsOption.Get(false);
}
void PlayerOptions::set_BeginnerRooms(bool on) {
  beginnerRoomsOption.Set(on);
}

int PlayerOptions::get_MatchesPlayed() {
  return matchesPlayedOption.Get(0);
}
void PlayerOptions::set_MatchesPlayed(int count) {
  matchesPlayedOption.Set(count);
}

int PlayerOptions::get_ExperimentGroup() {
  return experimentGroupOption.Get(0);
}
void PlayerOptions::set_ExperimentGroup(int group) {
  experimentGroupOption.Set(group);
}

bool PlayerOptions::get_CustomSettingsApplied() {
  return PlayerPrefs::GetInt(kCustomSettingsKey, 0) == 1;
}
void PlayerOptions::set_CustomSettingsApplied(bool applied) {
  PlayerPrefs::SetInt(kCustomSettingsKey, applied ? 1 : 0);
}

}  // namespace quenzo
