#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Where the scheduler stands with a video.
struct VideoState {
  virtual ~VideoState() = default;
};

struct VideoShowingState : VideoState {};

// Starts the ad service and decides when ads are shown.
class AdScheduler : public MonoBehaviour {
 public:
  static constexpr char kDefaultStartupTextA[] = "quenzo";
  static constexpr char kDefaultStartupTextB[] = "local";
  static inline std::string startupTextA = kDefaultStartupTextA;  // The application id at the ad service.
  static inline std::string startupTextB = kDefaultStartupTextB;  // Its token.
  static Ref<AdScheduler> get_Instance();
  // With the new state and the previous one.
  Event<const std::shared_ptr<VideoState>&, const std::shared_ptr<VideoState>&> StateChanged;
  // `onShown` is called once the ad has run to its end.
  static void ShowInterstitial(std::function<void()> onShown);
};

}  // namespace quenzo
