#pragma once

#include <string>

#include "game/services/ads/ad_requests.h"

namespace quenzo {

class ConfigRecordView;

// Each gate answers why no ad may be shown now, for the log, or else the empty text.

// The ad on coming back to the game.
class CountGatedAdRequests : public AdRequests {
 public:
  static std::string GetBlockReason(int count);
};

// The ad on leaving a match or a level. `useSecondFlag` says that the player died there.
class SceneAdRequests : public AdRequests {
 public:
  static std::string GetFlagBlockReason(bool useSecondFlag);
  // The same for the arena, which also needs a long enough run.
  static std::string GetCounterBlockReason(bool useSecondFlag);
  static std::string CheckFlags(const ConfigRecordView& section, const std::string& variant, bool useSecondFlag);
};

}  // namespace quenzo
