/*
 * Declares the component for the player's account, clan and friends. Other code reaches it through
 * the static Instance, which starts out empty, so a caller has to test it first, as
 * ExperimentCohort::Announce does.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// The client of the game's own server.
class OnlineServices : public MonoBehaviour {
 public:
  static std::string get_ServerUrl();
  std::string get_ClanId() const;
  std::string ClanLeaderOf(const std::string& playerId) const;
  void RemoveFromClan(std::optional<std::string> memberId);
  void SendClanMemberRequest(const std::string& memberId);
  // Returns nothing itself; the outcome goes to onResult.
  void DeclineFriendRequest(const std::string& playerId, std::function<void(bool)> onResult);

  static inline Ref<OnlineServices> Instance;
  std::string AccountId;
  std::string clanLeaderId;
  std::vector<std::string> friendIds;
  std::vector<std::string> sentRequestIds;
  std::vector<std::string> friendScratchIds;
  std::vector<std::string> pendingMemberRequestIds;
};

}  // namespace quenzo
