#pragma once

#include <set>
#include <string>

#include "game/services/ads/ad_requests.h"

namespace quenzo {

// Each gate answers why no ad may be shown now, for the log, or else the empty text.

// The ad on coming back to the game.
class CountGatedAdRequests : public AdRequests {
 public:
  static std::string GetBlockReason(int count);
};

// The ad on leaving a match or a level. `diedThere` says that the player left it dead. A request is shown only
// while the player is on one of the menus it was made for, or still on the scene it was made on.
class SceneAdRequests : public AdRequests {
 public:
  SceneAdRequests();
  using AdRequests::Dispose;

  // Empty while the active scene is one of `sceneNames`; else why not, with the scene's name.
  std::string GetSkipReason() override;
  const std::set<std::string>& get_SceneNames() const { return sceneNames; }

  // Whether the settings allow the ad after a match left dead, or left alive.
  static std::string GetLeavingBlockReason(bool diedThere);
  // The same for the arena, which also needs a long enough run.
  static std::string GetLeavingAfterRoundsBlockReason(bool diedThere);

 protected:
  void Dispose(bool) override { sceneNames.clear(); }

 private:
  std::set<std::string> sceneNames;
};

}  // namespace quenzo
