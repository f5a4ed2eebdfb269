/*
 * Keeps the enabled listeners in the order they were enabled: OnEnable appends, OnDisable removes,
 * and Current answers the last, so disabling the newest hands over to the one before it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/scene/scene.h"

namespace quenzo {
namespace {

std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> listeners;
  return listeners;
}

}  // namespace

QUENZO_REGISTER(AudioListener);

void AudioListener::Describe(Schema<AudioListener>&) {}

Ref<AudioListener> AudioListener::Current() {
  return Enabled().empty() ? nullptr : Enabled().back();
}

void AudioListener::OnEnable() {
  Enabled().emplace_back(this);
}

void AudioListener::OnDisable() {
  std::erase(Enabled(), Ref<AudioListener>(this));
}

}  // namespace quenzo
