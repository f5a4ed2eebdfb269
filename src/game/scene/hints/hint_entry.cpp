/*
 * Registers the fields of a hint that are set up as data, of which only the name and the target
 * are required. The saved states and the button, sprite and widgets found on the target are left
 * out, because HintOverlay fills them in as it shows the hint and uses them to put the screen back
 * afterwards.
 */
#include "game/scene/hints/hint_entry.h"

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/startup/training_state.h"

namespace quenzo {

void HintEntry::Describe(Schema<HintEntry>& schema) {
  schema.Required("name", &HintEntry::name)
      .Required("target", &HintEntry::target)
      .Field("textTerm", &HintEntry::textTerm)
      .Field("viewOffset", &HintEntry::viewOffset)
      .Field("labelOffset", &HintEntry::labelOffset)
      .Field("showCondition", &HintEntry::showCondition)
      .Field("trainingStep", &HintEntry::trainingStep)
      .Field("kind", &HintEntry::kind)
      .Field("autoHideDelay", &HintEntry::autoHideDelay)
      .Field("popIn", &HintEntry::popIn)
      .Field("hideView", &HintEntry::hideView)
      .Field("useRotation", &HintEntry::useRotation)
      .Field("rotation", &HintEntry::rotation)
      .Field("blockedButtons", &HintEntry::blockedButtons)
      .Field("hiddenObjects", &HintEntry::hiddenObjects)
      .Field("showAlongside", &HintEntry::showAlongside)
      .Field("shownAlongside", &HintEntry::shownAlongside)
      .Field("blink", &HintEntry::blink)
      .Field("blinkSpriteName", &HintEntry::blinkSpriteName);
}

}  // namespace quenzo
