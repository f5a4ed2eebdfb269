#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class RewardedVideoPopup;
struct RequestResultArgs;

// Offers a free reward box for watching a rewarded video. It shows its indicator while the box is not busy, the
// configuration allows it and enough time has passed since the last one, and it owns the video popup, which it makes
// from its prefab on first use. The popup keeps the time of the last watched video, in UTC.
class FreeBoxIndicator : public ScriptBehaviour {
 public:
  static void Describe(Schema<FreeBoxIndicator>& schema);

  static constexpr char kNoSectionReason[] = "The configuration has no free box";

  static Ref<FreeBoxIndicator> get_Current() { return current; }
  static void set_Current(Ref<FreeBoxIndicator> value) { current = std::move(value); }

  static bool IsFreeBoxAvailable();
  // Empty when nothing stands in the way.
  static std::string GetBlockReason();
  // Since the last watched video; the largest float when there has been none.
  static double MinutesSinceLastFreeBox();
  static void GrantFreeBox();

  Ref<RewardedVideoPopup> GetRequester();
  void Unsubscribe();
  void RefreshIndicator();
  // The indicator's button: the video, and a box when it is watched to the end.
  void OnIndicatorClicked();

  Ref<GameObject> requesterParent;
  Ref<GameObject> indicator;
  Ref<GameObject> busyMarker;

 private:
  void Awake() override { current = this; }
  void OnEnable() override { RefreshIndicator(); }
  void OnDestroy() override;
  void Update() override;

  void OnAdStarted(bool started);
  void OnVideoStarted() { OnAdStarted(true); }
  void OnAdFinished(const RequestResultArgs& outcome);
  void OnRewarded();

  static inline Ref<FreeBoxIndicator> current;
  Ref<RewardedVideoPopup> requester;
};

}  // namespace quenzo
