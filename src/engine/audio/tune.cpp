/*
 * Arranges the text of a tune into a looping score. The chords are read first, as their number
 * fixes the length and they give the degrees their meaning. Each track line then becomes a Track,
 * which parses its instrument, options and steps, and whose Play appends a tone for each layer of
 * each struck note to the one list in the score.
 */
#include "engine/audio/tune.h"

#include <cmath>
#include <map>

#include "engine/audio/tone_text.h"
#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

using tone_text::NoteFrequency;
using tone_text::NoteNumber;

constexpr int kBeatsPerBar = 4;

// An instrument is written as it plays A4 for one second; a drum plays as written.
struct Instrument {
  // Views of string literals, which live as long as the program, so an Instrument can be copied
  // freely.
  std::vector<std::string_view> layers;
  int octave = 4;  // where the degrees of a chord are played
  bool drum = false;
};

const Instrument& FindInstrument(const std::string& name) {
  static const std::map<std::string, Instrument> kInstruments = {
      {"lead", {{"pulse A4 .95 decay=.5 vib=5.5x.006 lp=4500 vol=.5"}}},
      {"chip", {{"square A4 .8 decay=1 lp=6000 vol=.3"}}},
      {"flute", {{"tri A4 1 attack=.04 decay=.4 vib=5x.007 vol=.6"}, 5}},
      {"brass", {{"saw A4 .9 attack=.03 decay=.4 lp=1200>3200>1500 vol=.5", "saw 442 .9 decay=.5 lp=1800 vol=.25"}}},
      {"guitar", {{"saw A4 .9 decay=.7 lp=2400 drive=5 vol=.2", "saw E5 .9 decay=.7 lp=2200 drive=4 vol=.12"}, 2}},
      {"pluck", {{"saw A4 1.5 decay=3 lp=4500>500 vol=.55"}}},
      {"bell", {{"bell A4 2.5 decay=4 vol=.3"}, 5}},
      {"pad", {{"saw 439 1.1 attack=.2 decay=.3 lp=1100 vol=.14", "tri 441.5 1.1 attack=.2 decay=.3 vol=.14"}, 3}},
      {"bass", {{"tri A4 .9 decay=.5 vol=.6", "saw A4 .9 decay=1 lp=900>250 vol=.45"}, 2}},
      {"kick", {{"sine 170>55>42 .2 drive=1 vol=.9"}, 0, true}},
      {"snare", {{"noise 14000 .17 hp=900 decay=3 vol=.55", "tri 230>150 .09 vol=.4"}, 0, true}},
      {"hat", {{"noise 30000 .05 hp=6000 decay=3 vol=.5"}, 0, true}},
      {"tom", {{"sine 190>95 .25 vol=.6"}, 0, true}},
      {"crash", {{"noise 26000 1.2 hp=4000 decay=4 vol=.5"}, 0, true}}};
  const auto found = kInstruments.find(name);
  if (found == kInstruments.end()) throw FormatError("unknown instrument '" + name + "'");
  return found->second;
}

struct Chord {
  // "C" is 12 and "A" is 21, so adding 12 for each octave gives the usual note numbers.
  int root = 0;  // note number in octave 0
  bool minor = false;
};

std::vector<Chord> ReadChords(std::string_view text) {
  std::vector<Chord> chords;
  for (std::string word : tone_text::Words(text)) {
    // "F#m" loses its 'm', is read as the note "F#0" and gives root 18, minor.
    const bool minor = word.ends_with('m');
    if (minor) word.pop_back();
    chords.push_back({NoteNumber(word + "0"), minor});
  }
  if (chords.empty()) throw FormatError("a tune needs a chord for each bar");
  return chords;
}

// A note name, or a degree of the chord: 1 is its root, 3 and 5 complete it, 8 is the octave.
int ReadNote(const std::string& word, Chord chord, int octave) {
  // Semitones above the root for degrees 1 to 7. The seventh is 10 in both tables, the flat one of
  // a dominant chord.
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 10};
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const std::optional<int> degree = TryParse<int>(word);
  // Whatever is not a positive number is taken as a note name, so "0" ends in a FormatError.
  if (!degree || *degree < 1) return NoteNumber(word);
  const int index = *degree - 1;
  // For the chord Am in octave 4, "3" gives 21 + 48 + 3 = 72, which is C5. Degree 8 has index 7,
  // which is the root one octave up.
  return chord.root + 12 * (octave + index / 7) + (chord.minor ? kMinor : kMajor)[index % 7];
}

// One line of a tune: "INSTRUMENT [option=value ...] STEP STEP ...".
class Track {
 public:
  explicit Track(std::string_view line) {
    const std::vector<std::string> words = tone_text::Words(line);
    // A copy, so that "oct=" changes this track and not the shared table.
    instrument = FindInstrument(words.empty() ? "" : words[0]);
    for (const std::string_view layer : instrument.layers) {
      // Takes one tone from each layer; the layers in the table ask for no repeats.
      layers.push_back(tone_text::ReadTones(layer).front());
    }
    for (const std::string& word : std::span(words).subspan(1)) {
      ReadWord(word);
    }
    // Play depends on these checks: it divides by the steps in a bar, takes a remainder by the
    // number of steps, and counts from the first bar.
    if (steps.empty() || stepsPerBar < 1 || firstBar < 1) throw FormatError(fmt::format("'{}' plays nothing", line));
  }

  void Play(const std::vector<Chord>& chords, float barSeconds, std::vector<Tone>& tones) const {
    const float stepSeconds = barSeconds / stepsPerBar;
    const int first = (firstBar - 1) * stepsPerBar;
    // Bars count from 1 and the last one is included: from=3 to=4 with 8 steps a bar covers steps
    // 16 to 31. Taking the minimum before multiplying keeps the default lastBar from overflowing.
    const int end = std::min(lastBar, static_cast<int>(chords.size())) * stepsPerBar;
    // The pattern repeats from the track's first bar, not from the start of the tune.
    const auto stepAt = [&](int index) -> const std::string& { return steps[(index - first) % steps.size()]; };
    for (int index = first; index < end; ++index) {
      // A "." is a rest. A "-" was already counted by the note before it, and plays nothing if
      // there is none.
      if (stepAt(index) == "." || stepAt(index) == "-") continue;
      int held = 1;
      // A note can be held across a bar line or a repeat of the pattern, but not past the end. It
      // keeps the chord of the bar in which it began.
      while (index + held < end && stepAt(index + held) == "-") {
        ++held;
      }
      // "1+3+5" strikes three notes at once.
      for (const std::string& note : Text::Split(stepAt(index), '+')) {
        Strike(note, chords[index / stepsPerBar], index * stepSeconds, held * stepSeconds, tones);
      }
    }
  }

 private:
  void ReadWord(const std::string& word) {
    const std::string value = word.substr(word.find('=') + 1);
    if (word.starts_with("vol=")) {
      volume = Parse<float>(value);
    } else if (word.starts_with("oct=")) {
      instrument.octave = Parse<int>(value);
    } else if (word.starts_with("steps=")) {
      stepsPerBar = Parse<int>(value);
    } else if (word.starts_with("from=")) {
      firstBar = Parse<int>(value);
    } else if (word.starts_with("to=")) {
      lastBar = Parse<int>(value);
    } else if (instrument.drum) {
      // A drum word is a run of one-character steps, so options have to be recognised before this
      // branch.
      for (const char beat : word) {
        if (beat != '|') steps.emplace_back(1, beat);
      }
    } else if (word != "|") {
      steps.push_back(word);
    }
  }

  void Strike(const std::string& note, Chord chord, float start, float seconds, std::vector<Tone>& tones) const {
    // Works on a copy, since the layers are templates for the notes to come.
    for (Tone tone : layers) {
      tone.start = start;
      // An "o" is a soft stroke, at half the volume of the track.
      tone.volume *= note == "o" ? volume / 2 : volume;
      if (!instrument.drum) {
        // The layer's length is a share of the note: .95 makes a note of 0.5 seconds sound for
        // 0.475. The attack is not scaled.
        tone.seconds *= seconds;
        // Scaling by a ratio to A4 keeps the intervals and detuning between layers. Only the first
        // stop moves, which is enough because the pitched instruments in the table have a single
        // pitch stop.
        tone.pitch.stops.front() *= NoteFrequency(ReadNote(note, chord, instrument.octave)) / 440;
      }
      tones.push_back(std::move(tone));
    }
  }

  Instrument instrument;
  std::vector<Tone> layers;
  std::vector<std::string> steps;
  float volume = 1;
  int stepsPerBar = 8;
  int firstBar = 1;
  int lastBar = std::numeric_limits<int>::max();
};

}  // namespace

Score Arrange(const Tune& tune) {
  if (tune.tempo <= 0) throw FormatError("the tempo must be positive");
  const std::vector<Chord> chords = ReadChords(tune.chords);
  const float beatSeconds = 60 / tune.tempo;
  // Four chords at tempo 120 last 4 * 4 * 0.5 = 8 seconds, with the echo 0.375 seconds behind.
  Score score{.length = chords.size() * kBeatsPerBar * beatSeconds,
              .peak = 0.45f,
              .loops = true,
              .echoDelay = beatSeconds * 0.75f,
              .echoFeedback = 0.15f};
  for (const std::string& line : tune.tracks) {
    Track(line).Play(chords, kBeatsPerBar * beatSeconds, score.tones);
  }
  return score;
}

}  // namespace quenzo
