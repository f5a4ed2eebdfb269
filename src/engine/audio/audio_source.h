#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quenzo {

// Plays its clip, and any number of one-shots, from where its object is. It keeps time on the unscaled clock whether
// or not there is a sound device, and falls silent when it is disabled.
class AudioSource : public Behaviour {
 public:
  static void Describe(Schema<AudioSource>& schema);

  // From an object of its own, which goes when the sound ends.
  static void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume = 1);
  // Raised for every sound that starts, heard or not.
  static Event<Ref<AudioSource>, Ref<AudioClip>>& Started();
  // Moves every enabled source that has something to play on by a frame.
  static void AdvanceAll();

  // Starts `clip` anew, from the time last set. Like PlayOneShot it does nothing without a clip or while disabled.
  void Play();
  void PlayOneShot(Ref<AudioClip> sound, float volumeScale = 1);
  // These three also reach the one-shots.
  void Stop();
  void Pause() { paused_ = true; }
  void UnPause() { paused_ = false; }

  // Also while only one-shots sound.
  bool isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }
  // Seconds into `clip`.
  float time() const { return main_ ? main_->time : startTime_; }
  void set_time(float seconds);

  // How loud it is in the left (x) and right (y) ear.
  Vector2 Gains() const;

  // Changing it stops the clip that was playing.
  Ref<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  // Music follows the listener's music volume, every other sound its effects volume.
  bool music = false;
  // 0 is heard alike everywhere, as music is; 1 fades between the two distances and comes from a side.
  float spatialBlend = 0;
  float minDistance = 3;
  float maxDistance = 60;

 private:
  struct Playback {
    Ref<AudioClip> clip;
    float time = 0;
    float volume = 1;
    int channel = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float seconds);
  // Answers false once the sound has ended.
  bool Advance(Playback& playback, float seconds, bool loops) const;
  void Sound(Playback& playback, bool loops) const;
  void StopMain();
  bool HasPlayback() const { return main_ || !oneShots_.empty(); }
  // Puts the source among those the frame moves on, in the place its enabling gives it.
  void StartSounding();

  std::optional<Playback> main_;
  std::vector<Playback> oneShots_;
  float startTime_ = 0;
  bool paused_ = false;
  // Rises with every enabling, across all sources.
  uint64_t enabledOrder_ = 0;
  bool sounding_ = false;
};

}  // namespace quenzo
