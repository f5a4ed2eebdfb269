#pragma once

#include <string>
#include <utility>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class WaveSpawner;

// How many kills the offline match still needs to reach the spawner's present goal, on the HUD. The text is built
// again only when the number changes. Hidden in a networked match.
class RemainingEnemiesLabel : public ScriptBehaviour {
 public:
  static constexpr char kInitialText[] = "-";

  static void Describe(Schema<RemainingEnemiesLabel>& schema);

  const std::string& RemainingText();
  // Forgets the number shown; the label is empty until it differs from 0.
  void Reset() { cachedRemaining = {0, ""}; }

 private:
  void Start() override;
  void Update() override;

  Ref<UILabel> label;
  Ref<WaveSpawner> spawner;
  std::pair<int, std::string> cachedRemaining = {0, kInitialText};
  std::string sceneName;
};

}  // namespace quenzo
