#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The main menu.
class MainMenuController : public MonoBehaviour {
 public:
  static void LoadSceneThroughLoader(std::function<void()> first, std::function<void()> second);
  static inline Ref<MainMenuController> Instance;
  Ref<GameObject> prefsFlagObject;  // The badge of unread news.
  // Set from outside, it has the menu go back once in its next update.
  bool backRequested = false;
  static inline Ref<MainMenuController> instance;
  static void SetMenuInputEnabled(bool enabled);
  void OpenProfileWindow();
  // Plays the click, then runs the menu's follow-up action.
  void InvokeWithClickSound();
  Ref<GameObject> mainPanel;
  static inline bool sceneReturnFlag = false;

  // What the popup queue asks before it shows anything.
  static bool HasQueuedChildren();  // A window waits in the menu's line.
  bool IsOverlayWindowShown() const;
  static bool IsStoredCountBelowThree();  // The menu has been visited fewer than three times.
  Ref<GameObject> overlayWindow;
  Ref<GameObject> offerElement;  // Hidden by the queue's offer popup.
  // No window of its own and no popup, overlay or tutorial step is up.
  bool IsIdle() const;
  // Opens the currency shop.
  void RefreshFeatureButton();
};

}  // namespace quenzo
