#pragma once

#include <memory>

#include "engine/base/errors.h"
#include "engine/base/json.h"

namespace quenzo {

class AfterMatchAdSection;
class ConfigCounterSection;
class ConfigIntSection;
class LeavingAdSection;
class DelayConfigSection;
class FreeBoxIntervalSection;
class InterstitialSection;

// An ad could not be requested or shown.
class AdsError : public Error {
 public:
  explicit AdsError(const std::string& message = "the ad failed") : Error(message) {}
  AdsError(const std::string& message, const std::exception& inner) : Error(message + ": " + inner.what()) {}
};

// Where and when ads may be shown. A section that the document lacks is null.
struct AdsConfig {
  static AdsConfig Parse(const JsonObject& ads);

  std::shared_ptr<const InterstitialSection> Interstitial;         // Videos that the player asks for, for a reward.
  std::shared_ptr<const FreeBoxIntervalSection> RewardBoxSection;  // A video for a free reward box.
  std::shared_ptr<const DelayConfigSection> LobbySection;          // On the connect screen.
  std::shared_ptr<const LeavingAdSection> LeavingSection;          // On leaving a match or a level.
  std::shared_ptr<const ConfigCounterSection> LeavingAfterRoundsSection;  // The same, after a number of rounds.
  std::shared_ptr<const AfterMatchAdSection> AfterMatch;
  std::shared_ptr<const ConfigIntSection> ReturningSection;  // On coming back to the game.
};

}  // namespace quenzo
