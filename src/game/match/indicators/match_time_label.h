#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIWidget;

// The time left of a timed match, shown only under 20 minutes, with a warning object and a red label over the last
// 15 seconds. Last standing and the peaceful maps have no clock to show.
class MatchTimeLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchTimeLabel>& schema);

  static constexpr double kShownBelow = 1200;  // Seconds.
  static constexpr double kWarnBelow = 16;

  Ref<UILabel> label;
  Ref<GameObject> warning;

 private:
  void Update() override;
};

// Points an arrow on the HUD the way that the player faces.
class HeadingIndicator : public ScriptBehaviour {
 public:
  static void Describe(Schema<HeadingIndicator>& schema);

  Ref<Transform> arrow;
  Ref<GameObject> target;

 private:
  void Update() override;
};

// Turns towards where a hit came from and fades out over a few seconds.
class HitDirectionIndicator : public ScriptBehaviour {
 public:
  static void Describe(Schema<HitDirectionIndicator>& schema);

  // Degrees, clockwise from straight ahead.
  void Show(float angle);
  void Hide();

  float showTime = 3;  // Seconds.
  Ref<UIWidget> sprite;

 private:
  void Start() override;
  void Update() override;

  float timer = -1;
};

// Lifts its object clear of the mode's own panels in free-for-all and co-op, whose maps list shows one more row.
class ModeOffsetWidget : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModeOffsetWidget>&) {}

  static constexpr float kLift = 53;

 private:
  void Start() override;
};

}  // namespace quenzo
