/*
 * Pins down the text forms from which typed preferences are read. The tests write raw text with
 * PlayerPrefs::SetString and read it through TypedPrefs, so their expectations fix the grammar:
 * '&' between the numbers of one value, '#' between or after the items of a list. An absent key
 * gives a fallback, while corrupt text throws for numbers, key codes, vectors and textures. Keys
 * are reused from case to case, so every write has to come just before the read that it serves.
 */
#include "game/storage/prefs/typed_prefs.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace quenzo {
namespace {

// Each reader against the stored text, an absent key and a corrupt text.
TEST(TypedPrefs, EachTypeReadsItsTextAndFallsBackWhenAbsent) {
  // The readers return different types, so each case carries a function that takes the key and
  // makes its own comparison.
  struct Case {
    std::string text;
    std::function<void(const std::string&)> check;
  };
  // Spaces and a plus sign are allowed round an integer, and a comma groups digits, so "12,000" is
  // 12000. 255 and -128 are the ends of their ranges. A character must be exactly one code point:
  // "ab" gives U'\0'. A fourth number after a Vector3 is ignored.
  const std::vector<Case> cases = {
      {"-12", [](auto& k) { EXPECT_EQ(TypedPrefs::GetLong(k), -12); }},
      {" +40 ", [](auto& k) { EXPECT_EQ(TypedPrefs::GetUInt(k), 40u); }},
      {"18446744073709551615", [](auto& k) { EXPECT_EQ(TypedPrefs::GetULong(k), UINT64_MAX); }},
      {"-300", [](auto& k) { EXPECT_EQ(TypedPrefs::GetShort(k), -300); }},
      {"12,000", [](auto& k) { EXPECT_EQ(TypedPrefs::GetUShort(k), 12000); }},
      {"255", [](auto& k) { EXPECT_EQ(TypedPrefs::GetByte(k), 255); }},
      {"-128", [](auto& k) { EXPECT_EQ(TypedPrefs::GetSByte(k), -128); }},
      {"2.5", [](auto& k) { EXPECT_EQ(TypedPrefs::GetDouble(k), 2.5); }},
      {"0.1", [](auto& k) { EXPECT_EQ(TypedPrefs::GetDecimal(k), 0.1); }},
      {"ä", [](auto& k) { EXPECT_EQ(TypedPrefs::GetChar(k), U'ä'); }},
      {"ab", [](auto& k) { EXPECT_EQ(TypedPrefs::GetChar(k), U'\0'); }},
      {"Escape", [](auto& k) { EXPECT_EQ(TypedPrefs::GetKeyCode(k), KeyCode::Escape); }},
      {"1&2", [](auto& k) { EXPECT_EQ(TypedPrefs::GetVector2(k), Vector2(1, 2)); }},
      {"1&2&3&9", [](auto& k) { EXPECT_EQ(TypedPrefs::GetVector3(k), Vector3(1, 2, 3)); }},
      {"1&2&3&4", [](auto& k) { EXPECT_EQ(TypedPrefs::GetVector4(k), Vector4(1, 2, 3, 4)); }},
      {"0&0&0&1", [](auto& k) { EXPECT_EQ(TypedPrefs::GetQuaternion(k), Quaternion(0, 0, 0, 1)); }},
      {"1&0.5&0&1", [](auto& k) { EXPECT_EQ(TypedPrefs::GetColor(k), Color(1, 0.5f, 0, 1)); }},
      {"1&2&30&40", [](auto& k) { EXPECT_EQ(TypedPrefs::GetRect(k), Rect(1, 2, 30, 40)); }},
  };
  for (const Case& c : cases) {
    // The same key is written anew on each turn, so a value remembered from the turn before would
    // show as a mismatch.
    PlayerPrefs::SetString("value", c.text);
    SCOPED_TRACE(c.text);
    c.check("value");
  }

  EXPECT_EQ(TypedPrefs::GetStringOrEmpty("absent"), "");
  EXPECT_EQ(TypedPrefs::GetIntOrZero("absent"), 0);
  EXPECT_EQ(TypedPrefs::GetLong("absent"), 0);
  EXPECT_EQ(TypedPrefs::GetChar("absent"), U'\0');
  // The fallback is a real key, so the result alone does not tell an absent entry from a stored
  // "Space".
  EXPECT_EQ(TypedPrefs::GetKeyCode("absent"), KeyCode::Space);
  // The fallback is four zeros, not the identity rotation, whose w is 1.
  const Quaternion none = TypedPrefs::GetQuaternion("absent");
  EXPECT_EQ(std::vector<float>({none.x, none.y, none.z, none.w}), std::vector<float>(4, 0.0f));
  EXPECT_EQ(TypedPrefs::GetColor("absent").a, 0);
  EXPECT_EQ(TypedPrefs::GetRect("absent"), Rect());
  // Lists tell an absent key from a stored empty text: the first gives no list, the second an
  // empty one.
  EXPECT_FALSE(TypedPrefs::GetIntArray("absent"));
  EXPECT_FALSE(TypedPrefs::GetSeparatedStrings("absent", ','));
  EXPECT_FALSE(TypedPrefs::GetTexture("absent"));
}

TEST(TypedPrefs, CorruptTextThrowsEveryTimeExceptForBoolAndChar) {
  // "1,5" fails as a double although a comma is accepted in integers, 256 is one past a byte, and
  // "1&2" lacks the third number.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"12x", [] { TypedPrefs::GetLong("bad"); }},          {"1,5", [] { TypedPrefs::GetDouble("bad"); }},
      {"256", [] { TypedPrefs::GetByte("bad"); }},          {"-1", [] { TypedPrefs::GetUInt("bad"); }},
      {"NoSuchKey", [] { TypedPrefs::GetKeyCode("bad"); }}, {"1&2", [] { TypedPrefs::GetVector3("bad"); }},
      {"True#1#", [] { TypedPrefs::GetBoolArray("bad"); }}, {"4&4&not base64", [] { TypedPrefs::GetTexture("bad"); }},
  };
  for (const auto& [text, read] : cases) {
    PlayerPrefs::SetString("bad", text);
    EXPECT_ANY_THROW(read()) << text;
    // The second read shows that a failed one leaves behind no default that a later call would
    // return.
    EXPECT_ANY_THROW(read()) << text << " again";
  }
  for (const std::string text : {"True", "true", "  TRUE ", "1", "yes", ""}) {
    PlayerPrefs::SetString("flag", text);
    // Only the word "true", in any letter case and with spaces round it, counts as true; the rest
    // is false without an exception.
    EXPECT_EQ(TypedPrefs::GetBool("flag"), text != "1" && text != "yes" && !text.empty()) << text;
  }
  // The pieces are "a", "bc", an empty one and the dropped rest. The two that are not one
  // character become U'\0'.
  PlayerPrefs::SetString("chars", "a#bc##");
  EXPECT_EQ(TypedPrefs::GetCharArray("chars"), (std::vector<char32_t>{U'a', U'\0', U'\0'}));
}

TEST(TypedPrefs, ListsDropThePieceAfterTheLastSeparator) {
  PlayerPrefs::SetString("ints", "4#5#6#");
  EXPECT_EQ(TypedPrefs::GetIntArray("ints"), (std::vector<int>{4, 5, 6}));
  // Without a closing '#' the 6 counts as the rest and is lost, so whoever writes such a list must
  // end each item.
  PlayerPrefs::SetString("ints", "4#5#6");
  EXPECT_EQ(TypedPrefs::GetIntArray("ints"), (std::vector<int>{4, 5}));
  PlayerPrefs::SetString("ints", "");
  EXPECT_EQ(TypedPrefs::GetIntArray("ints"), std::vector<int>());

  // String lists keep their last piece, so no closing separator is needed, and an empty text is
  // one empty string rather than no strings.
  PlayerPrefs::SetString("texts", "a#b#c");
  EXPECT_EQ(TypedPrefs::GetStringArray("texts"), (std::vector<std::string>{"a", "b", "c"}));
  PlayerPrefs::SetString("texts", "");
  EXPECT_EQ(TypedPrefs::GetStringArray("texts"), std::vector<std::string>{""});
  PlayerPrefs::SetString("texts", "a,b,");
  EXPECT_EQ(TypedPrefs::GetSeparatedStrings("texts", ','), (std::vector<std::string>{"a", "b", ""}));

  PlayerPrefs::SetString("vectors", "1&2&3#4&5&6#");
  EXPECT_EQ(TypedPrefs::GetVectorArray("vectors"), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
  PlayerPrefs::SetString("vectors", "1&2#");
  // A missing number throws, whereas an extra one is ignored.
  EXPECT_THROW(TypedPrefs::GetVectorArray("vectors"), OutOfRange);
  PlayerPrefs::SetString("keys", "A#Space#");
  EXPECT_EQ(TypedPrefs::GetKeyCodeArray("keys"), (std::vector<KeyCode>{KeyCode::A, KeyCode::Space}));
  PlayerPrefs::SetString("rects", "0&0&1&1#");
  EXPECT_EQ(TypedPrefs::GetRectArray("rects")->size(), 1u);
}

TEST(TypedPrefs, PositionComesBackFromItsText) {
  const Ref<GameObject> marker = GameObject::Create("marker");
  // The marker starts away from the origin, so that the move to zero for an absent key can be
  // seen.
  marker->transform()->set_position({5, 5, 5});
  TypedPrefs::LoadPosition("absent", marker);
  EXPECT_EQ(marker->transform()->position(), Vector3(0, 0, 0));
  PlayerPrefs::SetString("spot", "1&-2&3.5");
  TypedPrefs::LoadPosition("spot", marker);
  EXPECT_EQ(marker->transform()->position(), Vector3(1, -2, 3.5f));
}

}  // namespace
}  // namespace quenzo
