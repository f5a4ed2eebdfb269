/*
 * Sends events through the analytics facade and checks what reaches each service, by reading back
 * the file that the services write and by watching the log. The facade initializes only once a
 * settings holder exists in the scene, so tests that expect events add the holder before the first
 * one. Progress steps, once-only names and the count of days played depend on values in storage
 * and preferences, which the tests set or read directly. Test-build settings likewise come before
 * the first event.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/analytics_log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/scene/scene.h"
#include "game/core/components/scene_reference_holder.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/items/wear/item_category.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/analytics/plugin_call_guard.h"
#include "game/services/analytics/service_settings.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// The events that reached the analytics file, by service.
std::vector<JsonValue> EventsOf(std::string_view service) {
  // The result keeps the order of the file, so back() is the latest event of that service. A
  // missing file means that nothing was sent and gives an empty list.
  std::vector<JsonValue> events;
  const std::optional<std::string> text = Files::TryReadText(AnalyticsLog::path());
  if (!text) return events;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    JsonValue event = Json::ParseOrNull(line);
    if (event.Get("service").ToText() == service) events.push_back(std::move(event));
  }
  return events;
}

// The log lines written while it lives.
struct LogLines {
  // The handler captures this object, so a LogLines must stay where it was built and not be
  // copied. The destructor removes the handler before the lines go away. The list is declared
  // ahead of the id, so it already exists when the handler is registered.
  LogLines() : id(Log::AddHandler([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
  ~LogLines() { Log::RemoveHandler(id); }
  bool Has(std::string_view fragment) const {
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(fragment) != line.npos; });
  }

  std::vector<std::string> lines;
  int id;
};

void AddSettingsHolder() {
  GameObject::Create("ServiceSettings")->AddComponent<SceneReferenceHolder>();
}

TEST(AnalyticsFacade, WaitsForItsSettingsThenSendsEventsToTheFile) {
  LogLines log;
  AnalyticsFacade::LogEvent("Early", {{"a", JsonValue(1)}});
  AnalyticsFacade::LogEvent("Early", {{"a", JsonValue(1)}});
  EXPECT_FALSE(AnalyticsFacade::get_IsInitialized());
  // Each of the two early events writes its own line about the missing holder, even though their
  // names and values are equal.
  EXPECT_EQ(std::ranges::count_if(log.lines, [](auto& l) { return l.find("holder is missing") != l.npos; }), 2);

  AddSettingsHolder();
  AnalyticsFacade::LogEvent("Later", {{"count", JsonValue(1)}, {"name", JsonValue("x")}});
  ASSERT_TRUE(AnalyticsFacade::get_IsInitialized());
  const std::vector<JsonValue> usage = EventsOf("usage");
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(usage.back().Get("event").ToText(), "Later");
  // The usage service takes texts only; the shared buffer is left empty.
  EXPECT_EQ(usage.back().Get("values"), JsonValue(JsonObject{{"count", JsonValue("1")}, {"name", JsonValue("x")}}));
  EXPECT_TRUE(AnalyticsFacade::get_ParameterBuffer().empty());
  // A released build writes no debug lines, and no key reaches the log whole.
  EXPECT_FALSE(log.Has("Analytics: Later"));
  // An event without a name is refused before anything is written, so the number of usage events
  // stays the same.
  EXPECT_THROW(AnalyticsFacade::LogEvent("", {}), ArgumentError);
  EXPECT_EQ(EventsOf("usage").size(), usage.size());
}

TEST(AnalyticsFacade, ATestBuildLogsEventsAsJsonAndOnlyTheEndsOfKeys) {
  Settings::Set(BuildEdition::kTestBuildSetting, "true");
  Settings::Set("analytics.metricsTestSecretIos", "abc");
  Settings::Set("analytics.metricsTestAppKeyIos", "0123456789");
  // The balances are read from storage and go out with the event, as the numbers 120 and 3, while
  // the level is sent as the text "5".
  Storage::SetInt(CoinsCurrency::CoinsKey, 120);
  Storage::SetInt(GemsCurrency::GemsKey, 3);
  AddSettingsHolder();
  LogLines log;
  AnalyticsFacade::LogLevelReached(5);
  // Only the end of a key is logged: 0123456789 appears as 6789 after the dots.
  EXPECT_TRUE(log.Has("app key ...6789, secret key ...abc"));
  EXPECT_FALSE(log.Has("0123456789"));
  EXPECT_TRUE(log.Has(R"(Level Reached {"level":"5","balances":{"Coins":120,"Gems":3}})"));
  // In a test build the attribution tracker has no app id, so it is given nothing.
  AnalyticsFacade::LogEventWithObject("Attributed", {{"k", JsonValue("v")}});
  EXPECT_TRUE(EventsOf("attribution").empty());
  EXPECT_TRUE(log.Has(R"(Attributed {"k":"v"})"));
}

TEST(AnalyticsFacade, CategoriesHaveTextsAndTheMetricsServiceShortensPurchases) {
  EXPECT_EQ(AnalyticsFacade::get_CategoryEntries().size(), 29u);
  EXPECT_EQ(AnalyticsFacade::LookupName(ItemCategory::kPet), "Pets");
  EXPECT_EQ(AnalyticsFacade::LookupName(ItemCategory::kHat), "Hats");
  EXPECT_EQ(AnalyticsFacade::LookupName(ItemCategory::kSkin), "Skins");
  // An unknown category gives an empty text and does not throw.
  EXPECT_EQ(AnalyticsFacade::LookupName(99), "");
  const MetricsServiceAdapter metrics(std::string("key"), std::string("secret"));
  // The metrics service cuts long texts: the item from 40 characters to 32, and the type from 100
  // to 96.
  const auto [item, type] = metrics.LogPurchaseDetail(std::string(40, 'i'), std::string(100, 't'), 1, 5, "Coins");
  EXPECT_EQ(item, std::string(32, 'i'));
  EXPECT_EQ(type, std::string(96, 't'));
  // A missing key is refused when the adapter is built, so no adapter exists without one.
  EXPECT_THROW(MetricsServiceAdapter(std::nullopt, std::string("s")), ArgumentError);
}

// The player's id reaches the platform's own analytics on iOS alone; a missing id is refused everywhere.
TEST(PluginCallGuard, TheUserIdGoesToThePlatformsAnalyticsOnIosOnly) {
  const RuntimePlatform was = Application::platform();
  // The file may already hold events of this service, so the test compares with the number found
  // at the start.
  const size_t before = EventsOf(PluginCallGuard::kService).size();
  for (const RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    Application::set_platform(platform);
    // The missing id is tried on both platforms, since Android too must refuse it, although it
    // then writes nothing for a valid one.
    EXPECT_THROW(PluginCallGuard::SetUserId(std::nullopt), ArgumentError);
    PluginCallGuard::SetUserId("player-17");
  }
  // The platform is shared state. It is put back before the ASSERT below, which would leave the
  // test at once on failure.
  Application::set_platform(was);
  const std::vector<JsonValue> events = EventsOf(PluginCallGuard::kService);
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back().Get("event").ToText(), "userId");
  EXPECT_EQ(events.back().Get("values").Get("id").ToText(), "player-17");
}

TEST(AnalyticsEvents, ProgressStepsMoveForwardExceptTheMatchSteps) {
  AddSettingsHolder();
  // Reads the last usage event, so it may be called only after one has been sent; back() on an
  // empty list is undefined.
  const auto lastStepText = [] { return EventsOf("usage").back().Get("values").Get("step").ToText(); };
  Storage::SetInt(AnalyticsEvents::kStepKey, 20);
  AnalyticsEvents::LogProgressStep(5);  // Below the stored step.
  EXPECT_EQ(AnalyticsEvents::GetProgressStep(), 20);

  // Step 16 is below the stored 20 but still goes out and moves the stored step back to 16. Match
  // steps may repeat as long as their count rises, and the count 3 becomes part of the text.
  AnalyticsEvents::LogProgressStep(16, 3);
  EXPECT_EQ(lastStepText(), "16_3_MatchStarted");
  EXPECT_EQ(Storage::GetInt(AnalyticsEvents::kStepKey), 16);
  const std::size_t reported = EventsOf("usage").size();
  AnalyticsEvents::LogProgressStep(16, 3);  // Not above the highest reported count.
  EXPECT_EQ(EventsOf("usage").size(), reported);

  // Step 95 ends the repeats. The text of step 100 names the step stored before it, and the 95
  // there shows that the call with 17 changed nothing.
  AnalyticsEvents::LogProgressStep(95);
  AnalyticsEvents::LogProgressStep(17, 1);  // No longer repeatable.
  AnalyticsEvents::LogProgressStep(100);
  EXPECT_EQ(lastStepText(), "100_95_TutorialDone");
  EXPECT_EQ(Storage::GetInt(AnalyticsEvents::kStepKey), 100);
}

TEST(AnalyticsEvents, OnceIsOncePerInstallationAndTheTextsFollowTheirRules) {
  AddSettingsHolder();
  // Both methods share one stored mark for each name, so a name used by one is spent for the other
  // as well.
  AnalyticsEvents::LogOnceWithValue("First");
  AnalyticsEvents::LogOnce("First");
  // The second went nowhere: the first took the name.
  EXPECT_EQ(std::ranges::count_if(EventsOf("attribution"), [](auto& e) { return e.Get("event").ToText() == "First"; }),
            0);
  EXPECT_EQ(Storage::GetString(std::string(AnalyticsEvents::kOncePrefix) + "First"), "2");

  // The lower edge belongs to the band it opens: 0.4 falls in 0.4-0.6, not in the band below. The
  // top band starts at exactly 3 and has no upper end.
  EXPECT_EQ(AnalyticsEvents::RatioBand(0.4f), "0.4-0.6");
  EXPECT_EQ(AnalyticsEvents::RatioBand(3.0f), "3 and more");
  EXPECT_EQ(AnalyticsEvents::NormalizeCategoryText(AnalyticsFacade::LookupName(ItemCategory::kUnlistedSkinSections[1])),
            "Skins");
  EXPECT_EQ(AnalyticsEvents::NormalizeCategoryText(AnalyticsFacade::LookupName(ItemCategory::kItemSkin)), "Painted");
}

TEST(AnalyticsEvents, DaysPlayedCountOnePerUtcDayAndKeepOnlyTheLast) {
  Settings::Set(BuildEdition::kTestBuildSetting, "true");
  AddSettingsHolder();
  // The start at 23:30 UTC lets one hour reach 00:30 on the next day, so the date changes although
  // far less than a day has passed.
  Clock::Simulate(DateTime(2026, 6, 1, 23, 30, 0, DateTimeKind::Utc));
  LogLines log;
  AnalyticsEvents::UpdateDailyCounter();
  EXPECT_EQ(PlayerPrefs::GetString(AnalyticsEvents::kPlayDaysPrefKey), R"({"2026-06-01":1})");
  AnalyticsEvents::UpdateDailyCounter();  // The same day again: counted already.
  // The second call on the same day does not raise the count but still sends the event, so the
  // line with count 1 appears twice.
  EXPECT_EQ(std::ranges::count_if(log.lines, [](auto& l) { return l.find(R"(Days Played {"count":1})") != l.npos; }),
            2);
  Clock::Advance(60 * 60);  // Past midnight in UTC.
  AnalyticsEvents::UpdateDailyCounter();
  // The old date is dropped and its count carried on: 1 from the first day plus 1 gives 2 under
  // the new date.
  EXPECT_EQ(PlayerPrefs::GetString(AnalyticsEvents::kPlayDaysPrefKey), R"({"2026-06-02":2})");
  EXPECT_TRUE(log.Has(R"(Days Played {"count":2})"));
  // A stored text that is not an object starts again.
  PlayerPrefs::SetString(AnalyticsEvents::kPlayDaysPrefKey, "[3]");
  AnalyticsEvents::UpdateDailyCounter();
  EXPECT_EQ(PlayerPrefs::GetString(AnalyticsEvents::kPlayDaysPrefKey), R"({"2026-06-02":1})");
}

TEST(AnalyticsEvents, AMatchStartNamesItsModeAndTheMapItCouldNotFind) {
  AddSettingsHolder();
  // The mode is set first because LogMatchStart takes no arguments and reads the current mode
  // itself.
  MatchModeState::set_CurrentMode(GameMode::kCaptureTheFlag);
  AnalyticsEvents::LogMatchStart();
  const std::vector<JsonValue> usage = EventsOf("usage");
  // The test must stop here with fewer than two events, because size() - 2 is unsigned and would
  // wrap round to a huge index. The mode event goes out before the map event, hence the last two
  // places.
  ASSERT_GE(usage.size(), 2u);
  EXPECT_EQ(usage[usage.size() - 2].Get("event").ToText(), "Mode");
  EXPECT_EQ(usage[usage.size() - 2].Get("values").Get("mode").ToText(), "CaptureTheFlag");
  // Outside a room the map event still goes, with the failure in place of the map.
  EXPECT_EQ(usage.back().Get("event").ToText(), "Map");
  EXPECT_FALSE(usage.back().Get("values").Get("error").ToText().empty());
}

}  // namespace
}  // namespace quenzo
