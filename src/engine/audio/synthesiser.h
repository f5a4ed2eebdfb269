#pragma once

#include <vector>

// Turns a score, a list of shaped tones, into mono samples. Every sound and tune of the game is made here.
namespace quenzo {

inline constexpr int kSampleRate = 32000;

enum class Waveform { Sine, Triangle, Square, Pulse, Saw, Bell, Noise };

// A value that moves through its stops over the life of a tone.
struct Sweep {
  // `progress` runs from 0 to 1. Glides are even in pitch, so the stops must be positive.
  float At(float progress) const;

  std::vector<float> stops;
  bool stepped = false;
};

// A slow periodic change of pitch or loudness.
struct Wobble {
  float rate = 0;  // Hz
  float depth = 0;
};

struct Tone {
  Waveform waveform = Waveform::Sine;
  Sweep pitch;  // Hz; for noise, how often a new value is drawn
  float start = 0;
  float seconds = 0;
  float volume = 1;
  float attack = 0.003f;
  float decay = 2;  // exponent of the fade: 0 holds the level, 1 is linear, more is snappier
  float drive = 0;
  Sweep lowPass;
  Sweep highPass;
  Wobble vibrato;
  Wobble tremolo;
};

struct Score {
  std::vector<Tone> tones;
  float length = 0;    // seconds
  float peak = 0.7f;   // the loudest sample is scaled to this
  bool loops = false;  // what rings past the end is folded onto the start
  float echoDelay = 0;
  float echoFeedback = 0;
};

std::vector<float> Synthesise(const Score& score);

}  // namespace quenzo
