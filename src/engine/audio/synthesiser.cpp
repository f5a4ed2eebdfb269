/*
 * Renders a score in three passes over one buffer: the tones are summed into it, the echo runs
 * over the sum, and the result is scaled to the peak. Each tone passes sample by sample through
 * its oscillator, two low-pass stages, a high-pass, optional drive and a gain ramp. Normalising
 * has to come last, because summed tones and echoes may go far beyond 1.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quenzo {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kReleaseSeconds = 0.008f;
// Pitch, filters and envelope are worked out once for this many samples.
constexpr size_t kBlock = 32;

// Rounds off the jump of a square or saw wave, which would otherwise alias harshly.
float SmoothEdge(float phase, float step) {
  // The correction spans one sample on each side of the jump. With a step of 0.01, phase 0.995
  // gives 0.25 and phase 0.005 gives -0.25. A step of 0 matches neither test, so nothing is
  // divided by zero.
  if (phase < step) {
    const float t = phase / step;
    return 2 * t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + 2 * t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(Waveform waveform, unsigned seed) : waveform(waveform), random(seed) {}

  // `step` is the part of a period that one sample covers.
  float Next(float step) {
    // A single subtraction is enough to wrap because AddTone clamps the step to at most 1. Noise
    // changes only on a wrap, so its pitch sets how often it jumps, and it stays 0 until the first
    // one.
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      periods += 1;
      noise = std::uniform_real_distribution<float>(-1, 1)(random);
    }
    switch (waveform) {
      case Waveform::Sine:
        return std::sin(phase * kTurn);
      case Waveform::Triangle:
        return 4 * std::abs(phase - 0.5f) - 1;
      case Waveform::Square:
        return Rectangle(0.5f, step);
      case Waveform::Pulse:
        return Rectangle(0.25f, step);
      case Waveform::Saw:
        return 0.7f * (2 * phase - 1 - SmoothEdge(phase, step));
      case Waveform::Bell:
        // The inner sine makes 3.5 turns a period, so it would break off half way at each wrap.
        // Adding 1 in odd periods makes it continuous over two periods, or 7 whole turns.
        return std::sin(phase * kTurn + std::sin((phase + periods % 2) * 3.5f * kTurn));
      case Waveform::Noise:
        return noise;
    }
    return 0;
  }

 private:
  float Rectangle(float duty, float step) const {
    const bool high = phase < duty;
    // The phase counted from the falling edge, wrapped into 0 to 1: with a duty of 0.25, phase 0.1
    // gives 0.85 and phase 0.3 gives 0.05.
    const float fallPhase = high ? phase + 1 - duty : phase - duty;
    const float level = (high ? 1 : -1) + SmoothEdge(phase, step) - SmoothEdge(fallPhase, step);
    // Takes out the constant offset of an uneven wave: a duty of 0.25 averages -0.5, and 0.5 is
    // added back.
    return 0.6f * (level + 1 - 2 * duty);
  }

  Waveform waveform;
  std::minstd_rand random;
  float phase = 0;
  float noise = 0;
  int periods = 0;
};

float FilterRate(const Sweep& cutoff, float progress, float unfiltered) {
  // The share of the gap to its input that a one-pole filter closes in a sample. For a missing
  // sweep, 1 makes a low-pass copy its input, and 0 keeps the high-pass from subtracting anything.
  return cutoff.stops.empty() ? unfiltered : 1 - std::exp(-kTurn * cutoff.At(progress) / kSampleRate);
}

float Loudness(const Tone& tone, float time) {
  const float left = std::max(tone.seconds - time, 0.0f);
  // The lower bound on the attack avoids a division by zero when the attack is 0.
  const float edges = std::min({1.0f, time / std::max(tone.attack, 1e-4f), left / kReleaseSeconds});
  const float fade = std::min(1.0f, left / std::max(tone.seconds - tone.attack, 1e-4f));
  const float tremolo = 1 - tone.tremolo.depth * (0.5f - 0.5f * std::cos(time * tone.tremolo.rate * kTurn));
  return tone.volume * edges * std::pow(fade, tone.decay) * tremolo;
}

void AddTone(const Tone& tone, unsigned seed, bool loops, std::vector<float>& samples) {
  const size_t first = static_cast<size_t>(tone.start * kSampleRate);
  const size_t count = static_cast<size_t>(tone.seconds * kSampleRate);
  Oscillator oscillator(tone.waveform, seed);
  float lowOnce = 0;
  float lowTwice = 0;
  float rumble = 0;
  float gain = 0;
  for (size_t block = 0; block < count; block += kBlock) {
    const float time = static_cast<float>(block) / kSampleRate;
    const float progress = time / tone.seconds;
    const float vibrato = 1 + tone.vibrato.depth * std::sin(time * tone.vibrato.rate * kTurn);
    // The vibrato may push the pitch below zero or above the sample rate; Oscillator::Next relies
    // on this range.
    const float step = std::clamp(tone.pitch.At(progress) * vibrato / kSampleRate, 0.0f, 1.0f);
    const float lowRate = FilterRate(tone.lowPass, progress, 1);
    const float highRate = FilterRate(tone.highPass, progress, 0);
    // The gain moves in a straight line to the loudness at the end of the block, since a jump at
    // each block would be heard as a buzz.
    const float gainStep = (Loudness(tone, time + static_cast<float>(kBlock) / kSampleRate) - gain) / kBlock;
    for (size_t i = first + block; i < first + block + kBlock; ++i) {
      lowOnce += (oscillator.Next(step) - lowOnce) * lowRate;
      lowTwice += (lowOnce - lowTwice) * lowRate;
      rumble += (lowTwice - rumble) * highRate;
      float value = lowTwice - rumble;
      if (tone.drive > 0) value = std::tanh(value * (1 + tone.drive));
      gain += gainStep;
      // A looping score wraps the tail onto its start instead. The modulo needs a buffer that is
      // not empty, which Synthesise ensures with at least one sample.
      if (i >= samples.size() && !loops) return;
      samples[i % samples.size()] += value * gain;
    }
  }
}

void AddEcho(const Score& score, std::vector<float>& samples) {
  const size_t delay = static_cast<size_t>(score.echoDelay * kSampleRate);
  if (delay == 0 || delay >= samples.size()) return;
  for (size_t i = score.loops ? 0 : delay; i < samples.size(); ++i) {
    // Reads samples that already carry their echo, so repeats fade by the feedback each time:
    // 0.15, then 0.0225. In a loop, the first `delay` samples read the end of the buffer before
    // its own echo is added.
    samples[i] += samples[(i + samples.size() - delay) % samples.size()] * score.echoFeedback;
  }
}

void Normalise(float peak, std::vector<float>& samples) {
  float loudest = 0;
  for (const float sample : samples) {
    loudest = std::max(loudest, std::abs(sample));
  }
  // Silence has no peak to scale by, and dividing by it would spoil the samples.
  if (loudest == 0) return;
  for (float& sample : samples) {
    sample *= peak / loudest;
  }
}

}  // namespace

float Sweep::At(float progress) const {
  // There must be at least one stop, or the subtraction wraps around; FilterRate checks for this
  // before calling.
  const size_t last = stops.size() - 1;
  if (stepped || last == 0) return stops[std::min(static_cast<size_t>(progress * stops.size()), last)];
  const size_t index = std::min(static_cast<size_t>(progress * last), last - 1);
  // Interpolates by ratio: from 100 to 400, half way is 200. The index stops at the last segment,
  // so progress 1 lands on the final stop.
  return stops[index] * std::pow(stops[index + 1] / stops[index], progress * last - index);
}

std::vector<float> Synthesise(const Score& score) {
  std::vector<float> samples(std::max<size_t>(1, static_cast<size_t>(score.length * kSampleRate)));
  unsigned seed = 0;
  for (const Tone& tone : score.tones) {
    // Tones get different seeds, so layered noises do not repeat each other, while the same score
    // renders alike each time.
    AddTone(tone, ++seed * 7919, score.loops, samples);
  }
  AddEcho(score, samples);
  Normalise(score.peak, samples);
  return samples;
}

}  // namespace quenzo
