/*
 * Parses the one-line language of tones. ReadTones splits a line into words, builds one Tone from
 * the wave, pitch and length, lets each option change it, and then copies it for each repeat.
 * Pitches may be plain frequencies or note names, which go through NoteNumber and NoteFrequency.
 */
#include "engine/audio/tone_text.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/base/text.h"

namespace quenzo::tone_text {
namespace {

Waveform ReadWaveform(const std::string& word) {
  static const std::map<std::string, Waveform> kWaveforms = {
      {"sine", Waveform::Sine}, {"tri", Waveform::Triangle}, {"square", Waveform::Square}, {"pulse", Waveform::Pulse},
      {"saw", Waveform::Saw},   {"bell", Waveform::Bell},    {"noise", Waveform::Noise}};
  const auto found = kWaveforms.find(word);
  if (found == kWaveforms.end()) throw FormatError("unknown wave '" + word + "'");
  return found->second;
}

// Refuses negative amounts; a negative start or length could not become the unsigned sample index
// that the synthesiser needs.
float ReadAmount(std::string_view word) {
  const std::optional<float> amount = TryParse<float>(word);
  if (!amount || *amount < 0) throw FormatError(fmt::format("'{}' is not an amount", word));
  return *amount;
}

Sweep ReadSweep(std::string_view word) {
  Sweep sweep;
  // One sweep uses one separator. In "C4/E4>G4" the slash wins, and the part "E4>G4" is then
  // refused as a note.
  sweep.stepped = word.find('/') != std::string_view::npos;
  for (const std::string& stop : Text::Split(word, sweep.stepped ? '/' : '>')) {
    const bool isNote = !stop.empty() && std::isupper(static_cast<unsigned char>(stop[0]));
    // The floor of 1 keeps the stops positive, because a glide divides one stop by the one before
    // it.
    sweep.stops.push_back(std::max(1.0f, isNote ? NoteFrequency(NoteNumber(stop)) : ReadAmount(stop)));
  }
  return sweep;
}

std::pair<float, float> ReadPair(std::string_view word) {
  const size_t split = word.find('x');
  if (split == std::string_view::npos) throw FormatError(fmt::format("'{}' is not a pair such as 6x0.1", word));
  return {ReadAmount(word.substr(0, split)), ReadAmount(word.substr(split + 1))};
}

void ApplyOption(std::string_view name, std::string_view value, Tone& tone) {
  // Maps a name to the field it sets, so another plain amount needs only an entry here.
  static const std::map<std::string_view, float Tone::*> kAmounts = {{"at", &Tone::start},
                                                                     {"vol", &Tone::volume},
                                                                     {"attack", &Tone::attack},
                                                                     {"decay", &Tone::decay},
                                                                     {"drive", &Tone::drive}};
  if (const auto amount = kAmounts.find(name); amount != kAmounts.end()) {
    tone.*amount->second = ReadAmount(value);
  } else if (name == "lp" || name == "hp") {
    (name == "lp" ? tone.lowPass : tone.highPass) = ReadSweep(value);
  } else if (name == "vib" || name == "trem") {
    const auto [rate, depth] = ReadPair(value);
    (name == "vib" ? tone.vibrato : tone.tremolo) = {rate, depth};
  } else {
    throw FormatError(fmt::format("unknown option '{}'", name));
  }
}

}  // namespace

std::vector<std::string> Words(std::string_view text) {
  std::istringstream stream{std::string(text)};
  return {std::istream_iterator<std::string>(stream), {}};
}

int NoteNumber(std::string_view name) {
  // The position of a letter is its distance from C in semitones; the dots hold the places of the
  // altered notes.
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
  // The check on the letter also ensures that the search in kScale finds it.
  const bool wellFormed = (name.size() == 2 || altered) && name[0] >= 'A' && name[0] <= 'G' &&
                          std::isdigit(static_cast<unsigned char>(name.back()));
  if (!wellFormed) throw FormatError(fmt::format("'{}' is not a note", name));
  const int alteration = !altered ? 0 : (name[1] == '#' ? 1 : -1);
  // "A4" gives (4 + 1) * 12 + 9 = 69, and "Bb3" gives 48 + 11 - 1 = 58.
  return (name.back() - '0' + 1) * 12 + static_cast<int>(kScale.find(name[0])) + alteration;
}

float NoteFrequency(int number) {
  // Equal temperament around A4: 12 numbers up doubles the frequency, so 81 gives 880.
  return 440 * std::exp2((number - 69) / 12.0f);
}

std::vector<Tone> ReadTones(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.size() < 3) throw FormatError(fmt::format("'{}' needs a wave, a pitch and a length", line));
  Tone tone{.waveform = ReadWaveform(words[0]), .pitch = ReadSweep(words[1]), .seconds = ReadAmount(words[2])};
  // The count and the gap in seconds; without "rep" the tone is made once.
  std::pair<float, float> repeats = {1, 0};
  for (const std::string_view option : std::span(words).subspan(3)) {
    const size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    // Without an '=', npos + 1 is 0 and the whole word serves as both name and value, so a bare
    // "rep" fails in ReadPair for want of an 'x'.
    const std::string_view value = option.substr(equals + 1);
    if (name == "rep") {
      repeats = ReadPair(value);
    } else {
      ApplyOption(name, value, tone);
    }
  }
  std::vector<Tone> tones;
  // The copies are made after all options are read, so "at" may follow "rep". With at=0.1 and
  // rep=3x0.2 the tones start at 0.1, 0.3 and 0.5. A count of 2.5 gives three tones, and 0 gives
  // none.
  for (int i = 0; i < repeats.first; ++i) {
    tones.push_back(tone);
    tone.start += repeats.second;
  }
  return tones;
}

}  // namespace quenzo::tone_text
