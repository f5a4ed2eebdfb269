#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synthesiser.h"

// The words that sound recipes are written in. Everything here throws FormatError on what it cannot read.
namespace quenzo::tone_text {

std::vector<std::string> Words(std::string_view text);

// The number of a note such as "A4" (69), "C#5" or "Bb3".
int NoteNumber(std::string_view name);
float NoteFrequency(int number);

// Reads "WAVE PITCH SECONDS [option=value ...]". There are several tones when the line asks for repeats.
std::vector<Tone> ReadTones(std::string_view line);

}  // namespace quenzo::tone_text
