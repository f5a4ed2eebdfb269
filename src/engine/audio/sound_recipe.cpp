/*
 * Turns a recipe node into a Score. A recipe with `tracks` is arranged as a tune, any other is
 * read as an effect, and a bare scalar is wrapped as the `tones` of a map and read again. Volume
 * and the length check apply to both kinds, and a FormatError on the way is reported through the
 * recipe.
 */
#include "engine/audio/sound_recipe.h"

#include "engine/audio/tone_text.h"
#include "engine/audio/tune.h"
#include "engine/base/content_node.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr float kEchoFeedback = 0.35f;
constexpr int kAudibleEchoes = 4;

// One text with a line or a semicolon to each entry.
std::vector<std::string> Lines(const ContentNode& node) {
  std::vector<std::string> lines = Text::SplitAny(node.Text(), ";\n");
  std::erase_if(lines, [](const std::string& line) { return Text::Trim(line).empty(); });
  return lines;
}

Score ReadEffect(const ContentNode& recipe) {
  recipe.AllowKeys({"tones", "pitch", "speed", "echo", "loop", "volume"});
  Score score{.loops = recipe.Has("loop"), .echoDelay = recipe.Get("echo", 0.0f), .echoFeedback = kEchoFeedback};
  const float pitch = recipe.Get("pitch", 1.0f);
  const float speed = recipe.Get("speed", 1.0f);
  if (pitch <= 0 || speed <= 0) recipe.Fail("pitch and speed must be positive");
  for (const std::string& line : Lines(recipe.Require("tones"))) {
    std::ranges::move(tone_text::ReadTones(line), std::back_inserter(score.tones));
  }
  for (Tone& tone : score.tones) {
    // Speed 2 halves starts and durations but leaves the echo delay alone.
    tone.start /= speed;
    tone.seconds /= speed;
    // The filters move with the pitch, so a raised sound keeps its character.
    for (Sweep* const sweep : {&tone.pitch, &tone.lowPass, &tone.highPass}) {
      std::ranges::for_each(sweep->stops, [pitch](float& stop) { stop *= pitch; });
    }
    // Leaves room for four echoes: a tone ending at 0.8 with a delay of 0.1 makes the length 1.2.
    score.length = std::max(score.length, tone.start + tone.seconds + kAudibleEchoes * score.echoDelay);
  }
  // A `loop` value replaces the computed length, so it sets the loop's period.
  score.length = recipe.Get("loop", score.length);
  return score;
}

Score ReadTune(const ContentNode& recipe) {
  recipe.AllowKeys({"tempo", "chords", "tracks", "volume"});
  return Arrange({recipe.Get("tempo", Tune{}.tempo), recipe.Require("chords").Text(), Lines(recipe["tracks"])});
}

}  // namespace

Score ReadSoundRecipe(const ContentNode& recipe) {
  if (recipe.IsScalar()) return ReadSoundRecipe(ContentNode::MakeMap({{"tones", recipe}}, recipe));
  try {
    Score score = recipe.Has("tracks") ? ReadTune(recipe) : ReadEffect(recipe);
    score.peak *= recipe.Get("volume", 1.0f);
    if (score.length <= 0) throw FormatError("the sound has no length");
    return score;
  } catch (const FormatError& error) {
    recipe.Fail(error.what());
  }
}

}  // namespace quenzo
