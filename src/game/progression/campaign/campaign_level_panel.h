#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class AudioClip;
class ButtonHandler;
class LobbyHub;
class UILabel;

// One level of the current box, as the level panel shows it.
struct CampaignLevelEntry {
  bool unlocked = false;
  std::string levelId;
  int stars = 0;
};

// The screen on which the player picks a level of the current box: its levels as cells with their stars, unlocked one
// after another, the box's star total, the next level not yet played, the armoury over it and the way back to the
// choice of boxes. The box is CampaignLevelState::currentBoxName; the stars are those of SavedStatsTable.
class CampaignLevelPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<CampaignLevelPanel>& schema);

  static inline Ref<CampaignLevelPanel> Instance;
  static constexpr int kStarsPerLevel = 3;
  // The boxes that choose layouts 1, 2 and 3.
  static constexpr const char* kLayoutBoxes[] = {"HarvestHollow", "Rustworks", "Starfall"};

  static std::vector<CampaignLevelEntry> BuildEntries();
  static std::string FormatStarTotal(const std::vector<CampaignLevelEntry>& entries);
  static std::string GetStarTotalText() { return FormatStarTotal(BuildEntries()); }
  static std::vector<CampaignLevelEntry> SampleEntries();

  void SelectLevel(const std::string& levelId);
  void GoBack();
  void OpenHub();
  void OnHubClosed();

 private:
  void Start() override;
  void OnEnable() override { RegisterBack(); }
  void OnDisable() override { UnregisterBack(); }
  void OnDestroy() override;

  void BuildCells();
  void HookButtons();
  void SetUpNextLevelButton(const std::vector<CampaignLevelEntry>& list, const Ref<GameObject>& button);
  void OnBackClicked();
  void OnCellClicked(Ref<ButtonHandler> cell);
  void OnNextLevelClicked();
  void RegisterBack();
  void UnregisterBack();

  Ref<GameObject> offerObject;
  Ref<GameObject> panelRoot;
  std::vector<Ref<GameObject>> starTemplates;
  std::vector<Ref<GameObject>> spareTemplates;
  Ref<UILabel> starTotalLabel;
  Ref<GameObject> backButton;
  Ref<GameObject> hubButton;
  Ref<GameObject> nextLevelButton;
  std::vector<Ref<GameObject>> harvestHollowCells;
  std::vector<Ref<GameObject>> rustworksCells;
  std::vector<Ref<GameObject>> starfallCells;
  Ref<AudioClip> clickSound;
  Ref<GameObject> harvestHollowLevels;
  Ref<GameObject> rustworksLevels;
  Ref<GameObject> starfallLevels;
  std::vector<Ref<GameObject>> chapterTabs;

  float openedAt = 0;  // Real seconds.
  BackButtonHandle backHandle;
  int chapterIndex = 0;
  std::vector<Ref<GameObject>> cells;
  std::string starTotalText;
  std::vector<CampaignLevelEntry> entries;
  Ref<LobbyHub> openHub;
  float hubClosedAt = -1000;  // Game seconds.
  std::string nextLevelId;
};

}  // namespace quenzo
