/*
 * Pins down the small helpers: text and colour formats, random picks, the daily counters, icons
 * cut from a skin, the seeded generator and query parsing. The daily checks set a simulated clock
 * and then move it in steps that add up, while the state they depend on lives in PlayerPrefs
 * between calls, so the order of their lines matters. The skin checks draw marked pixels, encode
 * them as the game would receive them and look for the marks in the icon.
 */
#include <array>

#include "engine/base/bytes.h"
#include "engine/base/clock.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/util/common_utils.h"
#include "game/core/util/game_util.h"
#include "game/core/util/seeded_random.h"
#include "game/core/util/url_query_tools.h"
#include "game/menus/popups/popup_queue.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

QUENZO_ENUM(Fruit, Apple, Pear);

TEST(CommonUtils, FormatsCountdowns) {
  // Below 86400 seconds the text is a clock, from there on a number of days. A day and a half
  // exactly still gives 1, and one second more gives 2.
  const std::pair<int64_t, const char*> durations[] = {
      {0, "00:00:00"}, {86399, "23:59:59"}, {86400 + 43200, "1"}, {86400 + 43201, "2"}};
  for (const auto& [seconds, text] : durations) {
    EXPECT_EQ(CommonUtils::FormatDurationOrDays(seconds), text);
  }
  EXPECT_EQ(CommonUtils::FormatClock(0), "");
  // 360061 seconds are 100 hours, a minute and a second: the hours are not wrapped into days.
  EXPECT_EQ(CommonUtils::FormatClock(360061, "."), "100.01.01");
}

TEST(CommonUtils, ReadsColoursAndEnumerations) {
  EXPECT_EQ(CommonUtils::ColorToHex(CommonUtils::ColorFromHex("#10a0ff")), "10A0FF");
  // The prefix may be 0x as well as #, and a fourth pair of digits is the alpha.
  EXPECT_EQ(CommonUtils::ColorFromHex("0xffffff00").a, 0);
  EXPECT_THROW(CommonUtils::ColorFromHex("fff"), FormatError);
  EXPECT_EQ(CommonUtils::ParseEnum<Fruit>("pEAR"), Fruit::Pear);
  const ExpectedErrors errors("is no Fruit");
  // Digits are not accepted as an enumerator; the fallback comes back and an error is reported,
  // which the line above expects.
  EXPECT_EQ(CommonUtils::ParseEnum<Fruit>("1", Fruit::Apple), Fruit::Apple);
}

TEST(CommonUtils, SamplesWithoutRepeating) {
  const std::vector items{1, 2, 3, 4, 5};
  EXPECT_EQ(CommonUtils::RandomSample(items, 3).size(), 3u);
  // Asking for 9 of 5 items gives the 5, each once, in an order left open.
  EXPECT_TRUE(std::ranges::is_permutation(CommonUtils::RandomSample(items, 9), items));
  EXPECT_TRUE(std::ranges::is_permutation(CommonUtils::ShuffledCopy(items), items));
}

TEST(GameUtil, CountsADayAfterTwentyThreeHours) {
  Clock::Simulate(DateTime(2030, 6, 1, 12, 0, 0, DateTimeKind::Utc));
  // Each call moves the clock on from where the last one left it, so the steps below are relative,
  // not counted from noon.
  const auto daysAfter = [](double seconds) {
    Clock::Advance(seconds);
    GameUtil::CheckDailyMarker();
    return PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey());
  };
  EXPECT_EQ(daysAfter(0), 1);
  EXPECT_EQ(daysAfter(23 * 3600), 1);
  // Exactly 23 hours were not enough; 23 hours and a minute are.
  EXPECT_EQ(daysAfter(60), 2);
  // A date that cannot be read counts no day, however long after; the calls are still counted.
  PlayerPrefs::SetString(PreferenceKeys::get_LastCountedDayKey(), "garbage");
  const int calls = PlayerPrefs::GetInt(PreferenceKeys::get_VisitCountKey(), 1);
  EXPECT_EQ(daysAfter(48 * 3600), 2);
  EXPECT_EQ(PlayerPrefs::GetString(PreferenceKeys::get_LastCountedDayKey()), "garbage");
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::get_VisitCountKey(), 1), calls + 1);
  PlayerPrefs::DeleteKey(PreferenceKeys::get_LastCountedDayKey());
  EXPECT_EQ(daysAfter(0), 3) << "no date at all is a first run";
}

// Each start reads when the day's popups were last let open; a start a full day after that opens them anew.
TEST(GameUtil, TheDailyWindowOpensOnTheFirstStartAndADayAfterTheStartThatOpenedIt) {
  Clock::Simulate(DateTime(2030, 6, 1, 12, 0, 0, DateTimeKind::Utc));
  // Without this key the next call counts as a first start, whatever was stored before.
  PlayerPrefs::DeleteKey(PreferenceKeys::get_DailyWindowFromPrefKey());
  const auto opensAfter = [](double seconds) {
    Clock::Advance(seconds);
    GameUtil::ReadPreviousVisit();
    return PopupQueue::IsDailyWindowOpen();
  };
  EXPECT_TRUE(opensAfter(0)) << "the first start";
  const std::string firstStart = PlayerPrefs::GetString(PreferenceKeys::get_DailyWindowFromPrefKey());
  EXPECT_FALSE(opensAfter(3600)) << "a second start an hour later";
  // 3600 and 22 * 3600 seconds make 23 hours, enough for the day counter above but not for this
  // window, which needs 24.
  EXPECT_FALSE(opensAfter(22 * 3600)) << "a start the next morning, 23 hours after the first";
  EXPECT_EQ(PlayerPrefs::GetString(PreferenceKeys::get_DailyWindowFromPrefKey()), firstStart)
      << "starts while the window is closed keep when it last opened";
  EXPECT_TRUE(opensAfter(3600)) << "a full day after the start that opened it";
  EXPECT_FALSE(opensAfter(60));
  PlayerPrefs::SetString(PreferenceKeys::get_DailyWindowFromPrefKey(), "garbage");
  EXPECT_TRUE(opensAfter(60)) << "a date that cannot be read";
  EXPECT_FALSE(opensAfter(60)) << "and it is written anew";
}

TEST(GameUtil, MasksLeaveOutTheirLayers) {
  EXPECT_EQ(~GameUtil::MaskExceptSensors(), 1 << 2 | 1 << 8);
  // The complement holds the layers left out, here four of them.
  EXPECT_EQ(std::popcount(static_cast<unsigned>(~GameUtil::MaskExceptThreeLayers())), 4);
}

// Draws one red and one blue mark on a skin of the given size and returns it as base64 PNG text.
std::string SkinText(int width, int height) {
  const Ref<Texture2D> skin = Create<Texture2D>(width, height);
  skin->SetPixel(8, 16, Color::red);
  skin->SetPixel(44, 6, Color::blue);
  return Base64::Encode(skin->EncodeToPNG());
}

TEST(GameUtil, CutsIconsFromASkin) {
  const Ref<Texture2D> bust = GameUtil::MakeIconTexture(SkinText(64, 32), SkinIcon::Bust);
  EXPECT_EQ(bust->GetPixel(4, 6), Color::red);
  // The one blue mark at (44, 6) shows at both bottom corners of the bust: the same arm is drawn
  // twice, the second time mirrored. The red one moves from (8, 16) to (4, 6) with the head, and
  // the space beside the head stays clear.
  EXPECT_EQ(bust->GetPixel(0, 0), Color::blue);
  EXPECT_EQ(bust->GetPixel(15, 0), Color::blue);
  EXPECT_EQ(bust->GetPixel(0, 13), Color::clear);
}

TEST(GameUtil, ADamagedSkinGivesTheDefaultIcon) {
  const auto expected = GameUtil::MakeIconTexture("", SkinIcon::Head)->GetPixels();
  // Three kinds of damage: text that does not decode, text that decodes to no picture, and a
  // picture too small to cut from.
  for (const std::string& text : {std::string("not base64!"), Base64::Encode("no image"), SkinText(4, 4)}) {
    EXPECT_EQ(GameUtil::MakeIconTexture(text, SkinIcon::Head)->GetPixels(), expected);
  }
}

TEST(SeededRandom, ASeedGivesItsOwnSequenceAndUnseededOnesCountTheSeedsUp) {
  for (const auto& [seed, first] :
       {std::pair<uint32_t, std::array<uint32_t, 3>>{0, {301040962u, 2274580179u, 2446055025u}},
        {1, {326321984u, 2232655561u, 2198425145u}},
        {12345, {1973586462u, 2589785353u, 1775962475u}}}) {
    SeededRandom random(seed);
    for (const uint32_t expected : first)
      EXPECT_EQ(random.NextUInt(), expected) << seed;
  }
  // Unseeded generators take the seeds 0, 1, 2 and so on from a shared count, so no unseeded one
  // may have used up a seed before this loop.
  for (uint32_t seed = 0; seed < 3; ++seed) {
    SeededRandom unseeded;
    SeededRandom seeded(seed);
    EXPECT_EQ(unseeded.NextUInt(), seeded.NextUInt()) << seed;
  }
  SeededRandom random(7);
  for (int draw = 0; draw < 50; ++draw) {
    // The upper bound of Range is left out, so 3 is the highest value here, whereas NextFloat may
    // give 1 itself.
    const int value = random.Range(-3, 4);
    EXPECT_TRUE(value >= -3 && value < 4) << value;
    const float unit = random.NextFloat();
    EXPECT_TRUE(unit >= 0 && unit <= 1) << unit;
  }
}

TEST(UrlQueryTools, SplitsAQueryAndClampsTimes) {
  using Fields = std::map<std::string, std::string>;
  // A field is split at its first equals sign, so a is 1=2. A name without one, such as bare, is
  // dropped, while an empty name is kept. Plus signs become spaces.
  EXPECT_EQ(UrlQueryTools::ParseQuery("?a=1=2&bare&=x&b=%41+b"), (Fields{{"a", "1=2"}, {"", "x"}, {"b", "A b"}}));
  EXPECT_THROW(UrlQueryTools::ParseQuery("a=1&a=2"), ArgumentError);
  // Ticks are 100 nanoseconds counted from the year 1. Negative times are raised to the start of
  // 1970, and times too large stop at the last whole millisecond of the year 9999 instead of
  // overflowing.
  EXPECT_EQ(UrlQueryTools::UnixMillisecondsToTicks(-5), 621355968000000000);
  EXPECT_EQ(UrlQueryTools::UnixMillisecondsToTicks(INT64_MAX), 3155378975999990000);
}

}  // namespace
}  // namespace quenzo
