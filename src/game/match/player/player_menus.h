#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class AudioClip;
class MatchTableScreen;
class PauseToggle;
class PlayerController;

// The menus that the local player opens in a match, beside his PlayerController: the pause menu, the shop, the score
// table and the chat window. While one is open the controls are let go of and unbound. The back key frees the mouse
// first; pressed while it is free, it opens the pause menu.
class PlayerMenus : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerMenus>& schema);

  // The local player's interface is set up in two steps: the back key is taken first, and the menus are bound once
  // the HUD is there.
  void RegisterBackKey();
  void BindMenus();
  void TearDown();

  void SetPlayerUiBindings();
  void UnbindPlayerUi();
  // The touch controls and sticks.
  static void SetControlsVisible(bool visible);
  // Lets go of whatever was held when a menu takes over.
  void ReleaseControls();
  bool IsAnyMenuOpen() const;

  // The shop.
  void SetShopOpen(bool open);
  void ToggleShop();
  void OpenShopFromMenu();
  void ReturnFromShop();
  // The pause menu.
  void OnPauseButton();
  void OnAppInterrupted();
  void TogglePauseMenu(bool showLevelBar);
  // The score table.
  void OpenScoreTable();
  void CloseScoreTable();
  // The chat window.
  Ref<GameObject> OpenChatWindow();
  void OnChatClosed();

  Ref<PauseToggle> pauseMenu;
  Ref<MatchTableScreen> scoreTable;  // In a networked match.
  bool shopOpen = false;
  bool scoreTableOpen = false;
  bool chatOpen = false;
  bool openedFromPauseMenu = false;  // The pause menu comes back when the shop or the table closes.

 private:
  void ShowTouchControlsAgain();
  // The back key.
  void CursorLockCheck();
  Routine PauseRequestLoop();

  Ref<PlayerController> player;
  Ref<GameObject> chatWindowPrefab;
  Ref<AudioClip> pauseSound;
  bool cursorReleased = false;  // The pause menu has been asked for.
  bool pauseRequestSeen = false;
  bool chatClosedByEscape = false;
  BackButtonHandle backKey;
};

}  // namespace quenzo
