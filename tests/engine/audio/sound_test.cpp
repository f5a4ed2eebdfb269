/*
 * Checks sound from recipe to device: Read turns YAML into a Score, Synthesise turns that into
 * samples, and AudioSource and Mixer play them. PitchAt measures samples, and FrameLoop::StepFor
 * moves the sources on. The time scale and the listener's volumes are static and outlive a test,
 * so the tests here that change or need them set them or put them back.
 */
#include <fstream>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_recipe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

Score Read(std::string_view yaml) {
  return ReadSoundRecipe(ContentNode::Parse(yaml));
}

Ref<AudioSource> SourceOf(std::string_view yaml) {
  const Ref<AudioSource> source = GameObject::Create()->AddComponent<AudioSource>();
  source->clip = Create<AudioClip>(Read(yaml));
  return source;
}

// By the upward zero crossings in a tenth of a second.
float PitchAt(const std::vector<float>& samples, float seconds) {
  const size_t first = seconds * kSampleRate;
  int crossings = 0;
  for (size_t i = first; i < first + kSampleRate / 10; ++i) {
    // The at call throws past the end, so the sound must last a tenth of a second and one sample
    // more from the starting point.
    crossings += samples.at(i) < 0 && samples.at(i + 1) >= 0;
  }
  // Whole crossings times ten give steps of 10 Hz: 523 Hz reads as 520 or 530, so callers need a
  // margin of about that size.
  return crossings * 10;
}

TEST(Synthesiser, PlaysThePitchesOfARecipe) {
  // Speed halves the length to 0.5 without raising the notes, and pitch doubles them: A4 at 440 is
  // heard as 880, then A5 at 880 as 1760.
  const Score score = Read("{tones: sine A4/A5 1 decay=0, pitch: 2, speed: 2}");
  const std::vector<float> samples = Synthesise(score);
  EXPECT_FLOAT_EQ(score.length, 0.5f);
  EXPECT_NEAR(PitchAt(samples, 0.05f), 880, 10);
  EXPECT_NEAR(PitchAt(samples, 0.3f), 1760, 10);
}

TEST(Synthesiser, TracksFollowTheChords) {
  const Score score = Read("{tempo: 120, chords: Am C, tracks: flute oct=4 steps=2 1 3}");
  const std::vector<float> samples = Synthesise(score);
  EXPECT_FLOAT_EQ(score.length, 4);
  // Each chord gets 2 of the 4 seconds and plays its note 1, then its note 3. Note 3 follows the
  // chord: C at 523 over A minor, E at 330 over C major.
  for (const auto [seconds, pitch] : {std::pair{0.2f, 440}, {1.2f, 523}, {2.2f, 262}, {3.2f, 330}}) {
    EXPECT_NEAR(PitchAt(samples, seconds), pitch, 12) << seconds;
  }
}

TEST(Synthesiser, RefusesFaultyRecipes) {
  for (const char* yaml : {"kazoo 440 1", "sine H4 1", "sine 440", "sine 440 0", "sine 440 1 wah=2",
                           "{chords: C, tracks: lead}", "{chords: X, tracks: lead 1}", "{chords: C, tracks: lead Q}"}) {
    EXPECT_THROW(Read(yaml), ContentError) << yaml;
  }
}

TEST(Synthesiser, EveryCommonSoundIsAudibleAndUnclipped) {
  for (const char* folder : {"sounds", "music"}) {
    const std::vector<Ref<AudioClip>> clips = Resources::LoadAll<AudioClip>(folder);
    EXPECT_FALSE(clips.empty());
    for (const Ref<AudioClip>& clip : clips) {
      const std::vector<float>& samples = *clip->samples();
      // The 0.0 makes the sum a double; 0.0f would add up a long clip in single precision. A
      // steady sine has a root mean square of 0.707 of its peak, so 0.005 asks for a peak of only
      // about 0.007.
      const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
      EXPECT_GT(std::sqrt(energy / samples.size()), 0.005) << clip->name();
      EXPECT_LE(std::ranges::max(samples), 1) << clip->name();
    }
  }
}

TEST(AudioSource, KeepsRealTimeWithoutADevice) {
  const Ref<AudioSource> source = SourceOf("sine 440 1");
  // With game time stopped, the clip must still move on with the real time of the steps.
  Time::set_timeScale(0);
  source->set_time(0.5f);
  source->Play();
  FrameLoop::StepFor(0.3f);
  EXPECT_NEAR(source->time(), 0.8f, 0.02f);
  FrameLoop::StepFor(0.3f);
  EXPECT_FALSE(source->isPlaying());

  // The second step ran past the clip's end at 1 second. Play then begins from zero, and 2.25
  // seconds of looping leave 0.25.
  source->loop = true;
  source->Play();
  FrameLoop::StepFor(2.25f);
  EXPECT_NEAR(source->time(), 0.25f, 0.02f);
  source->PlayOneShot(source->clip);
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

// Only sources with something to play are moved on each frame; one that falls silent and plays again, or is switched
// off and on, is moved on again from then.
TEST(AudioSource, KeepsTimeForEachSourceThatPlays) {
  Time::set_timeScale(1);
  const Ref<AudioSource> early = SourceOf("sine 440 2");
  const Ref<AudioSource> late = SourceOf("sine 440 2");
  const Ref<AudioSource> once = SourceOf("sine 440 0.25");
  late->Play();
  FrameLoop::StepFor(0.5f);
  early->Play();
  once->PlayOneShot(once->clip);
  FrameLoop::StepFor(0.5f);
  EXPECT_NEAR(late->time(), 1, 0.02f);
  EXPECT_NEAR(early->time(), 0.5f, 0.02f);
  EXPECT_FALSE(once->isPlaying()) << "a one-shot ends on its own";

  late->gameObject()->SetActive(false);
  early->Stop();
  FrameLoop::StepFor(0.25f);
  EXPECT_FALSE(late->isPlaying());
  late->gameObject()->SetActive(true);
  late->Play();
  early->set_time(1.5f);
  early->Play();
  once->Play();
  // Having been switched off, late restarts from zero, while early keeps the 1.5 set before Play.
  // The clip of once is exactly as long as this step, so it must have ended by the close of it.
  FrameLoop::StepFor(0.25f);
  EXPECT_NEAR(late->time(), 0.25f, 0.02f);
  EXPECT_NEAR(early->time(), 1.75f, 0.02f);
  EXPECT_FALSE(once->isPlaying());
  Destroy(early->gameObject());
  FrameLoop::StepFor(0.5f);
  EXPECT_NEAR(late->time(), 0.75f, 0.02f);
}

TEST(AudioSource, IsHeardFromItsSideAndFadesWithDistance) {
  GameObject::Create()->AddComponent<AudioListener>();
  const Ref<AudioSource> source = SourceOf("sine 440 1");
  source->transform()->set_position({10, 0, 0});
  EXPECT_EQ(source->Gains(), Vector2(1, 1));
  AudioListener::volume = 0.5f;
  EXPECT_EQ(source->Gains(), Vector2(0.5f, 0.5f)) << "the listener's volume scales every source";
  AudioListener::volume = 1;
  AudioListener::effectsVolume = 0.25f;
  AudioListener::musicVolume = 0.75f;
  EXPECT_EQ(source->Gains(), Vector2(0.25f, 0.25f)) << "a sound follows the effects volume";
  source->music = true;
  EXPECT_EQ(source->Gains(), Vector2(0.75f, 0.75f)) << "music follows its own";
  source->music = false;
  AudioListener::effectsVolume = AudioListener::musicVolume = 1;
  source->spatialBlend = 1;
  // x is the left gain and y the right. The source is 10 units to the right, so the right is much
  // the louder, yet distance keeps it below 1.
  EXPECT_GT(source->Gains().y, 2 * source->Gains().x);
  EXPECT_LT(source->Gains().y, 1);
  source->transform()->set_position({0, 0, source->maxDistance});
  EXPECT_EQ(source->Gains(), Vector2::zero);
}

TEST(AudioSource, ReachesTheDevice) {
  const std::filesystem::path recording = TestFolders::Temporary() / "sound.raw";
  // SDL's disk driver writes the samples to a file in place of a sound card. SDL reads these
  // variables as it opens the audio, so they must be set before OpenDevice.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  ASSERT_TRUE(Mixer::Shared().OpenDevice());
  SourceOf("sine 440 1")->Play();
  FrameLoop::Step();
  const auto heard = [&] {
    std::ifstream file(recording, std::ios::binary);
    return std::any_of(std::istreambuf_iterator<char>(file), {}, [](char byte) { return byte != 0; });
  };
  // The device takes samples in its own time, so the file is polled for up to about 5 seconds,
  // until a byte other than zero turns up.
  for (int attempt = 0; attempt < 500 && !heard(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Mixer::Shared().CloseDevice();
  EXPECT_TRUE(heard());
}

TEST(Mixer, AddsChannelsUntilTheyEndOrStop) {
  Mixer mixer;
  const auto samples = std::make_shared<const std::vector<float>>(6, 0.25f);
  mixer.Start(samples, 0, {.left = 1});
  const int looping = mixer.Start(samples, 0, {.left = 1, .right = 1, .loop = true});
  // Eight frames of left and right. Output 14 is the left of frame 7, past the six samples: the
  // first channel has ended and only the looping one, wrapped round, still sounds.
  std::array<float, 16> output;
  mixer.Mix(output);
  EXPECT_FLOAT_EQ(output[0], 0.5f);
  EXPECT_FLOAT_EQ(output[1], 0.25f);
  EXPECT_FLOAT_EQ(output[14], 0.25f);
  mixer.Stop(looping);
  // Only the second buffer is checked, so a stopped channel may still sound in the first.
  mixer.Mix(output);
  mixer.Mix(output);
  EXPECT_EQ(std::ranges::max(output), 0);
}

TEST(Mixer, KeepsAPileOfLoudSoundsUnderFullScaleAndRecovers) {
  Mixer mixer;
  const auto loud = std::make_shared<const std::vector<float>>(3200, 0.9f);
  const auto quiet = std::make_shared<const std::vector<float>>(32000, 0.2f);
  for (int i = 0; i < 8; ++i) {
    // Eight times 0.9 * 1.3, plus the quiet 0.2, would add up to 9.56 if nothing held it down.
    mixer.Start(loud, 0, {.left = 1.3f, .right = 1.3f});
  }
  mixer.Start(quiet, 0, {.left = 1, .right = 1});
  std::vector<float> output(2 * 512);
  float peak = 0;
  // Ten buffers of 512 frames outlast the 3200 of the loud sounds, while all forty, 20480 frames,
  // stay within the 32000 of the quiet one.
  for (int buffer = 0; buffer < 10; ++buffer) {
    mixer.Mix(output);
    peak = std::max(peak, std::ranges::max(output));
  }
  EXPECT_LT(peak, 0.99f);
  EXPECT_GT(peak, 0.9f);
  // Once the loud sounds have ended, the quiet one comes back to its own level.
  for (int buffer = 0; buffer < 30; ++buffer) {
    mixer.Mix(output);
  }
  EXPECT_NEAR(output.back(), 0.2f, 0.01f);
}

}  // namespace
}  // namespace quenzo
