/*
 * Tests the rules that decide whether and when an advert or a rewarded video may appear: rotation
 * of the promotion lists, the gap between adverts, daily counts, the choice among pending
 * requests, and the scenes an exit advert belongs to. The tests set a simulated clock, stored
 * preferences and remote settings, then call the rule and read its answer or the stored text.
 * Where an advert kit takes part, its answers are posted to the main thread, so a task is checked
 * only after the posted work has run.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/main_thread.h"
#include "engine/device/ad_kit.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/online/config/ads_config.h"
#include "game/online/config/remote_config.h"
#include "game/progression/rewards/free_box_indicator.h"
#include "game/services/ads/ad_gates.h"
#include "game/services/ads/ad_requests.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/ads/rewarded_video_popup.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

const DateTime kMorning(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc);

TEST(PromoCounters, ListsRotateByGroupAndCycle) {
  RemoteConfigSettings& settings = RemoteConfig::get_Settings();
  settings.entries = {"a/1", "b", "c", "d"};
  // The groups hold 1, 3 and 1 entries, while the flat list above holds four. The different sizes
  // show which of the two lists each counter measures itself by.
  settings.matchPromotionGroups = {{"x"}, {"y1", "y2", "y3"}, {"z"}};
  settings.adPromotionEntries = {"p", "q", "r"};
  PromoCounters counters;
  EXPECT_EQ(counters.CurrentAdPromotion(), "p");
  for (int i = 0; i < 4; ++i)
    counters.NextMatchPromotionGroup();  // Group 4 of 3 is the second.
  EXPECT_EQ(counters.ActiveMatchPromotions(), (std::vector<std::string>{"y1", "y2", "y3"}));
  // List A measures its cycle on the flat list of four, not on the active group of three.
  EXPECT_EQ((std::vector{counters.AdvanceMatchPromotion(), counters.AdvanceMatchPromotion(),
                         counters.AdvanceMatchPromotion(), counters.AdvanceMatchPromotion()}),
            (std::vector{false, false, false, true}));
  // The list has three entries. This advance and the next stay inside the cycle, and the third
  // completes it and returns true.
  counters.AdvanceAdPromotion();
  EXPECT_FALSE(counters.AdvanceAdPromotion());
  EXPECT_TRUE(counters.AdvanceAdPromotion());
  EXPECT_EQ(PromoCounters::CutAtSlash("a/1"), "a");
  // A slash in first place is not a cut point, as cutting there would leave nothing of the name.
  EXPECT_EQ(PromoCounters::CutAtSlash("/a"), "/a");

  settings.adPromotionEntries.clear();
  settings.fallbackAdPromotion = "";
  EXPECT_EQ(counters.CurrentAdPromotion(), PromoCounters::kFallbackAdPromotion);
  // With the list cleared there is no position to report, so the index is -1 while the current
  // promotion still has a usable value.
  EXPECT_EQ(counters.AdPromotionIndex(), -1);
}

TEST(PromoCounters, TheGateWeighsTheLastAdTheEarlyDaysAndPayment) {
  Clock::Simulate(kMorning);
  RemoteConfigSettings& settings = RemoteConfig::get_Settings();
  settings.promotionsOn = true;
  settings.secondsBetweenAds = 60;
  settings.newPlayerDays = 3;
  PromoCounters& counters = PromoCounters::get_Instance();
  EXPECT_TRUE(PromoCounters::IsAdGapOver());  // No stamp yet.
  // The gap must be exceeded, not just reached: with a gap of 60 seconds, a stamp 60 seconds old
  // still blocks and one 61 seconds old does not.
  PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), kMorning.AddSeconds(-60).ToString("o"));
  EXPECT_FALSE(PromoCounters::IsAdGapOver());  // Exactly the gap old.
  // A stamp that cannot be read as a time blocks the advert, whereas a missing stamp, tested
  // above, lets it through.
  PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), "soon");
  EXPECT_FALSE(PromoCounters::IsAdGapOver());
  PlayerPrefs::SetString(PreferenceKeys::get_AdLastShownAtKey(), kMorning.AddSeconds(-61).ToString("o"));
  // The limit is inclusive: with newPlayerDays at 3, a player on 3 days played still counts as
  // early.
  PlayerPrefs::SetInt(PreferenceKeys::get_DaysPlayedKey(), 3);
  EXPECT_TRUE(PromoCounters::IsEarlyPlayer());
  EXPECT_FALSE(counters.ShouldShow(PromotionKind::BetweenScreens, false, false, false));
  // The stored state is the same as in the call before, so the changed flags alone turn the answer
  // from false to true.
  EXPECT_TRUE(counters.ShouldShow(PromotionKind::BetweenScreens, true, false, true));

  // Exactly seven days after the first launch the first week is already over.
  PlayerPrefs::SetString(PromoCounters::kFirstLaunchPrefKey, kMorning.AddDays(-7).ToString("o"));
  EXPECT_FALSE(PromoCounters::IsFirstWeek());
  PlayerPrefs::SetString(PromoCounters::kInstallIdPrefKey, "00112233-4455-6677-8899-aabbccddeeff");
  EXPECT_EQ(PromoCounters::GetInstallCohort(), 2);
}

TEST(AdScheduler, TheShowLogCountsTodayAndKeepsTheLatestDay) {
  Clock::Simulate(kMorning);
  // RecordShow returns the day's count with the new show included, so the two calls give 1 and 2.
  EXPECT_EQ(AdScheduler::RecordShow(kMorning.AddHours(-2)), 1);
  EXPECT_EQ(AdScheduler::RecordShow(kMorning.AddHours(-1)), 2);
  const auto [index, last] = AdScheduler::GetLastShowTimeToday(kMorning.Date());
  // The index counts from zero, so the second show of the day has index 1.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(last, kMorning.AddHours(-1));
  // Adding an empty entry for the next day makes that day the latest in the log. Pruning then
  // drops today's two shows and leaves only the new date.
  AdScheduler::EnsureDayEntry(kMorning.AddDays(1));
  AdScheduler::PruneLog();
  EXPECT_EQ(Storage::GetString(AdScheduler::kShowLogKey), R"({"2026-06-02":[]})");
  // A clock set back behind the log allows no more videos.
  EXPECT_TRUE(AdScheduler::IsTodayBeforeLog());
}

TEST(AdScheduler, TodaysCountDoesNotOutliveMidnight) {
  // One minute before midnight plus 120 seconds is 00:01 on the next day. The same scheduler
  // object is asked both times, so a count it kept from the first call would show up here as 1.
  Clock::Simulate(DateTime(2026, 6, 1, 23, 59, 0, DateTimeKind::Utc));
  const Ref<AdScheduler> scheduler = GameObject::Create("Ads")->AddComponent<AdScheduler>();
  AdScheduler::RecordShow(AdScheduler::GetNow());
  EXPECT_EQ(scheduler->GetShowsToday(), 1);
  Clock::Advance(120);
  EXPECT_EQ(scheduler->GetShowsToday(), 0);
}

TEST(OffersHelper, CountsTodayOnlyAndShowsTheFirstLoadedRequest) {
  Clock::Simulate(kMorning);
  // Yesterday's count of 3 does not carry over: today reads 0, and the first increment replaces
  // the whole text with today's date at 1.
  PlayerPrefs::SetString(OffersHelper::kTodayCountPrefKey, R"({"2026-05-31": 3})");
  EXPECT_EQ(OffersHelper::GetTodayCount(), 0);
  OffersHelper& helper = OffersHelper::get_Instance();
  helper.IncrementTodayCounter();
  EXPECT_EQ(PlayerPrefs::GetString(OffersHelper::kTodayCountPrefKey), R"({"2026-06-01":1})");

  const TaskCompletionSource<KitAd> failed;
  failed.SetException(AdsError("none"));
  const TaskCompletionSource<KitAd> running;
  const TaskCompletionSource<KitAd> loaded;
  loaded.SetResult(KitAd{AdFormat::Interstitial, "b", 7});
  // The loaded request stands last, behind a failed and a running one. ShowInterstitial must pass
  // over both without waiting for the running one.
  helper.get_PendingRequests() = {failed.task(), running.task(), loaded.task()};
  const Task<KitAdResult> show = helper.ShowInterstitial();
  EXPECT_EQ(AdKit::ShownCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(helper.get_PendingRequests().size(), 2u);
  // The advert is on screen but its dialog is unanswered, so the task stays open. It ends only
  // when the answer has been given and the posted work has run.
  EXPECT_FALSE(show.IsCompleted());
  ASSERT_NE(SystemDialogs::Current(), nullptr);
  SystemDialogs::Answer(0);
  MainThread::RunPosted();
  ASSERT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_EQ(show.Result().status, KitAdStatus::Shown);

  // When every pending request has failed, no advert can come, and the task ends as a failure
  // instead of staying open.
  helper.get_PendingRequests() = {failed.task(), failed.task()};
  EXPECT_TRUE(helper.ShowInterstitial().IsFaulted());
}

TEST(AdRequests, AnInterstitialRequestIgnoresOtherFormatsAndFailsWithoutAnAd) {
  Settings::Set(AdKit::kFillSetting, "none");
  auto request = std::make_shared<PlainAdRequest>();
  // The task is taken out first because the request itself is released before the outcome is
  // checked.
  const Task<KitAdResult> task = request->get_Task();
  request->RequestInterstitial();
  // A rewarded video offered to an interstitial request must not complete it.
  request->OnAdAvailable(KitAd{AdFormat::RewardedVideo, "x", 1});
  EXPECT_FALSE(task.IsCompleted());
  request.reset();  // The kit's events keep it.
  MainThread::RunPosted();
  EXPECT_TRUE(task.IsFaulted());
}

// The video popup stamps its success in UTC; away from UTC the free box's wait must not move by the zone's offset.
// The advert on leaving belongs to the scene it was asked on and to the menus that leaving leads to, nowhere else;
// once disposed of, it belongs nowhere.
TEST(SceneAdRequests, TheExitAdvertShowsOnlyOnTheScenesItWasMadeFor) {
  SceneManager::LoadScene("Blank");
  // The step after each load lets the new scene become current before the request is made or
  // asked.
  FrameLoop::Step();
  const auto request = std::make_shared<SceneAdRequests>();
  EXPECT_EQ(request->GetSkipReason(), "");
  EXPECT_TRUE(request->get_SceneNames().contains(SceneNames::kMainMenu));
  SceneManager::LoadScene("LampRoom");
  FrameLoop::Step();
  EXPECT_EQ(request->GetSkipReason(), "The exit advert does not belong on the scene LampRoom");
  SceneManager::LoadScene("Blank");
  FrameLoop::Step();
  request->Dispose();
  EXPECT_NE(request->GetSkipReason(), "");
}

TEST(FreeBoxIndicator, TheVideoStampIsMeasuredInUtcInAnyTimeZone) {
  // In this POSIX notation the sign is reversed: -5:30 means five and a half hours ahead of UTC.
  // Mistaking local time for UTC would move the 30 minutes by 330. The call to tzset makes the C
  // library read the changed variable.
  setenv("TZ", "IST-5:30", 1);
  tzset();
  Clock::Simulate(kMorning);
  PlayerPrefs::SetString(RewardedVideoPopup::kSuccessStampPrefKey, Clock::UtcNow().ToString("o"));
  Clock::Advance(30 * 60);
  EXPECT_NEAR(FreeBoxIndicator::MinutesSinceLastFreeBox(), 30, 0.01);
  // A stamp that carries its zone counts from the same moment.
  PlayerPrefs::SetString(RewardedVideoPopup::kSuccessStampPrefKey, kMorning.ToLocalTime().ToString("o"));
  EXPECT_NEAR(FreeBoxIndicator::MinutesSinceLastFreeBox(), 30, 0.01);
  // The time zone belongs to the whole process, so it is put back for later tests. The checks
  // above are EXPECTs, which do not leave the test on failure, so this line is still reached.
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
}  // namespace quenzo
