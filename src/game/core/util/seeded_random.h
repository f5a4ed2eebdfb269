#pragma once

#include <cstdint>

namespace quenzo {

// A small xorshift generator: the same seed always gives the same sequence.
class SeededRandom {
 public:
  // Seeds count up from 0.
  SeededRandom() : SeededRandom(nextSeed++) {}
  explicit SeededRandom(uint32_t seed) { Init(seed); }

  // Spreads the seed over the four words, then stirs them four times, so that near seeds part at once.
  void Init(uint32_t seed) {
    x = seed;
    y = seed ^ 0x6dd259c7u;
    z = (seed >> 5) ^ 0x50f12457u;
    w = (seed >> 7) ^ 0x104aa1adu;
    for (int round = 0; round < 4; ++round) {
      const uint32_t t = x ^ (x << 11);
      y = z;
      z = w;
      w = t ^ (t >> 8) ^ w ^ (w >> 19);
      x = w;
    }
  }

  uint32_t NextUInt() {
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w ^= (w >> 19) ^ t ^ (t >> 8);
    return w;
  }

  // The upper bound is left out; an empty range does not limit the answer.
  int Next(int max) { return Range(0, max); }
  int Range(int min, int max) {
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    return static_cast<int>(static_cast<uint32_t>(min) + (span == 0 ? NextUInt() : NextUInt() % span));
  }

  // From 0, or from -1 when signed, to 1.
  float NextFloat() { return static_cast<float>(NextUInt()) * 0x1p-32f; }
  float NextSignedFloat() { return static_cast<float>(static_cast<int>(NextUInt())) * 0x1p-31f; }
  double NextDouble() { return NextUInt() * (0x1p-32 + 0x1p-64); }
  double NextSignedDouble() { return static_cast<int>(NextUInt()) * (0x1p-31 + 0x1p-63); }

 private:
  static inline uint32_t nextSeed = 0;

  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  uint32_t w = 0;
};

}  // namespace quenzo
