#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The reward chest in the background of the main menu. It turns about its vertical axis to a few fixed angles as the
// menu changes view, on the real-time clock. Its lid opens when the player taps the reward box in the lobby and shuts
// when the reward box screen closes; `Opened` and `Closed` follow the end of each.
class RewardChestModel : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardChestModel>& schema);

  // Each stops what the model was doing and turns it to its angle, in degrees.
  void RotateTo(float angle);
  void TurnToFront() { RotateTo(kFrontAngle); }
  void TurnToRestAngle() { RotateTo(kRestAngle); }
  void TurnToRest();
  void TurnToSideView();
  void TurnToChestView();
  // The idle spin stops while frozen; a turn under way stops too, and the model stays locked until the next one ends.
  void Freeze();
  void Unfreeze();

  bool get_IsLocked() const { return locked; }

  // The open clip forwards, or backwards to shut the lid.
  void PlayOpen();
  void PlayClose();
  // Stands the chest at its rest yaw at once, square to the leaderboard's list when that is in front.
  void ApplyYaw();
  static inline Event<> Opened;
  static inline Event<> Closed;
  std::string openClip = "Open";

  // Raised with the clip's name when the open or close clip has ended.
  Event<std::string> ClipFinished;
  Routine WaitForClip(std::string clip);

  static constexpr float kFrontAngle = 0;
  static constexpr float kRestAngle = 6;
  static constexpr float kSideViewAngle = 14.5f;
  static constexpr float kChestViewAngle = 23.5f;
  static constexpr float kHoldSeconds = 0.1f;
  static constexpr float kTurnSeconds = 1;

 private:
  void Start() override { ApplyYaw(); }
  void OnEnable() override;
  void OnDisable() override;
  Routine Turn(float angle);
  void PlayClip(float speed);
  void OnAnimationFinished(const std::string& clip);
  // Whether the leaderboard panel of the menu is showing its list; the chest then stands square to it.
  static bool IsListInFront();

  bool locked = false;
  Ref<Behaviour> rotator;
};

}  // namespace quenzo
