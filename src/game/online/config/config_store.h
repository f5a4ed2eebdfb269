#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/scene/routine.h"
#include "game/online/config/client_config.h"

namespace quenzo {

// Holds the current client configuration, and answers which variant the player is in and whether ads may be shown to
// them at all. Every "reason" is for the log, and empty when there is no objection.
class ConfigStore {
 public:
  enum FallbackCode { kNoFallback = 0, kFlaggedAtStartup = 1, kTooManyCoins = 2, kTooManyGems = 4 };
  // Beyond these, kIneligible plus an `Eligibility`.
  enum StatusCode { kAvailable = 0, kUnusable = 10, kIneligible = 30 };

  static ConfigStore* get_Instance();

  // Null until the first document has arrived.
  std::shared_ptr<const ClientConfig> get_Config() const { return Config; }
  // Parses a document and makes it the current one.
  void Install(const std::string& text);

  Event<> ConfigChanged;
  // While not empty, it is used in place of the server's document.
  static inline std::string TextOverride;

  static FallbackCode GetFallbackCode(const ClientConfig& config);
  // Empty when no segment fits.
  static std::string SelectVariant(const ClientConfig& config);
  // Since the last ad; the largest float when there has been none.
  static double GetMinutesSinceStoredDate();
  static int GetStatusCode(const ClientConfig& config);
  static std::string GetStatusText(const ClientConfig& config);
  static std::string EvaluateDeviceRule(const ClientConfig& config);
  static std::string CheckAfterMatch(bool won, double matchMinutes);

  static Routine DownloadOnce();
  static Routine PeriodicRefresh(AnyTask ready);

 private:
  std::shared_ptr<const ClientConfig> Config;
};

}  // namespace quenzo
