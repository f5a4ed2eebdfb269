#include "engine/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesiser.h"
#include "engine/base/log.h"

namespace quenzo {
namespace {

constexpr int kBufferFrames = 512;
constexpr float kKnee = 0.7f;
// The most that reaches the soft knee, which bends it to just under full scale.
constexpr float kMostIntoKnee = 1.2f;
// How fast the level comes back after a loud moment: about a fifth of a second.
constexpr float kReleasePerFrame = 1.0f / (0.2f * kSampleRate);

// Leaves ordinary levels alone and bends what is louder under full scale.
float Limit(float sample) {
  const float excess = std::abs(sample) - kKnee;
  if (excess <= 0) return sample;
  return std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

Mixer& Mixer::Shared() {
  // Never destroyed: the device's thread may still be mixing while the process exits.
  static Mixer* const mixer = new Mixer;
  return *mixer;
}

bool Mixer::OpenDevice() {
  if (HasDevice()) return true;
  SDL_AudioSpec format{.freq = kSampleRate, .format = AUDIO_F32SYS, .channels = 2, .samples = kBufferFrames};
  format.userdata = this;
  format.callback = [](void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  if (!HasDevice()) {
    Log::Info("No sound device, so the game runs silent: {}", SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void Mixer::CloseDevice() {
  if (HasDevice()) SDL_CloseAudioDevice(std::exchange(device, 0));
}

int Mixer::Start(Samples samples, float seconds, Controls controls) {
  const std::lock_guard lock(mutex);
  channels.push_back({++lastId, std::move(samples), seconds * kSampleRate, controls, controls.left, controls.right});
  return lastId;
}

void Mixer::Steer(int id, Controls controls) {
  const std::lock_guard lock(mutex);
  const auto channel = std::ranges::find(channels, id, &Channel::id);
  if (channel != channels.end()) channel->wanted = controls;
}

void Mixer::Stop(int id) {
  const std::lock_guard lock(mutex);
  const auto channel = std::ranges::find(channels, id, &Channel::id);
  if (channel != channels.end()) channel->stopping = true;
}

void Mixer::Mix(std::span<float> output) {
  std::ranges::fill(output, 0.0f);
  const std::lock_guard lock(mutex);
  for (Channel& channel : channels) {
    channel.AddTo(output);
  }
  std::erase_if(channels, [](const Channel& channel) { return channel.finished || channel.stopping; });
  LimitLevel(output);
}

// A pile of explosions would still pin the knee at full scale, so the gain drops at once to what keeps the louder side
// within reach of the knee, and recovers slowly. Both sides share it, so that a sound stays where it was.
void Mixer::LimitLevel(std::span<float> output) {
  for (size_t frame = 0; frame + 1 < output.size(); frame += 2) {
    const float loudest = std::max(std::abs(output[frame]), std::abs(output[frame + 1]));
    gain = std::min(gain + kReleasePerFrame, 1.0f);
    if (loudest * gain > kMostIntoKnee) gain = kMostIntoKnee / loudest;
    output[frame] = Limit(output[frame] * gain);
    output[frame + 1] = Limit(output[frame + 1] * gain);
  }
}

void Mixer::Channel::AddTo(std::span<float> output) {
  if (wanted.speed <= 0) return;
  // Gains move over the whole buffer, so that neither a turn of the head nor a stop clicks.
  const size_t frames = output.size() / 2;
  const float leftStep = ((stopping ? 0 : wanted.left) - left) / frames;
  const float rightStep = ((stopping ? 0 : wanted.right) - right) / frames;
  const std::vector<float>& data = *samples;
  for (size_t frame = 0; frame < frames; ++frame) {
    if (cursor >= data.size()) {
      finished = !wanted.loop;
      if (finished) return;
      cursor = std::fmod(cursor, data.size());
    }
    const size_t index = static_cast<size_t>(cursor);
    const float sample = std::lerp(data[index], data[(index + 1) % data.size()], static_cast<float>(cursor - index));
    left += leftStep;
    right += rightStep;
    output[2 * frame] += sample * left;
    output[2 * frame + 1] += sample * right;
    cursor += wanted.speed;
  }
}

}  // namespace quenzo
