#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class SocialSharePanel;
class UILabel;

// The window of a new level: its number, its rewards, and for a new tier the items that it unlocks.
class LevelUpCard : public ScriptBehaviour {
 public:
  static constexpr char kLevelPrefab[] = "items/rewards/level_up";
  static constexpr char kTierPrefab[] = "items/rewards/tier_up";

  static void Describe(Schema<LevelUpCard>& schema);

  void SetLevelText(const std::string& levelText);
  void SetCoinsText(const std::string& text);
  void SetGemsText(const std::string& text);
  void SetHealthText(const std::string& text);  // The health gained.
  // As many as it has cells for.
  void ShowUnlocked(const std::vector<std::string>& tags);

  // The bonus of level 2: gems, then coins. ShowBonus turns to its page and counts both up.
  void SetRewards(int gems, int coins);
  void ShowBonus();
  void SetBonusGems(int value);
  void SetBonusCoins(int value);
  Routine CountUpBonusGems();
  Routine CountUpBonusCoins();

  void SetupShareButton();
  static std::string LevelShareText();
  static std::string ShareLink();

  void Close();
  // Despite the name, lets the balances show the grants that were held back for this window.
  static void OpenCurrencyShop();

  Ref<SocialSharePanel> window;

 private:
  using Labels = std::vector<Ref<UILabel>>;

  void Start() override;
  // Each showing opens on the level's page, also after the bonus of level 2 was shown.
  void OnEnable() override;
  void OnDisable() override;
  // The back key goes on as Continue does, for the level's page and then the bonus's.
  Routine TakeBackKey();
  void OnBack();
  Routine CountUp(void (LevelUpCard::*show)(int), int target);

  Labels titleLabels;
  Labels tierLabels;
  Labels coinsLabels;
  Labels gemsLabels;
  Labels healthLabels;
  Labels bonusGemsLabels;
  Labels bonusCoinsLabels;
  Ref<GameObject> levelPage;
  Ref<GameObject> bonusPage;
  bool shareTier = false;
  int bonusGems = 0;
  int bonusCoins = 0;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
