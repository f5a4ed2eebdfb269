#pragma once

#include "engine/base/json.h"
#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

// A personal web link that the main menu offers to players within a range of levels.
class LinkOffer {
 public:
  static constexpr int kLowestLevel = 0;
  static constexpr int kHighestLevel = PlayerExperience::kMaxLevel;

  LinkOffer() = default;
  LinkOffer(std::string link, int lowest, int highest) : url(std::move(link)), minLevel(lowest), maxLevel(highest) {}

  // Has no link.
  static LinkOffer get_Default() { return {}; }
  const std::string& get_Url() const { return url; }
  bool get_HasUrl() const { return !url.empty(); }
  int get_MinLevel() const { return minLevel; }
  int get_MaxLevel() const { return maxLevel; }

 private:
  std::string url;
  int minLevel = kLowestLevel;
  int maxLevel = kHighestLevel;
};

// Keeps the link offer fresh. It sits on the object of `OnlineServices`.
class LinkOfferPoller : public ScriptBehaviour {
 public:
  Routine PollLoop();
  Routine Fetch();
  // Of the latest fetch, which may still be running or may have failed.
  Task<LinkOffer> get_Result() const { return completion.task(); }

  // At the end of each fetch, before the result is settled; a failed one gives the default offer.
  Event<LinkOffer> resultHandler;

 private:
  void Fail(const std::string& reason);

  TaskCompletionSource<LinkOffer> completion;
  float lastFetchTime = 0;
};

}  // namespace quenzo
