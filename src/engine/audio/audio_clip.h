#pragma once

#include "engine/audio/mixer.h"
#include "engine/audio/synthesiser.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

// A sound or a tune; resource kind "sound". It is synthesised when first heard, so a silent run never pays for it.
class AudioClip : public Asset {
 public:
  explicit AudioClip(Score score) : score_(std::move(score)) {}

  // Seconds.
  float length() const { return score_.length; }
  const Mixer::Samples& samples() const;

 private:
  Score score_;
  mutable Mixer::Samples samples_;
};

}  // namespace quenzo
