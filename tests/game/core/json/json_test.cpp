/*
 * Checks the typed JSON layer from text to values to game data: the parser and writer, the readers
 * that convert single entries, and two consumers, reward amounts and eligibility rules. Malformed
 * text becomes null or loses a part instead of throwing. The readers report absence or failure
 * through an empty optional, a false return or a default. Where an error is expected in the log, a
 * watch is declared ahead of the call that causes it.
 */
#include "game/core/json/json.h"

#include "game/core/json/eligibility_rule.h"
#include "game/core/json/json_dictionary.h"
#include "game/core/json/reward_amounts.h"
#include "game/core/util/common_utils.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

TEST(Json, ReadsLooseTextAndWritesItBackCompactly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "null"},
      {" \t\u00A0", "null"},
      {R"([1, 2.5, "a", true, null, {}, []])", R"([1,2.5,"a",true,null,{},[]])"},
      {"[1e5, 1.5e3, 9223372036854775808, -0, 5-, -5-, -Infinity]", "[0,0.0,0,0,-5,0,0]"},
      {"[0.0000001, 100000000000000000000.0]", "[0.0000001,100000000000000000000.0]"},
      {"True", "null"},
      {"[1,,2\u20033]", "[1,2,3]"},
      {R"({"b":1,"a":2,"b":3})", R"({"b":3,"a":2})"},
      {R"({"a" 1})", "null"},
      {R"([{"a" true, 2])", "[null,2]"},
      {"[1] stray", "[1]"},
      {"[1 : 2]", "null"},
      {"[}]", "[null]"},
      {R"("a\qb\/\t)", R"("ab/\t")"},
      {"\"é\x7f\v\"", R"("\u00e9\u007f\u000b")"},
      {R"("\ud83d\ude00 \ud83d")", R"("\ud83d\ude00 \ufffd")"},
      {R"([["\u12"], 1])", "null"},
      {R"({"a":"\u00zz"})", "null"},
      {std::string(100000, '['), "null"},
  };
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(Json::Serialize(Json::ParseOrNull(text)), written) << text.substr(0, 60);
  }
}

TEST(Json, TypedReadersConvertOrGiveNothing) {
  const JsonValue parsed = Json::ParseOrNull(
      R"({"zero":0, "word":"TRUE", "yes":"yes", "list":[], "none":null, "half":2.5, "text":"1.5", "big":3000000000})");
  const JsonObject& object = parsed.AsObject();
  EXPECT_EQ(JsonDictionary::GetBool(object, "zero"), false);
  EXPECT_EQ(JsonDictionary::GetBool(object, "word"), true);
  // Only true and false count as words for a bool, in any case, so "yes" gives nothing, just like
  // an absent key.
  for (const char* key : {"yes", "list", "none", "absent"}) {
    EXPECT_EQ(JsonDictionary::GetBool(object, key), std::nullopt) << key;
  }
  EXPECT_EQ(JsonDictionary::GetDouble(object, "text"), 1.5);
  // GetDouble reads a number out of text, but GetText does not turn a number into text.
  EXPECT_EQ(JsonDictionary::GetText(object, "half"), std::nullopt);

  int number = 0;
  EXPECT_TRUE(CommonUtils::TryGetValue(object, "half", number));
  EXPECT_EQ(number, 2);
  // 3000000000 exceeds the int limit of 2147483647. The failed read also resets number, which
  // still held 2 from the read before.
  EXPECT_FALSE(CommonUtils::TryGetValue(object, "big", number));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(CommonUtils::TryGetValue(parsed, "none", number));
  std::string text;
  // Unlike GetText, this reader does write a number as text; a list is still refused.
  EXPECT_TRUE(CommonUtils::TryGetValue(parsed, "zero", text));
  EXPECT_EQ(text, "0");
  EXPECT_FALSE(CommonUtils::TryGetValue(parsed, "list", text));

  const auto toInt = [](const JsonValue& value) { return value.ToInt(); };
  EXPECT_EQ(DictionaryGetTyped(object, "absent", toInt, true), 0);
  const ExpectedErrors errors("\"yes\"");
  // The key exists but its value can't be converted, so the error names the value and the result
  // falls back to 0.
  EXPECT_EQ(DictionaryGetTyped(object, "yes", toInt), 0);
}

TEST(RewardAmounts, KeepsWhatWasReadBeforeABadValue) {
  // The fourth entry is ignored, and keys missing from a dictionary leave their amounts at 0.
  EXPECT_EQ(RewardAmounts::FromList(Json::ParseOrNull("[1,2,3,4]")), (RewardAmounts{1, 2, 3}));
  EXPECT_EQ(RewardAmounts::FromDictionary(Json::ParseOrNull(R"({"gems":7})")), (RewardAmounts{0, 7, 0}));
  const ExpectedErrors errors("amount");
  // Reading stops at "x": the 1 before it stays, and the valid 3 after it is not taken.
  EXPECT_EQ(RewardAmounts::FromList(Json::ParseOrNull(R"([1,"x",3])")), (RewardAmounts{1, 0, 0}));
}

TEST(EligibilityRule, AVariantReplacesOnlyWhatItNames) {
  const EligibilityRule rule = EligibilityRule::FromDictionary(Json::ParseOrNull(R"({
    "excludedDevices": ["old", 5],
    "variants": {
      "on": {"enabled": true, "excludedDevices": [""]},
      "own": {"enabled": true, "excludedDevices": ["odd"], "minimumMinutes": 30},
      "null": {"enabled": null}}})")
                                                                   .AsObject());
  using enum Eligibility;
  // An unknown variant is Disabled, a known one without a true "enabled" is DisabledForVariant.
  // "on" names no usable device, so the base list still excludes "old"; "own" replaces that list,
  // which makes "old" eligible. Minimums are inclusive: 14.9 fails and 15 passes by default, 29
  // fails and 30 passes for "own".
  const struct {
    const char* variant;
    const char* device;
    double minutes;
    Eligibility expected;
  } cases[] = {
      {"other", "new", 99, Disabled},
      {"null", "new", 99, DisabledForVariant},
      {"on", "old", 99, Excluded},
      {"on", "new", 14.9, BelowMinimum},
      {"on", "new", 15, Eligible},
      {"own", "odd", 99, ExcludedForVariant},
      {"own", "new", 29, BelowVariantMinimum},
      {"own", "old", 30, Eligible},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(rule.Check(test.variant, test.device, test.minutes), test.expected) << test.variant << test.device;
    // An explanation is given exactly when the device is not eligible.
    EXPECT_EQ(rule.Explain(test.variant, test.device, test.minutes).empty(), test.expected == Eligible);
  }
}

}  // namespace
}  // namespace quenzo
