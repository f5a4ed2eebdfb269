#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UITweener;

// A row of pips for an item's levels: those past the first level not owned yet pulse, the others stand still in white.
class LevelPipStrip : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelPipStrip>& schema);

  // `stillUpTo` is the first level not owned, -1 when all are.
  void ShowLevels(int count, int stillUpTo);

  std::vector<Ref<UITweener>> pips;

 private:
  Routine ResetNextFrame(Ref<UITweener> pip);
};

}  // namespace quenzo
