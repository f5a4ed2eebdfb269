#pragma once

namespace quenzo {

// The player's options; whether music and sounds play is in `SoundOptions`. Each is read from the preferences once and
// written through when set; none saves the preferences.
struct PlayerOptions {
  // The aim button: 0 follows the weapon, 1 is always shown, 2 never.
  static inline int AimButtonChoice = 0;

  // Look sensitivity, 6 to 18.
  static float get_LookSensitivity();
  static void set_LookSensitivity(float sensitivity);
  // Chat is shown in matches.
  static bool get_ChatShown();
  static void set_ChatShown(bool on);

  // The on-screen fire and jump buttons are wanted; always so at first on a device without pressure touch.
  static bool get_PressureTouchEnabled();
  static void set_PressureTouchEnabled(bool on);
  // The normalised pressure above which a press counts as hard.
  static float get_PressureThreshold();
  static void set_PressureThreshold(float pressure);
  // What the next two answer until the player has chosen.
  static bool get_HardPressByDefault();
  static void set_HardPressByDefault(bool on);
  // A hard press jumps.
  static bool get_HardPressJumps();
  static void set_HardPressJumps(bool on);
  // A hard press fires.
  static bool get_HardPressFires();
  static void set_HardPressFires(bool on);

  // Notices about friends are shown.
  static bool get_FriendNoticesEnabled();
  static void set_FriendNoticesEnabled(bool on);
  static bool get_NotificationsEnabled();
  static void set_NotificationsEnabled(bool on);
  static bool get_AnyNotificationOption();
  static void SetBothNotificationOptions(bool on);

  // Rooms carry the variant property and are filtered by it.
  static bool get_RoomsByVariant();
  static void set_RoomsByVariant(bool on);
  // Beginners get rooms of their own.
  static bool get_BeginnerRooms();
  static void set_BeginnerRooms(bool on);
  // How many online matches the player has come back from.
  static int get_MatchesPlayed();
  static void set_MatchesPlayed(int count);
  // The experiment group: 0 none, 1 and 2 the groups, 3 ended.
  static int get_ExperimentGroup();
  static void set_ExperimentGroup(int group);
  // A settings document other than the default has been applied. Not cached.
  static bool get_CustomSettingsApplied();
  static void set_CustomSettingsApplied(bool applied);
};

}  // namespace quenzo
