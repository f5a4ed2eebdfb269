#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/generic/prefab_instance.h"
#include "game/progression/rewards/gift_egg_window.h"
#include "game/scene/animation/animation_event_hub.h"

namespace quenzo {

class Animator;
class NamePlate;

// The gift that waits in the lobby, at ever longer intervals. Once the training is over and the player has reached
// level 2, it stands beside the stage with a clock over it; when its wait is over a tap opens it and gives an egg,
// which the gift's window then shows. Every claim moves one step along `GiftDelays`. Waits follow the server's clock.
class LobbyGift : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbyGift>& schema);

  // Seconds after the previous claim; every step past the end waits the last.
  static inline std::vector<int> GiftDelays = {0,    900,  900,   1800,  1800,  3600,  3600,
                                               7200, 7200, 14400, 14400, 21600, 21600, 43200};

  static constexpr char stepKey[] = "gift.step";
  // Older builds kept the claim time only as a float, which at today's times is off by up to two minutes. The exact
  // seconds are kept as text beside it; the float is still written for those builds, and read when the text is
  // missing.
  static constexpr char lastClaimKey[] = "gift.lastClaim";
  static constexpr char lastClaimTextKey[] = "gift.lastClaimSeconds";
  static constexpr char skipToLastStep[] = "gift.skipToLastStep";  // Positive: the gift jumps to its last step.
  static constexpr char dueParam[] = "due";
  static constexpr char openParam[] = "open";
  static constexpr char openClipName[] = "GiftOpen";
  static constexpr char firstEggId[] = "first_egg";

  static inline Ref<LobbyGift> Instance;

  // Whether the gift opens to a player of that level at all.
  static bool IsOpenAtLevel(int level);
  static bool IsAvailable();
  static int64_t GetServerTime();  // -1 while unknown.
  // The last claim time kept in the preferences, in server seconds; 0 for none.
  static int64_t ReadLastClaimTime();
  static void WriteLastClaimTime(int64_t seconds);

  int GetStep();
  void SetStep(int value);
  int64_t GetCurrentDelay();
  bool IsDue();
  std::optional<int64_t> GetSecondsLeft();
  void Claim();
  void OnGiftTapped();
  void SetPlateVisible(bool visible);
  // Whether its window covers the lobby.
  bool IsWindowShown() const;
  bool get_IsOpening() const { return opening; }
  int64_t get_LastClaimTime() const { return lastClaimTime; }
  Ref<GiftEggWindow> get_Window() { return windowHolder.get_IsCreated() ? windowHolder.get_Value() : nullptr; }

  Ref<GameObject> giftObject;
  Ref<Animator> animator;
  Ref<AnimationEventHub> animationHub;
  std::string windowPrefabPath = "menus/gift/gift_egg_window";
  Vector3 plateOffset{0, 1.4f, 0};       // Over the gift, without its clock.
  Vector3 plateTimerOffset{0, 1.9f, 0};  // Higher, to make room for the clock.

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Routine WaitForMenu();
  Ref<NamePlate> GetTimerPlate();
  void UpdateTimerPlate(bool show, int64_t seconds);
  void TryOpen();
  void OnAnimationEvent(const std::string& name, ClipEventKind kind);
  void GiveGift();
  void OnWindowClosed();
  void CancelOpening();
  void SetIdle(bool idle);

  int64_t lastClaimTime = 0;
  int step = -1;
  PrefabInstance<GiftEggWindow> windowHolder;
  Ref<NamePlate> timerPlate;
  Vector3 lastPlatePosition;
  bool plateVisible = true;
  bool opening = false;
};

// Points the player at the gift once, with two hints, until the gift is tapped.
class GiftHint : public ScriptBehaviour {
 public:
  static void Describe(Schema<GiftHint>& schema);

  static constexpr char shownKey[] = "gift.hintShown";
  static constexpr char kArrowHint[] = "GiftArrow";
  static constexpr char kTextHint[] = "GiftText";

  void OnHintTapped();
  bool get_HintsShown() const { return hintsShown; }

  Ref<Transform> anchor;  // What the hints point at: a widget kept over the gift.

 private:
  void Update() override;
  void FollowGift();
  void OnDisable() override { HideHints(); }
  void HideHints();

  bool hintsShown = false;
  bool hintsCovered = false;  // The shown hints are out of sight under a window over the menu.
};

}  // namespace quenzo
