#pragma once

#include <string>
#include <vector>

#include "engine/scene/script_behaviour.h"
#include "game/core/generic/prefab_instance.h"

namespace quenzo {

class AudioClip;
class Camera;
class LevelUpCard;
class UILabel;
class UISprite;

// What the level-up window announces.
struct LevelUpInfo {
  bool hasNewItems = false;
  std::vector<std::string> newItems;
  int level = 0;
  int coinReward = 0;
  int gemReward = 0;
  bool showToggle = true;
};

// The widgets of the level bar and the two level-up windows. `ExperienceController` decides what they show.
class ExperienceView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ExperienceView>& schema);

  void SetLevelNumber(int level);
  void SetProgressText(const std::string& text);
  // The gained fill is the part just gained, which blinks; the held fill lies over it and catches up.
  void SetGainedFill(float fraction);
  void SetHeldFill(float fraction);
  void BlinkGainedFill();
  void CatchUpHeldFill(Ref<AudioClip> sound);
  void StopFillAnimations();

  PrefabInstance<LevelUpCard>& GetWindowPlain() { return windowPlain; }
  PrefabInstance<LevelUpCard>& GetWindowWithItems() { return windowWithItems; }
  Ref<LevelUpCard> GetOpenWindow();
  bool IsAnyWindowOpen();
  void ShowLevelUpWindowNow();
  void ShowLevelTwoBonus(int gemAmount, int coinAmount);

  Ref<GameObject> barBackground;
  Ref<Transform> barRoot;
  Ref<Camera> barCamera;
  Ref<UISprite> gainedFill;
  Ref<UISprite> heldFill;
  Ref<LevelUpCard> levelUpWindow;
  LevelUpInfo levelUpInfo;

 private:
  void Awake() override;
  void SetFill(const Ref<UISprite>& fill, float fraction);
  Routine Blink();
  Routine CatchUp(Ref<AudioClip> sound);

  Ref<UILabel> progressLabel;
  Ref<UILabel> levelLabel;
  Ref<GameObject> windowPrefabPlain;
  Ref<GameObject> windowPrefabWithItems;
  Ref<GameObject> windowParent;
  PrefabInstance<LevelUpCard> windowPlain;
  PrefabInstance<LevelUpCard> windowWithItems;
};

}  // namespace quenzo
