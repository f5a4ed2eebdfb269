// The ad kit's start, once a run, from the scheduler's start routine.
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "engine/scene/routine.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/services/online_services.h"
#include "game/online/services/segment_assignment.h"
#include "game/online/services/server_clock.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kModelKey[] = "deviceModel";
constexpr char kIdTailKey[] = "idTail";
constexpr char kPlayerIdKey[] = "playerId";
constexpr char kBuildKey[] = "build";
constexpr char kApplicationIdSetting[] = "ads.applicationId";
constexpr char kSecurityTokenSetting[] = "ads.securityToken";

void Diagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Ad kit: {}", text);
}

// Empty until the online services exist and have an account, which is what the start routine waits
// for.
std::string PlayerId() {
  return OnlineServices::Instance ? OnlineServices::Instance->AccountId : "";
}

// The length test keeps the subtraction from wrapping below zero: "abc" comes back whole, while
// "ab12345" gives "2345".
std::string IdTail(const std::string& id) {
  return id.size() <= 4 ? id : id.substr(id.size() - 4);
}

}  // namespace

// Waits in turn for the services, the player's id, the kit and the server's time, and then tidies
// the show log. The calls are written quenzo::WaitUntil because the scheduler has a member
// WaitUntil that would hide the coroutine helper.
Routine AdScheduler::StartRoutine() {
  co_await quenzo::WaitUntil([] { return static_cast<bool>(OnlineServices::Instance); });
  co_await quenzo::WaitUntil([] { return !PlayerId().empty(); });
  CoroutineHost::get_Instance()->StartCoroutine(StartKitCoroutine());
  // The flag is set at the very end of a successful kit start, so the log is not touched before
  // that.
  co_await quenzo::WaitUntil([] { return kitStarted; });
  // Negative times are waited out, so the day entry is made from a time of 0 or later.
  co_await quenzo::WaitUntil([] { return ServerClock::get_ServerTimeSeconds() >= 0; });
  try {
    EnsureDayEntry(DateTime::FromUnixSeconds(ServerClock::get_ServerTimeSeconds()));
  } catch (const std::exception& failure) {
    Log::Warning("Rewarded videos: the show log could not gain the server's day: {}", failure.what());
  }
  // Pruning follows the new day entry, so that the server's day takes part when the newest day is
  // chosen.
  PruneLog();
}

Routine AdScheduler::StartKitCoroutine() {
  co_await NextFrame();
  co_await quenzo::WaitUntil([] { return SegmentAssignment::Instance && SegmentAssignment::Instance->settingsReady; });
  // Tested after the waits, since another run of this coroutine may have started the kit in the
  // meantime.
  if (kitStarted) co_return;
  AcceptCookiesOnIos();
  AdKit::SetLogging(1);
  const std::string playerId = PlayerId();
  if (const AttributionAdapter* tracker = AnalyticsFacade::get_AttributionTracker()) {
    tracker->SetCustomerUserId(playerId);
  }
  // Both conditions must hold before the kit starts: the training is finished and no match setup
  // object exists. The wait tests the two together in one call, so one of them turning true and
  // false again does not let the start through.
  if (!TrainingState::get_IsTrainingFinished() || MatchSceneInitializer::CurrentSetupObject) {
    Log::Info("{}", Application::isEditor()
                        ? "Ad kit: waiting for the tutorial and the match (editor)"
                        : "Ad kit: waiting until the tutorial is done and no match is being set up");
    co_await quenzo::WaitUntil(
        [] { return TrainingState::get_IsTrainingFinished() && !MatchSceneInitializer::CurrentSetupObject; });
  }
  // Read after the waits, so purchases made during the tutorial are counted in the number sent to
  // the kit.
  const std::string purchases = std::to_string(Storage::GetInt(StoreManager::kPurchaseCountKey, true));
  OrderedMap<std::string, std::string> parameters{{kModelKey, SystemInfo::deviceModel()},
                                                  {kIdTailKey, IdTail(playerId)},
                                                  {kPlayerIdKey, playerId},
                                                  {OffersHelper::kPurchaseProperty, purchases}};
  Diagnostic(fmt::format("starting for player {}", playerId));
  std::optional<bool> option;
  // The option stays unset on iOS and is an explicit false on other platforms.
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) option = false;
  // The shipped credentials are settings; the server's may replace them.
  const std::string applicationId = experimentApplicationId == kDefaultApplicationId
                                        ? Settings::GetString(kApplicationIdSetting, kDefaultApplicationId)
                                        : experimentApplicationId;
  // A token that differs from the built-in default is used as it is. Otherwise the setting is
  // read, with that same default as its fallback.
  const std::string securityToken = experimentSecurityToken == kDefaultSecurityToken
                                        ? Settings::GetString(kSecurityTokenSetting, kDefaultSecurityToken)
                                        : experimentSecurityToken;
  try {
    AdKit::Start(applicationId, securityToken, playerId, parameters, option);
  } catch (const ArgumentError& failure) {
    // The server's settings may name no application: then no ad is shown in this run.
    Log::Warning("The ad kit cannot start: {}", failure.what());
    // Leaves kitStarted false, so the user properties below are not sent and StartRoutine does not
    // go on to the log.
    co_return;
  }
  Diagnostic("started with application " + applicationId);
  AdKit::PutUserProperty(kModelKey, SystemInfo::deviceModel());
  AdKit::PutUserProperty(kBuildKey, VersionTag::get_VersionTag());
  OffersHelper::SetPurchaseProperty(purchases);
  OffersHelper::PutUserProperty(kPlayerIdKey, playerId);
  // Set last, because StartRoutine takes it as the sign that the start is complete.
  kitStarted = true;
}

void AdScheduler::AcceptCookiesOnIos() {
  Diagnostic("cookies are accepted");
}

}  // namespace quenzo
