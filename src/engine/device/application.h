// The running program as the game sees it: a released build on a phone-like device, platform 8.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"

namespace quenzo {

QUENZO_ENUM(RuntimePlatform, OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8,
            Android = 11, LinuxPlayer = 13, WSAPlayerX86 = 18, WSAPlayerX64 = 19, WSAPlayerARM = 20);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What became of an address handed to OpenURL, for the game to tell the player.
enum class UrlOpening {
  Opened,     // Handed to the desktop's opener.
  KeptLocal,  // Traffic is kept on loopback, or the clock is simulated: nothing left this machine.
  NoOpener,   // The desktop has no opener to hand it to.
  Refused,    // Not an http, https or mailto address.
};

class Application {
 public:
  static RuntimePlatform platform() { return platform_; }
  static bool isEditor() { return editor_; }
  static bool isDebugBuild() { return false; }
  static bool isPlaying() { return true; }
  // For tests of what the game does elsewhere.
  static void set_platform(RuntimePlatform platform) { platform_ = platform; }
  static void set_isEditor(bool editor) { editor_ = editor; }

  static std::string version();
  // Two letters such as "en", from the user's locale; always "en" on a simulated clock.
  static std::string systemLanguageCode();

  // Folders of the profile for the game's own files. They exist once asked for.
  static std::string persistentDataPath();
  static std::string temporaryCachePath();

  // Frames a second that the program's loop aims at; below 1 means as many as the display shows.
  static int targetFrameRate() { return targetFrameRate_; }
  static void set_targetFrameRate(int rate) { targetFrameRate_ = rate; }

  // While it is NotReachable every web request fails.
  static NetworkReachability internetReachability() { return reachability_; }
  static void set_internetReachability(NetworkReachability reachability) { reachability_ = reachability; }

  // Hands an http, https or mailto address to the desktop, without a shell; anything else is refused with a warning.
  // While traffic is kept on loopback, or the clock is simulated, it only raises UrlOpened.
  static UrlOpening OpenURL(std::string_view url);
  static Event<std::string>& UrlOpened();

  static void Quit();

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::IPhonePlayer;
  static inline bool editor_ = false;
  static inline int targetFrameRate_ = 60;
  static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace quenzo
