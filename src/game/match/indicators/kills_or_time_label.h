#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Beside the score of a duel or of the peaceful map: the player's kills where time does not decide, else the time
// left of a free-for-all.
class KillsOrTimeLabel : public ScriptBehaviour {
 public:
  // Whether the label belongs in this match at all.
  static bool IsWanted(bool multiplayer, int mode, bool peaceful);

  int get_CachedValue() const { return cachedValue; }

 private:
  void Start() override;
  void Update() override;

  Ref<UILabel> label;
  int cachedValue = 0;
  std::string cachedText = "0";
};

}  // namespace quenzo
