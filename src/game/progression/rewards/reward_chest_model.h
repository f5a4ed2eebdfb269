#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The reward chest in the background of the main menu. It turns about its vertical axis to a few fixed angles as the
// menu changes view, on the real-time clock, and waits for its open and close clips before telling its listeners.
class RewardChestModel : public MonoBehaviour {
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
  Routine Turn(float angle);
  void OnClipFinished(const std::string& clip) { ClipFinished.Raise(clip); }
  // Whether the leaderboard panel of the menu is showing its list; the chest then stands square to it.
  static bool IsListInFront();

  bool locked = false;
  Ref<Behaviour> rotator;
};

}  // namespace quenzo
