#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class ScreenController;

// The stars of a won level, placed one by one into their empty slots with a line and a sound each, while the screen's
// buttons wait; the offers follow once they are all in.
class StarAnimation : public ScriptBehaviour {
 public:
  static void Describe(Schema<StarAnimation>& schema);

  // Whether the screen has the stars to animate.
  bool HasTemplates() const { return filledStarTemplate && emptyStarTemplate; }
  void Play() { StartCoroutine(StarsRoutine()); }
  Routine StarsRoutine();

  // The line of a star's condition; a defeat shows none.
  Ref<GameObject> starLineTemplate;

 private:
  Ref<ScreenController> screen;
  Ref<GameObject> filledStarTemplate;
  Ref<GameObject> emptyStarTemplate;
  std::vector<Ref<AudioClip>> starSounds;
};

}  // namespace quenzo
