#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class CharacterPreview;

// The player's figure on the main menu's stage: the armoury's dressed figure, holding one of the player's weapons and
// wearing what the player wears, kept up to date when the armoury changes it. A tap that lands on the stage's target
// under the middle of the screen goes to the connect screen.
class LobbySceneObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<LobbySceneObject>& schema);

  static constexpr char kPreviewPrefab[] = "menus/armoury/figure";
  static constexpr char kTapTargetName[] = "StageTarget";
  static constexpr float kTapDistance = 1000;

  static inline Ref<LobbySceneObject> Instance;

  void ChooseWeapon();
  void ApplyWeapon();
  void ApplyWornItems();
  void ApplyArmour();
  // The look stored under `lookKey` replaces the worn item when it is a later piece of the category's first chain.
  static std::string ApplyUpgradeRule(const std::string& worn, int category, const std::string& lookKey);
  Ref<CharacterPreview> get_Preview() const { return preview; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  Routine StartRoutine();
  void OnWornItemChanged(const std::string& tag, int category, const std::string& previous);
  void OnLobbyShownChanged(bool shown);
  void OnSkinSelected(const std::string& id, const std::string& previous);

  Ref<CharacterPreview> preview;
  std::string weaponTag;
  // The weapons carried when the armoury opened: one equipped there is the one the figure holds when it closes.
  std::vector<std::string> slotsWhenOpened;
};

}  // namespace quenzo
