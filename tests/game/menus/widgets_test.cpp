/*
 * Covers small helpers of the menus, one or two tests for each: text records, a keyed registry, a
 * hook called by name, a timestamp tool, distance scaling and page counting. Most are tables of
 * inputs and results run against a static function. The registry and the hook keep their state
 * between calls, so the order of the calls inside those tests matters.
 */
#include <gtest/gtest.h>

#include "engine/device/clipboard.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "game/menus/tools/web_tools.h"
#include "game/menus/widgets/state/flag_text_record.h"
#include "game/menus/widgets/state/keyed_entry_registry.h"
#include "game/menus/widgets/timed_effects.h"
#include "game/menus/widgets/toggles/scene_option_list.h"

namespace quenzo {
namespace {

// The text is added in brackets when the record is on and the text is not empty; HasValue needs
// both as well.
TEST(FlagTextRecord, SaysWhetherItIsOnAndWithWhat) {
  const struct {
    FlagTextRecord record;
    const char* text;
    bool hasValue;
  } cases[] = {
      {{"fog", "dense", false}, "fog: off", false},
      {{"fog", "dense", true}, "fog: on (dense)", true},
      {{"fog", "", true}, "fog: on", false},
  };
  for (const auto& [record, text, hasValue] : cases) {
    EXPECT_EQ(record.ToString(), text);
    EXPECT_EQ(record.HasValue(), hasValue) << text;
  }
}

TEST(KeyedEntryRegistry, TheFirstRegistrationOfAKeyStands) {
  KeyedEntryRegistry::Register("a", 1, nullptr);
  const Ref<KeyedEntryRegistry> runner = KeyedEntryRegistry::get_Runner();
  // The second "a" is dropped, not merged: two entries remain, and the first still holds 1.
  KeyedEntryRegistry::Register("a", 2, nullptr);
  KeyedEntryRegistry::Register("b", 3, nullptr);
  EXPECT_EQ(KeyedEntryRegistry::get_Runner(), runner);
  ASSERT_EQ(KeyedEntryRegistry::get_Entries().size(), 2u);
  EXPECT_EQ(KeyedEntryRegistry::get_Entries()[0].get_Value(), 1);
  EXPECT_TRUE(KeyedEntryRegistry::get_Entries()[0].marked);
}

TEST(ReflectionHook, CallsOnlyWhatHasBeenOffered) {
  // Has to come before the offers, which stay in place once made.
  EXPECT_EQ(ReflectionHook::Invoke(), std::nullopt);
  // The type name matches but the method name does not, so this offer must not be called.
  ReflectionHook::Offer(ReflectionHook::kTypeName, "Other", [] { return std::string("no"); });
  EXPECT_EQ(ReflectionHook::Invoke(), std::nullopt);
  ReflectionHook::Offer(ReflectionHook::kTypeName, ReflectionHook::kMethodName, [] { return std::string("yes"); });
  EXPECT_EQ(ReflectionHook::Invoke(), "yes");
}

TEST(TimestampClipboardTool, TakesTheClockValueAsUtc) {
  EXPECT_EQ(TimestampClipboardTool::ToUnixSeconds(DateTime(1970, 1, 1, 0, 0, 30)), 30);
  // The kind says local time, but the clock value is read as it stands: 10:00 gives 10:00 UTC
  // whatever the zone of the machine.
  EXPECT_EQ(TimestampClipboardTool::ToUnixSeconds(DateTime(2026, 5, 28, 10, 0, 0, DateTimeKind::Local)), 1779962400);
}

TEST(TimestampClipboardTool, CopiesTheBlockOnlyWhenTheDateAndTheCountBothRead) {
  const Ref<TimestampClipboardTool> tool =
      Instantiate(Resources::Load<TimestampClipboardTool>("tests/menus/timestamp_tool"));
  const auto field = [&](const char* name) { return tool->transform()->Find(name)->GetComponent<UIInput>(); };
  const Ref<UILabel> result = tool->transform()->Find("Result")->GetComponent<UILabel>();
  const struct {
    const char* date;
    const char* count;
    bool copied;
  } cases[] = {
      {"1970-01-01", "10", true}, {"1970-01-01", "ten", false}, {"1970-01-01", "", false}, {"someday", "10", false}};
  for (const auto& [date, count, copied] : cases) {
    // A marker text, set again for each case, so that a refused copy can be told from one left by
    // the case before.
    Clipboard::set_text("untouched");
    field("Date")->set_value(date);
    field("Time")->set_value("00:00:30");
    field("Count")->set_value(count);
    tool->BuildAndCopy();
    EXPECT_EQ(Clipboard::text() != "untouched", copied) << date << " " << count;
    EXPECT_EQ(result->text() == "Copied.", copied) << date << " " << count;
    if (copied) {
      // 00:00:30 on the first day of 1970 is 30 seconds after the epoch.
      EXPECT_NE(Clipboard::text().find("start: 30\n"), std::string::npos) << Clipboard::text();
      EXPECT_NE(Clipboard::text().find("duration: 3600\n"), std::string::npos) << Clipboard::text();
    }
  }
  Destroy(tool->gameObject());
}

TEST(DistanceScaler, EntriesShrinkOnlyInTheOuterPartOfTheRadius) {
  // The rows fit a straight fall that begins at 90, which is 0.3 of the radius: 150 gives 1 - 60 /
  // 300 = 0.8 and 300 gives 0.3. Beyond the radius the scale stays at 0.3.
  const std::pair<float, float> cases[] = {{0, 1}, {90, 1}, {150, 0.8f}, {300, 0.3f}, {400, 0.3f}};
  for (const auto& [distance, scale] : cases) {
    EXPECT_NEAR(DistanceScaler::ScaleAt(distance, 300), scale, 1e-5f) << distance;
  }
}

TEST(SceneOptionList, CountsPagesFromTheContentsPlace) {
  const struct {
    float x;
    int page;
  } cases[] = {{0, 0}, {300, 0}, {150, 1}, {-150, 2}, {-100, 1}, {250, 1}, {-300, 0}};
  // The rows fit -x / 100, rounded with halves to even and wrapped into 0 to 2. For x = 150, -1.5
  // becomes -2, which wraps to 1; for x = -150, 1.5 becomes 2; for x = 250, -2.5 becomes -2 and so
  // 1.
  for (const auto& [x, page] : cases) {
    EXPECT_EQ(SceneOptionList::PageOffset(x, 100, 3), page) << x;
  }
}

}  // namespace
}  // namespace quenzo
