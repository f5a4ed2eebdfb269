/*
 * Builds clips from recipes of kind "sound" and turns a clip's score into samples the first time
 * they are asked for.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/sound_recipe.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

const ResourceKind kKind = ResourceKind::Of<AudioClip>(
    "sound", [](const ContentNode& recipe) { return Create<AudioClip>(ReadSoundRecipe(recipe)); });

}  // namespace

const Mixer::Samples& AudioClip::samples() const {
  // Later calls and all mixer channels share this one buffer.
  if (!samples_) samples_ = std::make_shared<const std::vector<float>>(Synthesise(score_));
  return samples_;
}

}  // namespace quenzo
