#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

class TimedNotice;

// The heads-up display of a match.
class MatchHud : public MonoBehaviour {
 public:
  static constexpr char kPrefab[] = "hud/match_hud";
  static inline Ref<MatchHud> Instance;
  void ApplyWeaponIcons(Ref<GameObject> weapon);
  void SetReloadIndicator(int blinks);
  void ClearTimedPanels();
  void HideDamageDirections();
  void ShowPicturePanel(const std::string& picture);
  void HidePicturePanel();
  void OpenPlacementPanel(const std::string& tag);
  void ClosePlacementPanel();
  void SetMeleeFireButton(bool melee);       // Both fire buttons show a blade rather than a sight.
  void SetItemButtonsEnabled(bool enabled);  // Both rows.
  void HideForSpectating();                  // Everything that belongs to a living player.
  std::function<float()> healthSource;
  std::function<float()> armourSource;
  std::function<std::string()> textSourceA;  // The score.
  std::function<std::string()> textSourceB;  // The time left.
  bool placementPanelOpen = false;
  Ref<GameObject> mainPanel;  // The controls and bars, hidden behind the pause menu.
  Ref<GameObject> pausePanel;
  Ref<GameObject> pausedControlsPanel;
  Ref<GameObject> resultPanel;
  Ref<GameObject> placementPanel;
  Ref<GameObject> transitionOverlay;  // These three swallow taps during a throw, and the first during a death.
  Ref<GameObject> overlayObjectB;
  Ref<GameObject> overlayObjectC;
  Ref<GameObject> flagHint;
  Ref<GameObject> carryIndicator;
  Ref<TimedNotice> poisonNotice;
  Ref<TimedNotice> bleedingNotice;
  Ref<TimedNotice> burningNotice;
  Ref<TimedNotice> shieldNotice;
  Ref<TimedNotice> stunWaveNotice;
  Ref<TimedNotice> rewindNotice;
  Ref<TimedNotice> reflectNotice;
  Ref<TimedNotice> auraNotice;
  Ref<TimedNotice> healNotice;
  Ref<TimedNotice> burstNotice;
  Ref<TimedNotice> backfireNotice;
  void SetMarkerVisible(bool visible);
  Ref<PlayerController> playerController;
  void RefreshSpecialButtons();
};

}  // namespace quenzo
