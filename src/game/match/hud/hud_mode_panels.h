#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchHud;
class MatchTimer;
class UIBasicSprite;
class UILabel;
class UIWidget;
enum class TrainingStage;

// A part of the HUD (`hud->modes`): the panels that belong to one game mode and the standings that they show; the
// capture point's panel, the flag's hints, the arena's waves, the last-standing countdown and the notice that the
// scene's enemies are down.
class HudModePanels : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudModePanels>& schema);

  Ref<MatchHud> hud;

  void ShowModePanel();
  void SetMarkerVisible(bool visible);  // "Pick up the weapon".
  // Once a frame, from the HUD.
  void UpdateLastStandingCountdown();
  void UpdateWaveLabel();
  void UpdateStandings();

  Ref<GameObject> flagHint;
  Ref<GameObject> carryIndicator;
  Ref<GameObject> waitingForTeamsObject;
  // Shown while the player stands in a capture point: its name, its progress, and a backdrop tinted for the side that
  // it leans to.
  Ref<GameObject> capturePanel;
  Ref<UILabel> capturePanelLabel;
  Ref<UIBasicSprite> capturePanelBar;
  Ref<UIWidget> capturePanelFill;
  Ref<GameObject> waveStartPanel;
  Ref<GameObject> waveEndPanel;
  Ref<UILabel> waveLabel;    // The arena's caption under the status panel: the wave under way.
  Ref<UILabel> centerLabel;  // The countdown between two waves.

 private:
  void Awake() override;
  void Start() override;

  Ref<GameObject> freeForAllPanel;
  Ref<GameObject> peacefulModePanel;  // In its place on the peaceful maps.
  Ref<GameObject> coopPanel;
  Ref<GameObject> teamFightPanel;
  Ref<GameObject> lastStandingPanel;
  Ref<GameObject> captureTheFlagPanel;
  Ref<GameObject> capturePointsPanel;
  Ref<GameObject> duelPanel;
  Ref<GameObject> nonDuelPanel;         // Hidden in a duel.
  Ref<GameObject> capableDeviceObject;  // Outside a duel, on a device that is not weak; the other in its place.
  Ref<GameObject> weakDeviceOrDuelObject;
  bool isMultiplayer = false;  // Of the match, taken on wake.
  bool isLastStandingMode = false;
  Ref<MatchTimer> lastStandingRound;
  Ref<GameObject> campaignPanel;         // The campaign.
  Ref<GameObject> arenaPanel;            // The arena.
  Ref<GameObject> trainingHiddenObject;  // Hidden from the start in the first training.
  Ref<GameObject> marker;
  Ref<GameObject> waveLabelObject;  // Its label says that the scene's enemies are down, or that the boss has come.
  // In the training: the lesson during which the targets went down, or none before. The notice is that lesson's alone.
  std::optional<TrainingStage> waveNoticeStage;
  // Game time until which the boss's arrival is announced, or -1 before the boss has come.
  float bossNoticeUntil = -1;
  Ref<UILabel> lastStandingCountdownLabel;
  Ref<GameObject> lastTwoStandingObject;  // The last two, after ten seconds of the round.
  static constexpr float kTwoPlayerNoticeAfter = 10;
  Ref<GameObject> teamPresentObject;
  Ref<GameObject> teamLeadingObject;
  Ref<GameObject> teamTrailingObject;
  std::vector<Ref<GameObject>> firstPlaceObjects;     // Shown while the local player leads.
  std::vector<Ref<UILabel>> placeLabels;              // The local player's place, counted from 1.
  std::pair<int, std::string> placeTextCache{0, ""};  // The place last shown, and its text.
};

}  // namespace quenzo
