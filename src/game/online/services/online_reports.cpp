/*
 * Sends small one-way reports to the server, each in a routine that decides for itself how long to
 * go on trying. A win goes out until it is accepted, a link offer or a rating until it gets any
 * answer, and a progress step just once. The match and the rating use signed forms, while the
 * progress step runs on `CoroutineHost` with an unsigned one, so it needs neither this component
 * nor an account. The tracked counter at the end sends nothing: it lives in memory, with a copy in
 * `Storage` that is written only when it is set.
 */
#include "game/online/services/online_reports.h"

#include "engine/device/player_prefs.h"
#include "engine/device/system_info.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/build_edition.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kMatchReportCountKey[] = "online.matchesReported";
constexpr float kMatchRetrySeconds = 10;
constexpr float kLongestMatchRetrySeconds = 600;
constexpr float kSlowRetrySeconds = 600;
constexpr double kSecondsBetweenShowings = 60;

}  // namespace

QUENZO_REGISTER(OnlineReports);

void OnlineReports::StartMatchReport() {
  // Read once and handed to the routine by value, so a report still being retried after the player
  // has left the room keeps the mode of the match that was won.
  const int mode = MatchModeState::get_CurrentMode();
  if (OnlineServices::onlineEnabled && RoomNetwork::inRoom() && mode >= 0) StartCoroutine(SendMatchReport(mode));
}

// Sent again until it is accepted, each time after a longer wait, so that a server that refuses it is not asked for
// ever every few seconds.
Routine OnlineReports::SendMatchReport(int mode) {
  for (int attempt = 0;; ++attempt) {
    // The form is built inside the loop, so each attempt is signed anew rather than resending the
    // first one.
    const ServerRequest request = ServerForm::Signed(action::kReportMatch).With(key::kMode, mode).PostAlways();
    co_await request;
    if (request.Succeeded()) break;
    co_await WaitRealtime(GrowingWait(attempt, kMatchRetrySeconds, kLongestMatchRetrySeconds));
  }
  // Reached only after an accepted report, so refused and lost attempts are not counted.
  PlayerPrefs::SetInt(kMatchReportCountKey, PlayerPrefs::GetInt(kMatchReportCountKey) + 1);
}

void OnlineReports::ReportProgressStep(int step, const std::string& detail) {
  const ServerRequest request = ServerForm()
                                    .With(key::kStep, step)
                                    .With(key::kDetail, detail)
                                    .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
                                    .With(key::kDeviceModel, SystemInfo::deviceModel())
                                    .WithDeviceTier()
                                    .WithStoreKind()
                                    .With(key::kAppVersion, VersionTag::get_VersionTag())
                                    .With(key::kRelease, BuildEdition::get_IsTestBuild() ? 0 : 1)
                                    .PostAlways(ServerUrls::Of(protocol::path::kFunnel));
  // The request is already posted by now; the routine only waits for its end and logs a failure,
  // with no second try.
  CoroutineHost::get_Instance()->StartCoroutine(OnlineServices::SendOnce(request));
}

void OnlineReports::ReportLinkOffer(LinkOfferEvent event) {
  const DateTime now = DateTime::Now();
  // Only repeated showings are held back. With a report at 0 seconds, a showing at 40 is dropped
  // without moving the stamp, and one at 60 goes out.
  if (event == LinkOfferEvent::ShownAgain && (now - lastLinkOfferReportTime).TotalSeconds() < kSecondsBetweenShowings) {
    return;
  }
  // An opening neither waits for the minute nor starts a new one, so it cannot hide the next
  // showing.
  if (event != LinkOfferEvent::Opened) lastLinkOfferReportTime = now;
  if (Instance) Instance->StartCoroutine(Instance->ReportLinkOfferRoutine(event));
}

Routine OnlineReports::ReportLinkOfferRoutine(LinkOfferEvent event) {
  while (!OnlineServices::Instance->AccountId.empty()) {
    ServerForm form = ServerForm::Signed(action::kReportLinkOffer)
                          .With(key::kPurchases, Storage::GetInt(StoreManager::kPurchaseCountKey, true))
                          .WithStoreKind()
                          .With(event == LinkOfferEvent::Opened ? key::kOpened : key::kShown, 1);
    if (event == LinkOfferEvent::FirstShown) form.With(key::kFirstShown, 1);
    const ServerRequest request = form.Post();
    co_await request;
    // Any answer ends the loop, even a refusal, and so does a request that could not be sent; only
    // one lost on the way is tried again, ten minutes later.
    if (!request.WasSent() || request.WasAnswered()) co_return;
    co_await WaitForSeconds(kSlowRetrySeconds);
  }
}

void OnlineReports::RestartPendingRatingLoop() {
  if (Instance) Instance->Restart(&OnlineReports::PendingRatingLoop);
}

// Restarting the loop abandons its request too, so that only one is ever waited for.
Routine OnlineReports::PendingRatingLoop() {
  co_await WaitForAccountId();
  while (RatingPromptState::get_HasUnsentRating()) {
    // Both values are read again on each round, so a retry carries the rating and feedback as they
    // stand then.
    co_await SendRating(RatingPromptState::get_LastRating(), RatingPromptState::get_Feedback());
    co_await WaitForSeconds(kSlowRetrySeconds);
  }
}

Routine OnlineReports::SendRating(int rating, std::string comment) {
  const ServerRequest request = ServerForm::Signed(action::kRateGame)
                                    .With(key::kComment, comment)
                                    .With(key::kStars, rating)
                                    .With(key::kAppVersion, VersionTag::get_VersionTag())
                                    .WithStoreKind()
                                    .With(key::kDeviceModel, SystemInfo::deviceModel())
                                    .Post();
  co_await request;
  // Whatever the server answers, the rating counts as delivered. Without an answer the flag stays
  // set, and `PendingRatingLoop` comes round again.
  if (request.WasAnswered()) {
    RatingPromptState::SetUnsentRating(false);
  } else {
    request.Warn();
  }
}

void OnlineReports::SetTrackedCounter(const std::string& name, int count) {
  trackedCounter = TrackedCounter{name, count};
  // Stored as name, colon and count: a counter "wins" set to 3 becomes "wins:3". Two increments
  // then make it 5 in memory, while the stored text still says 3.
  Storage::SetString(kTrackedCounterKey, fmt::format("{}:{}", name, count));
}

bool OnlineReports::IncrementCounterEntry() {
  if (trackedCounter) ++trackedCounter->count;
  return trackedCounter.has_value();
}

}  // namespace quenzo
