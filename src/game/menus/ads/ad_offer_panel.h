#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/time_span.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIBasicSprite;
class UILabel;
class UIWidget;
struct VideoState;

// One look of the video offer's panel: a mark shown while the video is ready, and the countdown's labels.
class PanelRefs : public ScriptBehaviour {
 public:
  static void Describe(Schema<PanelRefs>& schema);

  Ref<GameObject> readyObject;
  Ref<UIWidget> countdownLabel;  // Its parent object holds the countdown's labels.
  Event<bool> onReadyChanged;
};

// The panel beside the menu's video offer: the reward, a waiting bar while the scheduler prepares a video, and the
// time left while it waits for the next video of the day.
class AdOfferPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<AdOfferPanel>& schema);

  static constexpr char kOfferTerm[] = "ads.offer";

  void ShowState(std::shared_ptr<VideoState> state);
  void SetCountdown(bool ready, TimeSpan remaining);
  void SetReady(bool ready) { SetCountdown(ready, TimeSpan()); }
  void ShowRewardText(bool show);
  const std::shared_ptr<VideoState>& get_CurrentState() const { return currentState; }

  // Every label in the widget's object and below it, inactive ones too.
  static std::vector<Ref<UILabel>> FindLabels(const Ref<Component>& widget);
  // "1:00:05" from an hour on, else "59:59".
  static std::string FormatCountdown(TimeSpan remaining);

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnSchedulerState(const std::shared_ptr<VideoState>& next, const std::shared_ptr<VideoState>& previous);
  Ref<PanelRefs> CurrentView() const;

  Ref<GameObject> idleObject;
  Ref<GameObject> busyObject;
  Ref<PanelRefs> coinOfferLook;
  Ref<PanelRefs> gemOfferLook;
  std::vector<Ref<GameObject>> stateObjects;  // Idle, waiting, preparing, showing.
  Ref<GameObject> debugButton;
  Ref<UIBasicSprite> waitingBar;                 // A filled sprite.
  std::vector<Ref<Component>> rewardLabelRoots;  // Every label below them shows the reward.
  std::shared_ptr<VideoState> currentState;
};

}  // namespace quenzo
