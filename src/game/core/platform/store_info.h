#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The store that this build was made for and, as a component, the question to the server whether this version may
// still play online. It asks once in each run, and remembers the answer for the next.
class StoreInfo : public ScriptBehaviour {
 public:
  // The server knows the stores by these numbers.
  enum StoreKind { kIos = 0, kAndroid = 1, kWindows = 2, kAndroidRegionalStore = 3, kOther = 101 };
  static int get_StoreKind();

  // Online play is allowed.
  static inline bool RemoteSwitch = true;

  // The request is {action: check_version, version: "<store kind>:<version>"}; this reply turns the switch off.
  static constexpr char kOffReply[] = "no";

 private:
  void Start() override { StartCoroutine(RefreshRemoteSwitch()); }
  Routine RefreshRemoteSwitch();
  static std::string SwitchKey();
};

}  // namespace quenzo
