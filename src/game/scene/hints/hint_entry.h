#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/plain_controls.h"

namespace quenzo {

class UIButton;
class UISprite;
class UIWidget;
enum class TrainingStep;

// When a hint shows by itself as its scene starts.
QUENZO_ENUM(HintCondition, Always = 0, Never = 1, AtTrainingStep = 4);
// A `Button` hint closes when its target's button is clicked.
QUENZO_ENUM(HintKind, Plain = 0, Button = 1);

// One named hint of a HintOverlay: what it points at, what it says, and what it does to the screen meanwhile.
struct HintEntry {
  static void Describe(Schema<HintEntry>& schema);

  std::string name;  // Several entries may share one.
  Ref<GameObject> target;
  std::string textTerm;
  Vector3 viewOffset;   // Of the arrow's tip, under the target.
  Vector3 labelOffset;  // Of the text, from the tip.
  HintCondition showCondition = HintCondition::Never;
  TrainingStep trainingStep{};  // The training level.
  HintKind kind = HintKind::Plain;
  float autoHideDelay = 0;  // Seconds; 0 for never.
  bool popIn = false;
  bool hideView = false;  // Only the effects below apply.
  bool useRotation = false;
  Vector3 rotation;  // Of the arrow, in degrees.

  // While it is shown.
  std::vector<Ref<UIButton>> blockedButtons;
  std::vector<Ref<GameObject>> hiddenObjects;
  bool showAlongside = false;
  Ref<GameObject> shownAlongside;
  bool blink = false;
  std::string blinkSpriteName;  // Empty: the target's widgets blink green.

  // What showing it found, to put back.
  std::vector<bool> savedButtonStates;
  std::vector<bool> savedObjectStates;
  Ref<UIButton> targetButton;
  Ref<UISprite> blinkSprite;
  std::string savedSpriteName;
  std::vector<std::pair<Ref<UIWidget>, Color>> blinkWidgets;
};

}  // namespace quenzo
