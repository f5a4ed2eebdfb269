#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

class ServerForm;

// The player's clan on the server: what is known of it, fetched while the clans screen shows, and founding, joining,
// renaming, inviting to, expelling from and leaving it. What it learns is kept in the clan's fields of
// `OnlineServices`.
class OnlineClan : public OnlineServicePart {
 public:
  using Callback = OnlineServices::Callback;
  using DeliveryCallback = OnlineServices::DeliveryCallback;
  using FailureCallback = OnlineServices::FailureCallback;

  static inline Ref<OnlineClan> Instance;

  static bool get_ClanDataLoaded() { return clanDataLoaded; }
  static void set_ClanDataLoaded(bool loaded) { clanDataLoaded = loaded; }
  static int get_ClanMemberLimit();
  IdList ClanMemberIds() const;

  Routine FetchClanData();
  void ApplyClanData(const JsonValue& reply);
  void ClearClanData();
  // The clan's name, logo and leader, from the sign-in or the clan's data.
  void ApplyClanSummary(const JsonValue& summary);
  // Fetches the clan's data every while the clans screen shows, and at once when it opens or the clan changes.
  void StartLobbyPoll() { StartCoroutine(&OnlineClan::LobbyPollLoop); }

  // Success raises ClanCreated. Being offline counts as a failure here.
  void CreateClan(const std::string& accountId, const std::string& name, const std::string& logo,
                  FailureCallback onFailure);
  void JoinClan(const std::string& id);
  void StartClanRename(const std::string& name, Callback onSuccess, FailureCallback onFailure);
  void StartClanLogoUpload();  // Sends `clanLogo`.
  void DisbandClan();
  // Without an id the player leaves.
  void RemoveFromClan(std::optional<std::string> memberId);
  // Expels the member.
  void SendClanMemberRequest(const std::string& memberId);
  static void SendClanInvite(const std::string& playerId, DeliveryCallback onResult);
  // Without a player's id it turns down the player's own invitation.
  void CancelClanInvitation(const std::string& id, std::optional<std::string> playerId);

 private:
  void Awake() override { Instance = this; }
  static OnlineServices& services() { return *OnlineServices::Instance; }
  Routine LobbyPollLoop();
  void ApplyClanMembers(const JsonValue& members);
  void ApplyClanInvitations(const JsonValue& invited);
  ServerForm ClanForm(const std::string& action) const;
  Routine CreateClanRoutine(std::string accountId, std::string name, std::string logo, FailureCallback onFailure);
  Routine JoinClanRoutine(std::string id);
  Routine RenameClan(std::string name, Callback onSuccess, FailureCallback onFailure);
  Routine UploadClanLogo();
  Routine SendClanInviteRoutine(std::string playerId, DeliveryCallback onResult);
  Routine SendPendingRequest(ServerForm form, IdList OnlineServices::* pending, std::string playerId);

  static inline bool clanDataLoaded = false;
};

}  // namespace quenzo
