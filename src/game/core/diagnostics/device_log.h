#pragma once

namespace quenzo {

// How much of the log reaches the device's own log, which here is standard error: everything during start-up, and
// from the main menu on only errors, unless logging is forced.
class DeviceLog {
 public:
  static void Init();
  static void Apply(bool enable);
  static void DisableUnlessForced();
  // For this run; the server can ask for it.
  static void EnableForced();
  // For this run and all later ones.
  static void SetForced(bool value);
  static bool get_Forced() { return forced; }

 private:
  static inline bool forced = false;
};

}  // namespace quenzo
