#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Opens the platform's achievements, with children that show on the platforms that have them.
class AchievementsButtonPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<AchievementsButtonPanel>& schema);

  void OpenAchievements();

 private:
  void Start() override;

  Ref<GameObject> signedInIosObject;
  Ref<GameObject> hiddenObject;
  Ref<GameObject> androidEditionObject;
  Ref<GameObject> iosObject;
};

}  // namespace quenzo
