#pragma once

#include <string>
#include <vector>

#include "engine/audio/synthesiser.h"

namespace quenzo {

// A looping piece of music: a chord for each bar, and tracks that repeat their steps until the chords run out.
struct Tune {
  float tempo = 120;  // beats a minute, four to the bar
  std::string chords;
  std::vector<std::string> tracks;
};

// Writes out every note of the tune. Throws FormatError on a track or chord it cannot read.
Score Arrange(const Tune& tune);

}  // namespace quenzo
