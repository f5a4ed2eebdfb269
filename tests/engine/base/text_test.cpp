/*
 * Covers splitting, number parsing, formatting, Unicode conversion, enum names, versions, GUIDs
 * and addresses. Much of it pairs a written form with its reading. The Try functions report bad
 * input with an empty result, while their plain counterparts throw. The tests share no state.
 */
#include "engine/base/text.h"

#include <gtest/gtest.h>

#include "engine/base/enum_names.h"
#include "engine/base/guid.h"
#include "engine/base/uri.h"
#include "engine/base/utf.h"
#include "engine/base/version.h"

namespace quenzo {
namespace {

using Texts = std::vector<std::string>;

// The values are 0, 4, 5, 5 and -1: a gap, an alias and a negative number, which a table indexed
// by value could not hold.
QUENZO_ENUM(Season, Spring, Summer = 1 << 2, Autumn, Fall = Autumn, Winter = -1);

TEST(Text, SplitsKeepEmptyPiecesUnlessTold) {
  EXPECT_EQ(Text::Split("a##b#", '#'), (Texts{"a", "", "b", ""}));
  // Comma and space each separate, which leaves an empty piece between them for Remove to drop.
  EXPECT_EQ(Text::SplitAny("a, b", ", ", Text::Empty::Remove), (Texts{"a", "b"}));
  EXPECT_EQ(Text::Replace("aaa", "aa", "a"), "aa");
  // Every occurrence, each from where the last ended, at either end too; nothing to replace gives the text back.
  const struct {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  } replaced[] = {{"Body(Clone)", "(Clone)", "", "Body"},
                  {"(Clone)Body(Clone)(Clone)", "(Clone)", "", "Body"},
                  {"a.b.c", ".", "::", "a::b::c"},
                  {"abc", "x", "y", "abc"},
                  {"abc", "", "y", "abc"},
                  {"", "a", "b", ""},
                  {"aaaa", "aa", "b", "bb"},
                  {"abab", "ab", "abab", "abababab"}};
  // An empty pattern changes nothing, and "ab" to "abab" ends because replaced text is not
  // searched again.
  for (const auto& [text, from, to, result] : replaced)
    EXPECT_EQ(Text::Replace(text, from, to), result) << text << " " << from << " " << to;
  EXPECT_THROW(Text::Substring("abc", 2, 2), OutOfRange);
}

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
  EXPECT_EQ(TryParse<int>(" -7 "), -7);
  EXPECT_EQ(TryParse<int>("+5"), 5);
  EXPECT_EQ(TryParse<float>("1.5e2"), 150);
  for (const char* bad : {"", "12a", "99999999999", "+-1", "1.0"})
    EXPECT_FALSE(TryParse<int>(bad)) << bad;
  // Standard parsers such as strtod accept "nan" and "inf", so these need refusing explicitly.
  for (const char* bad : {"nan", "inf", "1,5", "1e999"})
    EXPECT_FALSE(TryParse<double>(bad)) << bad;
}

TEST(Text, RunTimePatternsFillTheirSlots) {
  // Doubled braces stand for literal ones, and ",3" pads 12 to three characters.
  EXPECT_EQ(Text::Format("{1}:{0:00} {{{1,3}}}", 5, 12), "12:05 { 12}");
  // 0.25 becomes 0.3, a half rounded away from zero, where printf would give 0.2.
  EXPECT_EQ(Text::Format("{0:0.##} {1:F1} {2:N0} {3:X2}", 2.5f, 0.25, -1234567, 10), "2.5 0.3 -1,234,567 0A");
  EXPECT_THROW(Text::Format("{1}", 0), FormatError);
  EXPECT_THROW(Text::Format("{0", 0), FormatError);
}

TEST(Text, CharactersBeyondAsciiConvertAndMalformedOnesAreReplaced) {
  EXPECT_EQ(Text::ToLower("ÉCOLE Ёж Ω"), "école ёж ω");
  EXPECT_EQ(Text::ToUpper("łódź"), "ŁÓDŹ");
  EXPECT_EQ(Utf::ToUtf16("a€😀"), u"a€😀");
  EXPECT_EQ(Utf::FromUtf16(u"a€😀"), "a€😀");
  EXPECT_EQ(Utf::Substring("a€😀", 1, 1), "€");
  // An overlong form, an encoded surrogate, a cut-off sequence and an impossible byte each yield
  // one replacement character, not one per byte.
  for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\xFF"})
    EXPECT_EQ(Utf::Decode(bad), U"\uFFFD");
}

TEST(EnumNames, FollowTheDeclaredValues) {
  // Autumn and Fall share the value 5, and the name declared first is the one written.
  EXPECT_EQ(EnumName(Season::Autumn), "Autumn");
  EXPECT_EQ(EnumName(static_cast<Season>(9)), "9");
  EXPECT_EQ(TryParseEnum<Season>("Fall"), Season::Autumn);
  EXPECT_EQ(TryParseEnum<Season>("winter", true), Season::Winter);
  EXPECT_EQ(TryParseEnum<Season>("4"), Season::Summer);
  // EnumName writes an undeclared value as its number, but ParseEnum does not accept that number
  // back.
  EXPECT_THROW(ParseEnum<Season>("9"), ArgumentError);
}

TEST(Version, ComparesByNumberNotByText) {
  EXPECT_LT(Version::Parse("1.9.5"), Version::Parse("1.10"));
  // A missing third part ranks below an explicit 0, so these two are not equal.
  EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
  EXPECT_EQ(Version::Parse("1.2.3").ToString(), "1.2.3");
  for (const char* bad : {"1", "1..2", "1.-2", "1.2.3.4.5"})
    EXPECT_FALSE(Version::TryParse(bad)) << bad;
}

TEST(Guid, IsWrittenWithItsHyphensAndReadsBack) {
  const Guid guid = Guid::NewGuid();
  EXPECT_EQ(guid.ToString().find('-'), 8u);
  EXPECT_EQ(guid.ToString().rfind('-'), 23u);
  EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
  EXPECT_NE(Guid::NewGuid(), guid);
}

TEST(Uri, TakesAnAddressApart) {
  // The text before "@" is user information, not the host. The escaped dots count as "..", which
  // removes "x/", and the slash inside the query does not split the path.
  const Uri uri = Uri::Parse("HTTP://127.0.0.1@Example.org:81/docs/x/%2e%2e/a.json?q=/1#top");
  EXPECT_EQ(uri.host, "example.org");
  EXPECT_EQ(uri.port, 81);
  EXPECT_EQ(uri.Segments(), (Texts{"/", "docs/", "a.json"}));
  EXPECT_EQ(uri.query, "q=/1");
  EXPECT_EQ(Uri::Parse("mailto:a@example.org?subject=x").path, "a@example.org");
  for (const char* bad : {"", "/docs", "http://", "http://a:b/", "http://a/\nb"})
    EXPECT_FALSE(Uri::TryParse(bad)) << bad;
}

TEST(Uri, EscapesEverythingButUnreservedCharacters) {
  EXPECT_EQ(Uri::EscapeDataString("a b+é~&"), "a%20b%2B%C3%A9~%26");
  // A plus sign means a space in form fields, and malformed escapes stay as they are.
  EXPECT_EQ(Uri::UnescapeFormField("a+b%2B%zz%4"), "a b+%zz%4");
}

}  // namespace
}  // namespace quenzo
