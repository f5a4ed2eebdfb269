/*
 * Each method here calls Unbuilt() and touches no member state; those with a result then return an
 * empty string, whatever the argument.
 */
#include "game/online/client/online_services.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::string OnlineServices::get_ServerUrl() {
  Unbuilt();
  return {};
}

std::string OnlineServices::get_ClanId() const {
  Unbuilt();
  return {};
}

std::string OnlineServices::ClanLeaderOf(const std::string&) const {
  Unbuilt();
  return {};
}

void OnlineServices::RemoveFromClan(std::optional<std::string>) {
  Unbuilt();
}

void OnlineServices::SendClanMemberRequest(const std::string&) {
  Unbuilt();
}

// The callback is dropped uncalled, so no caller may wait on it.
void OnlineServices::DeclineFriendRequest(const std::string&, std::function<void(bool)>) {
  Unbuilt();
}

}  // namespace quenzo
