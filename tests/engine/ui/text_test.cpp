/*
 * Checks markup, line breaking, carets, repeated layouts and the size of a text mesh. Expected
 * widths are measured with WidthOf instead of being written as numbers, so they follow the
 * typeface. Several tests lay out the same or nearly the same text again, to make sure that each
 * request gets the result for its own values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/base/utf.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_mesh.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {
namespace {

// Replaces the request's face and size, so a test that needs another size calls TextLayout::Make
// itself.
TextLayout LayOut(TextRequest request) {
  request.face = &Typeface::Default();
  request.fontSize = 20;
  return TextLayout::Make(request);
}

float WidthOf(std::string_view text) {
  return LayOut({.text = text}).size.x;
}

// Spaces and line breaks stay at the end of the line they close, so the expected texts contain
// them.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines(layout.lineCount);
  for (const TextLayout::Character& character : layout.characters) {
    Utf::Append(lines[character.line], character.code);
  }
  return lines;
}

TEST(Markup, StripsTagsAndNothingElse) {
  // A colour needs six or eight hexadecimal digits, so [12345] and [gggggg] stay. In the fifth
  // case taking out [b] leaves [ff0000], which has to go as well.
  const std::pair<const char*, const char*> cases[] = {{"[ff0000]red[-] [b]bold[/b]", "red bold"},
                                                       {"[00FF0080]Привет", "Привет"},
                                                       {"[url=http://a]link[/url]", "link"},
                                                       {"[clan] [12345] [gggggg] a]b[", "[clan] [12345] [gggggg] a]b["},
                                                       {"[[b]ff0000]sly", "sly"},
                                                       {"[#ff000]", "[#ff000]"}};
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(Markup::StripSymbols(text), plain);
  }
}

TEST(Markup, ColoursNest) {
  // Each [-] ends the innermost colour: d falls back to red, and e has none.
  const auto text = Markup::Read("a[ff0000]b[0000ff]c[-]d[-][-]e", true);
  ASSERT_EQ(text.size(), 5u);
  EXPECT_FALSE(text[0].color);
  EXPECT_EQ(text[2].color, Color::blue);
  EXPECT_EQ(text[3].color, Color::red);
  EXPECT_FALSE(text[4].color);
  // With false the brackets are plain text, and all three characters come back.
  EXPECT_EQ(Markup::Read("[-]", false).size(), 3u);
}

TEST(TextLayout, WrapsAtSpacesAndSplitsOnlyWordsThatCannotFit) {
  using Texts = std::vector<std::string>;
  // The room is exactly as wide as "one two", so the space after it may hang over the edge without
  // forcing a break.
  EXPECT_EQ(Lines(LayOut({.text = "one two three\nfour", .room = {WidthOf("one two"), 0}})),
            (Texts{"one two ", "three\n", "four"}));
  EXPECT_EQ(Lines(LayOut({.text = "ооооо", .room = {WidthOf("ооо"), 0}})), (Texts{"ооо", "оо"}));
  // A room narrower than any letter still gets one letter on each line.
  EXPECT_EQ(LayOut({.text = "abc", .room = {1, 0}}).lineCount, 3);
}

TEST(TextLayout, ShrinksToFitAndElseEndsInAnEllipsis) {
  // At 0.7 of its width the text fits when the size falls from 20 to about 14.
  const Vector2 room{WidthOf("Leaderboards") * 0.7f, 60};
  const TextLayout shrunk = LayOut({.text = "Leaderboards", .room = room, .shrink = true});
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_NEAR(shrunk.fontSize, 14, 1);

  const TextLayout cut = LayOut({.text = "Leaderboards", .room = room, .maxLines = 1});
  EXPECT_TRUE(Lines(cut).front().ends_with("…"));
  EXPECT_LE(cut.size.x, room.x);
}

TEST(TextLayout, FindsEachCaretAgain) {
  const TextLayout layout = LayOut({.text = "ab\nёж\n", .alignment = 0.5f});
  // The text has six characters, counted as letters and not as bytes, so there are seven carets.
  // The last stands on the empty line after the final break.
  for (int index = 0; index <= 6; ++index) {
    EXPECT_EQ(layout.IndexAt(layout.CaretAt(index) + Vector2(0, 5)), index);
  }
}

// What a layout gives, character by character.
std::vector<std::tuple<char32_t, float, int>> Placed(const TextLayout& layout) {
  std::vector<std::tuple<char32_t, float, int>> placed;
  for (const TextLayout::Character& character : layout.characters)
    placed.emplace_back(character.code, character.x, character.line);
  return placed;
}

// A text laid out again, as a line of a list that moves to the next row, is laid out as it was; one that differs from
// it in any way that the layout reads is laid out for itself.
TEST(TextLayout, ATextLaidOutAgainIsLaidOutForWhatIsAskedThisTime) {
  const TextRequest asked{.text = "Marble [ff0000]x[-] Quartz", .face = &Typeface::Default(), .fontSize = 20};
  const TextLayout first = TextLayout::Make(asked);
  const float width = first.size.x;
  // Changes a copy, so each request differs from the first only in what its lambda sets.
  const auto with = [&](auto change) {
    TextRequest other = asked;
    change(other);
    return other;
  };
  // Some differ from each other in a single field: the fourth and the fifth share room and line
  // limit, and only shrink tells them apart.
  const TextRequest others[] = {
      with([](TextRequest& r) { r.text = "Marble [ff0000]x[-] Quartz!"; }),
      with([](TextRequest& r) { r.fontSize = 30; }),
      with([&](TextRequest& r) { r.room = {width * 0.6f, 0}; }),
      with([&](TextRequest& r) { r.room = {width * 0.6f, 24}, r.maxLines = 1; }),
      with([&](TextRequest& r) { r.room = {width * 0.6f, 24}, r.maxLines = 1, r.shrink = true; }),
      with([&](TextRequest& r) { r.room = {width * 0.6f, 0}, r.alignment = 1; }),
      with([](TextRequest& r) { r.markup = true; }),
  };
  const auto same = [](const TextLayout& a, const TextLayout& b) {
    return a.size == b.size && a.fontSize == b.fontSize && a.lineCount == b.lineCount && a.truncated == b.truncated &&
           Placed(a) == Placed(b);
  };
  // In the second round every request has been made before, so a layout kept from the first round
  // and handed to the wrong request would show up here.
  for (int round = 0; round < 2; ++round) {
    std::vector<TextLayout> made{first};
    for (const TextRequest& other : others) {
      made.push_back(TextLayout::Make(other));
      // The newest layout is compared with each one before it, the first included.
      for (size_t before = 0; before + 1 < made.size(); ++before) {
        EXPECT_FALSE(same(made.back(), made[before]))
            << "asked " << made.size() - 1 << " and " << before << " alike, round " << round;
      }
    }
    const TextLayout again = TextLayout::Make(asked);
    EXPECT_EQ(again.size, first.size);
    EXPECT_EQ(Placed(again), Placed(first));
  }
}

// Laid out on a thread of its own, which has laid out nothing before.
TextLayout LaidOutAfresh(const TextRequest& request) {
  TextLayout layout;
  // The thread writes to the local layout through a reference, so it is joined before the layout
  // is returned.
  std::thread([&] { layout = TextLayout::Make(request); }).join();
  return layout;
}

// Two rooms a hair apart, one that the line just fits and one that it just does not, each break the line for itself.
TEST(TextLayout, ARoomAHairNarrowerIsLaidOutForItself) {
  TextRequest asked{.text = "Garnet Opal", .face = &Typeface::Default(), .fontSize = 1};
  const float width = LaidOutAfresh(asked).size.x;
  float fits = width;
  float breaks = width / 2;
  ASSERT_EQ(LaidOutAfresh({.text = asked.text, .face = asked.face, .fontSize = 1, .room = {breaks, 0}}).lineCount, 2);
  // Halves the gap between a room that gives one line and a room that gives more, and moves
  // whichever bound the midpoint agrees with. It stops early once the two are neighbouring floats,
  // as no value is left between them.
  for (int step = 0; step < 64 && std::nextafter(breaks, fits) != fits; ++step) {
    asked.room.x = std::midpoint(breaks, fits);
    (LaidOutAfresh(asked).lineCount == 1 ? fits : breaks) = asked.room.x;
  }
  ASSERT_LT(fits - breaks, 1e-6f);

  // Both rooms are now asked for on this one thread, directly after each other, so the second
  // could be mistaken for the first.
  asked.room.x = fits;
  EXPECT_EQ(TextLayout::Make(asked).lineCount, 1);
  asked.room.x = breaks;
  EXPECT_EQ(TextLayout::Make(asked).lineCount, 2);
}

TEST(TextMesh, BoundsFollowTheCharacterSize) {
  const Ref<TextMesh> mesh = GameObject::Create()->AddComponent<TextMesh>();
  mesh->text = "Name";
  mesh->fontSize = 20;
  mesh->characterSize = 0.25f;
  mesh->anchor = TextAnchor::MiddleCenter;
  // Layout units are scaled by a tenth of the character size: 0.25 makes that a fortieth, and the
  // font size of 20 gives a height of 0.5.
  EXPECT_NEAR(mesh->bounds().size().y, 0.5f, 0.001f);
  EXPECT_NEAR(mesh->bounds().size().x, WidthOf("Name") / 40, 0.001f);
  EXPECT_NEAR(mesh->bounds().center.x, 0, 0.001f);
}

}  // namespace
}  // namespace quenzo
