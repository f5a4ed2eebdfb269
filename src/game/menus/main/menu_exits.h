#pragma once

#include <functional>
#include <optional>

#include "engine/device/application.h"
#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;
class UIToggle;

// The ways from the menu into the game's other scenes: the connect screen online or on the local network, the
// campaign, the arena, the friends' and the clans' screens and the outside page, each behind the menu's guards and,
// where the store's switch is off, its prompt; and the online panel that may stand before the connect screen.
class MenuExits : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuExits>& schema);

  static inline bool startOnlineOnMenuStart = false;  // Set by the connect screen: online play starts again at once.

  // Scene hand-over: on a weak device through the loader scene first.
  static void LoadSceneThroughLoader(std::function<void()> callback, std::function<void()> alternative);
  static void LoadConnectScene(bool click, bool internet = true);
  void StartOnline();
  void OnConnectButton();
  void OnSceneButton();
  static void StartCampaign();
  static void StartArena();
  // Opens the arena at that place of the arenas' order, as the arena button does.
  static void OpenArenaAt(int position);
  void OnCampaignButton();
  void OnArenaButton();
  void OnFeatureButton();
  void StartPendingOnline();
  void OnInvokeButton();
  void InvokeWithClickSound();
  void OnClansButton();
  void OnOnlineButton();
  void CancelOnline();
  // Answers what became of the page; nothing is opened while the menu takes no input.
  static std::optional<UrlOpening> OpenExternalPage();
  static std::string GetExternalPageUrl();

  // Stands before the connect screen; the menu counts it among its windows.
  Ref<GameObject> onlinePanel;

 private:
  static void OpenCampaign();
  static void OpenArena();
  static void HideLevelBarForSoloMode();
  static void LoadSceneViaLoadingScreen();
  void LoadSceneIfOnline();
  void LoadConnectSceneIfOnline();
  void StartOnlineIfOnline();
  Routine HideMenuRoutine();

  Ref<MainMenuController> menu;
  Ref<UIToggle> onlineToggle;
  bool startOnlineRequested = false;
  bool openOnlineAfterStart = false;
};

}  // namespace quenzo
