#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The widgets of the arena panel: how far the run got, against the best runs, and what it earned. The kills and the
// waves of the run have labels of their own, which read the stored run.
class ArenaRunView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArenaRunView>& schema);

  std::vector<Ref<UILabel>> pointsLabels;
  std::vector<Ref<UILabel>> bestPointsLabels;
  std::vector<Ref<UILabel>> bestKillsLabels;
  std::vector<Ref<UILabel>> bestWavesLabels;
  Ref<GameObject> recordMarker;
  Ref<GameObject> rewardRoot;
  std::vector<Ref<UILabel>> experienceLabels;
  std::vector<Ref<UILabel>> experienceHintLabels;
};

}  // namespace quenzo
