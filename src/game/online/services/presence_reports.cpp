/*
 * Sends the server two kinds of report, one from inside a room and one after a stretch outside,
 * both carrying the seconds played that have not been delivered yet. Update gathers those seconds
 * in activeSeconds, and SendActiveSeconds takes whole seconds out of it for either report. The
 * presence loop starts its reports without waiting for them, while the activity loop awaits each
 * one before counting again. A successful answer also brings friend notices, which are passed to
 * OnlineFriends.
 */
#include "game/online/services/presence_reports.h"

#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/version_tag.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kActivitySeconds = 30;

int StatusCodeIn(const Room& room) {
  const int roomKind =
      room.hasPassword() ? ConnectScreenController::kLockedRoomKind : ConnectScreenController::defaultRoomKind;
  // Packs three values into one decimal number: mode 2, tier 3 and room kind 1 give 2 + 30 + 100 =
  // 132. They can be told apart only while mode and tier stay below 10.
  return MatchModeState::get_CurrentMode() + 10 * ConnectScreenController::connectTier + 100 * roomKind;
}

std::string MapOf(const Room& room) {
  const std::optional<int> map = room.customProperties().Find<int>(ConnectScreenController::MapIdKey);
  // A room without a map property is reported with an empty text.
  return map ? std::to_string(*map) : "";
}

}  // namespace

QUENZO_REGISTER(PresenceReports);

void PresenceReports::Update() {
  // The first frame after a resume is as long as the pause was.
  if (!std::exchange(justResumed, false)) activeSeconds += Time::unscaledDeltaTime();
}

void PresenceReports::OnApplicationPause(bool paused) {
  if (!paused) justResumed = true;
}

Routine PresenceReports::PresenceLoop() {
  while (true) {
    co_await WaitWhileTouchHeld();
    if (const Ref<Room> room = RoomNetwork::room()) StartCoroutine(ReportPresence(StatusCodeIn(*room)));
    co_await WaitRealtime(OnlineTuning::presenceInterval);
  }
}

Routine PresenceReports::ReportPresence(int statusCode) {
  const Ref<Room> room = RoomNetwork::room();
  co_await SendActiveSeconds(
      ServerForm::Signed(action::kPresence)
          .With(key::kId, OnlineServices::Instance->AccountId)
          .With(key::kStatus, statusCode)
          .With(key::kRoom, room->name())
          .With(key::kMap, MapOf(*room))
          .With(key::kAppVersion, VersionTag::get_VersionTag())
          .WithDeviceTier()
          .With(key::kPurchases, Storage::GetInt(StoreManager::kPurchaseCountKey, true))
          .With(key::kLevel, PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1));
}

// Counts only the time spent outside a room, where the presence loop is silent.
Routine PresenceReports::ActivityReportLoop() {
  while (true) {
    co_await WaitUntil([] { return OnlineServices::onlineEnabled && !OnlineServices::Instance->touchHeld; });
    for (float left = kActivitySeconds; left > 0;) {
      // A single frame in a room sets the count back to its full length, so a report needs 30
      // unbroken seconds outside.
      left = RoomNetwork::inRoom() ? kActivitySeconds : left - Time::unscaledDeltaTime();
      co_await NextFrame();
    }
    co_await ReportActivity();
  }
}

Routine PresenceReports::ReportActivity() {
  return SendActiveSeconds(ServerForm::Signed(action::kActivity));
}

// Seconds that do not get through go with the next report.
Routine PresenceReports::SendActiveSeconds(ServerForm form) {
  const int reportedSeconds = std::max(0, Mathf::RoundToInt(activeSeconds));
  // Taken off before sending, so that a report started during the wait does not count the same
  // seconds. Rounding evens out: 12.6 is reported as 13 and leaves -0.4 for the next report.
  activeSeconds -= reportedSeconds;
  form.With(key::kActiveSeconds, reportedSeconds).WithStoreKind().WithLevelTier().WithSegment().WithExperiments();
  const ServerRequest request = form.PostAlways();
  co_await request;
  if (request.Succeeded()) {
    OnlineFriends::ApplyFriendNotices(request.Parsed().Get(key::kNotices));
  } else {
    // Added back and not assigned, since Update has gone on counting during the wait.
    activeSeconds += reportedSeconds;
  }
}

}  // namespace quenzo
