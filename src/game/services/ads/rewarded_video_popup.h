#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/task.h"
#include "engine/device/ad_kit.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class RewardedVideoPopup;
class UISprite;

// How a request for a video ended; the popup hands out one of the two shared instances.
struct RequestResultArgs {
  enum Status { kNotWatched = 0, kWatched = 1 };

  Status status = kNotWatched;

  static const RequestResultArgs Watched;
  static const RequestResultArgs NotWatched;
};

// One state of the popup. Every input is an event number handed to the current state.
class PopupState {
 public:
  enum Event { kOpen = 1, kTick = 2, kWatch = 3, kClose = 4 };

  explicit PopupState(RewardedVideoPopup* owner);
  virtual ~PopupState() = default;
  virtual void Enter(PopupState*, int) {}
  virtual void Exit(PopupState*, int) {}
  // The state to move to, or none.
  virtual std::unique_ptr<PopupState> HandleEvent(int event) = 0;

 protected:
  RewardedVideoPopup& owner;
};

class PopupInitialState : public PopupState {
 public:
  using PopupState::PopupState;
  std::unique_ptr<PopupState> HandleEvent(int event) override;
};

class PopupIdleState : public PopupState {
 public:
  using PopupState::PopupState;
  void Enter(PopupState* previous, int event) override;
  void Exit(PopupState* next, int event) override;
  std::unique_ptr<PopupState> HandleEvent(int event) override;
};

class PopupLoadingState : public PopupState {
 public:
  explicit PopupLoadingState(RewardedVideoPopup* owner);
  ~PopupLoadingState() override;
  void Enter(PopupState* previous, int event) override;
  void Exit(PopupState* next, int event) override;
  std::unique_ptr<PopupState> HandleEvent(int event) override;

 private:
  void Unsubscribe();

  TaskCompletionSource<std::optional<KitAd>> completion;
  float start;
  Subscription available{};
  Subscription notAvailable{};
  Subscription failed{};
};

class PopupShowingState : public PopupState {
 public:
  PopupShowingState(RewardedVideoPopup* owner, std::optional<KitAd> ad);
  ~PopupShowingState() override;
  void Enter(PopupState* previous, int event) override;
  void Exit(PopupState* next, int event) override;
  std::unique_ptr<PopupState> HandleEvent(int event) override;
  Task<std::string> get_Result() const { return result.task(); }

 private:
  void OnAdFinished(const KitAdResult& outcome);

  TaskCompletionSource<std::string> result;
  std::optional<KitAd> ad;
  Subscription finished{};
};

class PopupErrorState : public PopupState {
 public:
  PopupErrorState(RewardedVideoPopup* owner, std::optional<std::string> message);
  void Enter(PopupState* previous, int event) override;
  void Exit(PopupState* next, int event) override;
  std::unique_ptr<PopupState> HandleEvent(int event) override;

 private:
  std::string message;
};

// Plays one rewarded video on request: a loading indicator while the kit looks for one, the video, or an error panel
// when there is none; it tells its owner through three events that a video started, was watched to the end, and how
// the popup closed. The free reward box's indicator makes it from its prefab.
class RewardedVideoPopup : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardedVideoPopup>& schema);

  static constexpr char kPrefab[] = "services/rewarded_video_popup";
  static constexpr char kSuccessStampPrefKey[] = "ads.freeBoxVideoWatchedAt";
  static constexpr float kLoadingSeconds = 5;

  void Fire(int event);
  void Open() { Fire(PopupState::kOpen); }
  void Watch() { Fire(PopupState::kWatch); }
  void OnWatchClicked() { Fire(PopupState::kWatch); }
  void Close() { Fire(PopupState::kClose); }
  void OnCloseClicked() { Fire(PopupState::kClose); }
  static void Log(const std::string& text);

  PopupState& get_State() const { return *state; }

  Event<const RequestResultArgs&> Closed;
  Event<> Started;
  Event<> Rewarded;

  Ref<GameObject> loadingObject;
  Ref<GameObject> playingObject;
  Ref<GameObject> errorObject;
  Ref<GameObject> editorObject;
  Ref<UISprite> progressSprite;
  Ref<GameObject> rootObject;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBackButton();
  void RefreshBackKey();

  BackButtonHandle backHandle;
  std::unique_ptr<PopupState> state;
};

}  // namespace quenzo
