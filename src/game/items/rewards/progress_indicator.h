#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/items/rewards/reward_record.h"

namespace quenzo {

class UILabel;
class UISprite;
class UIWidget;

// One step of a reward track: its number, the reward's name and picture, and whether it is behind, at or ahead of the
// player. The reward screens set `reward` and then the value.
class ProgressIndicator : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProgressIndicator>& schema);

  static constexpr char kStepTerm[] = "rewards.day";
  static constexpr char kCounterFormat[] = "{0} {1}";

  // `value` is this step, `maximum` the player's; `final` marks a step that stands out.
  void SetValue(int value, int maximum, bool final);
  // Shows the step's finished look in place of its plain one.
  void ShowDone();
  int get_Step() const { return step; }
  void set_Step(int value) { step = value; }

  Ref<GameObject> pendingMarker;
  Ref<UISprite> picture;
  Ref<UILabel> nameLabel;
  Ref<UILabel> counterLabel;
  Ref<GameObject> pendingObject;
  Ref<GameObject> doneObject;
  Ref<UIWidget> doneWidget;
  Ref<UIWidget> progressWidget;
  std::optional<RewardRecord> reward;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void RefreshCounter();

  int step = 0;
};

}  // namespace quenzo
