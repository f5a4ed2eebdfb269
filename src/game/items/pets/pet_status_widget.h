#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UIProgressBar;
class UITexture;
struct DefinitionRecord;

// The local player's pet on the HUD: its icon, its health, and how soon it revives.
class PetStatusWidget : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetStatusWidget>& schema);

 private:
  void Start() override;
  void Update() override;
  void ShowHealth(float health, const DefinitionRecord& definition);

  Ref<GameObject> root;
  Ref<GameObject> healthGroup;
  Ref<UITexture> icon;
  Ref<Transform> healthBar;
  Ref<UIProgressBar> reviveBar;

  std::string shownFamily;
  std::optional<float> shownHealth;
};

}  // namespace quenzo
