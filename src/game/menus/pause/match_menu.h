#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class GameOptionsWindow;

class UILabel;

// The menu of a running match: resume, leave (asking first when leaving costs league points), the settings and the
// score table. It also lists the keys, for those who play with a keyboard and mouse.
class MatchMenu : public ScriptBehaviour {
 public:
  static constexpr char kLeaveTerm[] = "pause.leave_costs";

  static void Describe(Schema<MatchMenu>& schema);

  static Ref<MatchMenu> get_Instance() { return instance; }
  static void set_Instance(Ref<MatchMenu> menu) { instance = std::move(menu); }
  static bool get_IsShown();
  // Whether the local player's score table or chat is over the match.
  static bool IsOverlayOpen();

  void ShowLeaveConfirm(bool show, int change);
  void Resume();
  void Leave();
  void ConfirmLeave();
  void CancelLeave();
  void OpenOverlay();
  void OpenSettings();
  // The main menu's game options, the same window, over the pause menu.
  void OpenGameOptions();
  // Back to the menu, out of the room or the local game if there is one.
  static void LeaveMatch();

 private:
  static inline Ref<MatchMenu> instance;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBack();

  Ref<GameObject> overlayButton;
  Ref<GameObject> menuPanel;
  Ref<GameObject> confirmPanel;
  Ref<UILabel> confirmLabel;
  Ref<GameObject> settingsWindow;
  Ref<GameOptionsWindow> gameOptions;
  BackButtonHandle backHandle;
  bool overlayWasOpen = false;
  float overlayClosedAt = 0;  // Real time; infinite while the overlay is open.
};

}  // namespace quenzo
