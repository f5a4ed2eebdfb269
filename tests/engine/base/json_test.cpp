/*
 * Checks that JSON text survives parsing and writing unchanged, that malformed text is refused,
 * and how values convert. The ordered map is tested beside it. Parse returns an optional, whereas
 * the typed readers throw.
 */
#include "engine/base/json.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(JsonValue, KeepsKeyOrderAndExactIntegers) {
  // The integer lies above 2^53, so passing it through a double would lose its last digit.
  const std::string text = R"({"z":638000000000000001,"a":[1.5,true,null,{}],"t":"\"é\n\u0001"})";
  const JsonValue json = JsonValue::Parse(text).value();
  EXPECT_EQ(json.ToString(), text);
  EXPECT_EQ(json["z"].AsInt64(), 638000000000000001);
  EXPECT_TRUE(json["absent"]["deeper"].IsNull());
  EXPECT_TRUE(JsonValue::Parse("2.0")->IsDouble());
  EXPECT_EQ(JsonValue::Parse(R"("\ud83d\ude00\/")")->AsString(), "😀/");
  EXPECT_EQ(JsonValue(0.1f).ToString(), "0.1");
}

TEST(JsonValue, RefusesMalformedAndBottomlessText) {
  for (const char* bad : {"", "{", "[1 2]", "[,]", R"({"a"})", R"("open)", R"("\x")", R"("\u12")", "1 1", "nul"}) {
    EXPECT_FALSE(JsonValue::Parse(bad)) << bad;
  }
  // Nesting this deep could exhaust the stack of a parser that recursed without a limit.
  EXPECT_FALSE(JsonValue::Parse(std::string(100000, '[')));
}

TEST(JsonValue, StrictReadersThrowWhereLenientOnesConvert) {
  EXPECT_THROW(JsonValue("12").AsInt64(), InvalidCast);
  EXPECT_EQ(JsonValue("12").ToInt(), 12);
  EXPECT_EQ(JsonValue(2.5).ToInt(), 2);
  EXPECT_THROW(JsonValue(1e12).ToInt(), OutOfRange);
  EXPECT_THROW(JsonValue("many").ToInt(), FormatError);
}

TEST(OrderedMap, KeepsInsertionOrderThroughEditsAndCopies) {
  OrderedMap<std::string, int> original = {{"c", 1}, {"a", 2}, {"b", 3}};
  auto copy = original;
  original.clear();
  // Overwriting "c" keeps its place, but erasing and adding "a" moves it to the end: 4, 3, 5.
  copy["c"] = 4;
  copy.erase("a");
  copy["a"] = 5;
  EXPECT_EQ(copy.Values(), (std::vector{4, 3, 5}));
  EXPECT_THROW(copy.at("d"), KeyNotFound);
  EXPECT_THROW(At(copy.Keys(), -1), OutOfRange);
}

}  // namespace
}  // namespace quenzo
