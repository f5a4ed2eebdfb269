/*
 * Keeps the time of each source's main clip and one-shots, and steers the mixer channels that make
 * them heard. Play and PlayOneShot only record a Playback and enter the source in the Sounding
 * list; the channel is started by the next AdvanceAll, which the frame loop runs in its audio
 * phase. Each frame sets a playback's gains and speed, moves its time on and drops it at its end.
 * A source with nothing left leaves the list, and `sounding_` must agree with its presence there.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

constexpr size_t kMaxOneShots = 12;
constexpr float kPanDepth = 0.7f;

const FrameHook kHook(FramePhase::Audio, &AudioSource::AdvanceAll);

// The enabled sources that have something to play, in the order they were enabled, so that the mixer's channels start
// in that order. A silent source costs the frame nothing.
struct SoundingSource {
  uint64_t enabledOrder;
  Ref<AudioSource> source;
};

std::vector<SoundingSource>& Sounding() {
  static std::vector<SoundingSource> sources;
  return sources;
}

uint64_t lastEnabledOrder = 0;

}  // namespace

QUENZO_REGISTER(AudioSource);

void AudioSource::Describe(Schema<AudioSource>& schema) {
  schema.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume) {
  if (!clip) return;
  const Ref<GameObject> speaker = GameObject::Create("One-shot sound");
  speaker->transform()->set_position(position);
  const Ref<AudioSource> source = speaker->AddComponent<AudioSource>();
  source->spatialBlend = 1;
  source->PlayOneShot(clip, volume);
  Destroy(speaker, clip->length());
}

Event<Ref<AudioSource>, Ref<AudioClip>>& AudioSource::Started() {
  static Event<Ref<AudioSource>, Ref<AudioClip>> started;
  return started;
}

void AudioSource::AdvanceAll() {
  std::vector<SoundingSource>& sources = Sounding();
  bool fellSilent = false;
  // Nothing called in this loop may add or remove entries, as that would invalidate the iteration;
  // sources that fell silent are erased afterwards.
  for (const auto& [order, source] : sources) {
    if (!source) {
      fellSilent = true;
      continue;
    }
    source->Advance(Time::unscaledDeltaTime());
    fellSilent |= !source->HasPlayback();
  }
  if (!fellSilent) return;
  std::erase_if(sources, [](const SoundingSource& entry) {
    const Ref<AudioSource>& source = entry.source;
    if (!source) return true;
    if (source->HasPlayback()) return false;
    // Without this, StartSounding would take the source as still listed and it would never be
    // advanced again.
    source->sounding_ = false;
    return true;
  });
}

void AudioSource::StartSounding() {
  if (std::exchange(sounding_, true)) return;
  std::vector<SoundingSource>& sources = Sounding();
  // Keeps the list sorted: with 2, 5 and 9 listed, a source of order 7 goes in before 9.
  const auto place = std::ranges::upper_bound(sources, enabledOrder_, {}, &SoundingSource::enabledOrder);
  sources.insert(place, {enabledOrder_, this});
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Play on a paused source carries on where it was if the clip is still the same; on one that is
  // not paused it starts over.
  const bool resumes = std::exchange(paused_, false) && main_ && main_->clip == clip;
  if (resumes) return;
  StopMain();
  // The start time is used up here, so a later Play begins at 0 unless set_time is called again.
  main_ = Playback{clip, std::exchange(startTime_, 0)};
  StartSounding();
  Started()(this, clip);
}

void AudioSource::PlayOneShot(Ref<AudioClip> sound, float volumeScale) {
  if (!sound || !isActiveAndEnabled()) return;
  // One-shots are stored in the order they started, so the front one, cut off to make room, is the
  // oldest.
  if (oneShots_.size() == kMaxOneShots) {
    Mixer::Shared().Stop(oneShots_.front().channel);
    oneShots_.erase(oneShots_.begin());
  }
  oneShots_.push_back({sound, 0, volumeScale});
  StartSounding();
  Started()(this, sound);
}

void AudioSource::Stop() {
  StopMain();
  for (const Playback& shot : std::exchange(oneShots_, {})) {
    Mixer::Shared().Stop(shot.channel);
  }
  paused_ = false;
}

void AudioSource::StopMain() {
  if (main_) Mixer::Shared().Stop(main_->channel);
  main_.reset();
}

void AudioSource::set_time(float seconds) {
  // Written as a comparison so that NaN becomes 0 too.
  seconds = seconds > 0 ? seconds : 0;
  if (main_ && main_->clip == clip) {
    // Steer cannot move a channel's position, so the old channel is stopped, and the 0 makes Sound
    // start another at the new time.
    Mixer::Shared().Stop(std::exchange(main_->channel, 0));
    main_->time = seconds;
  } else {
    startTime_ = seconds;
  }
}

Vector2 AudioSource::Gains() const {
  const float share = music ? AudioListener::musicVolume : AudioListener::effectsVolume;
  const float level = mute ? 0 : Mathf::Clamp01(volume) * Mathf::Clamp01(AudioListener::volume) * Mathf::Clamp01(share);
  const Ref<AudioListener> listener = AudioListener::Current();
  if (!listener || spatialBlend <= 0) return Vector2(level, level);
  const Vector3 offset = transform()->position() - listener->transform()->position();
  // Never below 0.01, so a source right at the listener does not divide by zero. Within
  // minDistance the offset is divided by more than its length, so the panning fades towards the
  // centre.
  const float distance = std::max({offset.magnitude(), minDistance, 0.01f});
  const float nearness = 1 - Mathf::InverseLerp(minDistance, maxDistance, distance);
  const float side = Vector3::Dot(offset, listener->transform()->right()) / distance * kPanDepth;
  // With distances 3 and 60, a source 31.5 to the right has nearness 0.5, squared to 0.25, and a
  // side of 0.7. That gives 0.075 on the left and 0.25 on the right at full blend and level.
  const Vector2 placed = Vector2(std::min(1.0f, 1 - side), std::min(1.0f, 1 + side)) * (nearness * nearness);
  return Vector2::Lerp(Vector2(1, 1), placed, spatialBlend) * level;
}

void AudioSource::OnEnable() {
  // Set before Play, since StartSounding sorts by it.
  enabledOrder_ = ++lastEnabledOrder;
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (std::exchange(sounding_, false))
    std::erase_if(Sounding(), [&](const SoundingSource& entry) { return entry.enabledOrder == enabledOrder_; });
}

void AudioSource::Advance(float seconds) {
  if (main_ && (main_->clip != clip || !Advance(*main_, seconds, loop))) StopMain();
  for (auto shot = oneShots_.begin(); shot != oneShots_.end();) {
    shot = Advance(*shot, seconds, false) ? shot + 1 : oneShots_.erase(shot);
  }
}

bool AudioSource::Advance(Playback& playback, float seconds, bool loops) const {
  if (!playback.clip) return false;
  // Sounds before the time moves on, so a new channel starts exactly at the playback's time.
  // Without a device the time still runs, and no samples are synthesised.
  if (Mixer::Shared().HasDevice()) Sound(playback, loops);
  if (!paused_ && !AudioListener::pause) playback.time += seconds * std::abs(pitch);
  // Keeps the time below the length, so a loop does not end: 2.1 seconds into a clip of 2 becomes
  // 0.1.
  if (loops) playback.time = std::fmod(playback.time, playback.clip->length());
  return playback.time < playback.clip->length();
}

void AudioSource::Sound(Playback& playback, bool loops) const {
  const Vector2 gains = Gains() * playback.volume;
  // Speed 0 makes the mixer hold the channel in place during a pause. A negative pitch plays
  // forwards at its absolute value.
  const Mixer::Controls controls{gains.x, gains.y, paused_ || AudioListener::pause ? 0 : std::abs(pitch), loops};
  if (playback.channel == 0) {
    playback.channel = Mixer::Shared().Start(playback.clip->samples(), playback.time, controls);
  } else {
    Mixer::Shared().Steer(playback.channel, controls);
  }
}

}  // namespace quenzo
