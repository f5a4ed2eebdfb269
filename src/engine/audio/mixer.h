#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace quenzo {

// Adds the playing sounds into one stereo stream, and feeds it to the sound device once that is opened. The game's
// thread steers the channels; the device's thread mixes them.
class Mixer {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;

  struct Controls {
    float left = 0;
    float right = 0;
    float speed = 1;  // 0 holds the channel where it is
    bool loop = false;
  };

  static Mixer& Shared();

  // False when there is no sound device; the game then runs silent.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return device != 0; }

  // Answers the channel's id, which is never 0. A channel that has played to its end is forgotten.
  int Start(Samples samples, float seconds, Controls controls);
  void Steer(int id, Controls controls);
  void Stop(int id);

  // Writes the next interleaved left and right samples.
  void Mix(std::span<float> output);

 private:
  struct Channel {
    void AddTo(std::span<float> output);

    int id = 0;
    Samples samples;
    double cursor = 0;
    Controls wanted;
    float left = 0;
    float right = 0;
    bool stopping = false;
    bool finished = false;
  };

  void LimitLevel(std::span<float> output);

  std::mutex mutex;
  std::vector<Channel> channels;
  int lastId = 0;
  float gain = 1;  // of the whole mix, below 1 for a while after a loud moment
  uint32_t device = 0;
};

}  // namespace quenzo
