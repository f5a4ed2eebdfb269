/*
 * Lights the pips by index and splits them at a limit: those after it run their tween from the
 * beginning, the rest are stopped and painted white.
 */
#include "game/menus/widgets/state/level_pip_strip.h"

#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(LevelPipStrip);

void LevelPipStrip::Describe(Schema<LevelPipStrip>& schema) {
  schema.Field("pips", &LevelPipStrip::pips);
}

void LevelPipStrip::ShowLevels(int count, int stillUpTo) {
  for (int i = 0; i < static_cast<int>(pips.size()); ++i) {
    const Ref<UITweener>& pip = pips[static_cast<size_t>(i)];
    if (!pip) continue;
    pip->gameObject()->SetActive(i <= count);
    // With a limit of 1, pips 0 and 1 rest and later ones run; at -1 all run.
    if (i > stillUpTo) {
      pip->set_enabled(true);
      pip->ResetToBeginning();
      StartCoroutine(ResetNextFrame(pip));
    } else {
      pip->set_enabled(false);
      if (const Ref<UIWidget> widget = pip->GetComponent<UIWidget>()) widget->set_color(Color::white);
    }
  }
}

Routine LevelPipStrip::ResetNextFrame(Ref<UITweener> pip) {
  co_await NextFrame();
  // The pip may be gone after the wait, hence the second check.
  if (pip) pip->ResetToBeginning();
}

}  // namespace quenzo
