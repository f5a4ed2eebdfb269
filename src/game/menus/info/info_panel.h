#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class UILabel;

// Asks, in the device's own alert, whether to go on; the action runs only if the player confirms.
class FeedbackPrompt {
 public:
  static void ShowNativeDialog(std::function<void()> action);
};

// The menu's information window: two tabs, the game's version, and a button that writes to the team with what they
// need to know of the device.
class InfoPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<InfoPanel>& schema);

  static Ref<InfoPanel> get_Instance() { return Instance; }
  static void set_Instance(Ref<InfoPanel> panel) { Instance = std::move(panel); }

  void SelectTab(int index);
  int get_currentTab() const { return currentTab; }
  void AskOpenFeedback();
  static void OpenFeedbackLink();
  // The link, with the parts that the device and the account give.
  static std::string BuildFeedbackLink(const std::string& now, const std::string& version, const std::string& playerId,
                                       const std::string& deviceType, const std::string& model,
                                       const std::string& system);
  static std::string CodeVersion();
  // The line of keys, written with the keys that the player has chosen in the game options.
  static std::string KeysText();
  // Opened over the side panel, for a help page that could not be opened: closing it leaves that panel standing.
  void ShowHelp();

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void OnTabClicked(Ref<ButtonHandler> sender);
  void OnCloseClicked();

  static inline Ref<InfoPanel> Instance;

  int currentTab = 0;
  Ref<ButtonHandler> howToPlayTab;
  Ref<ButtonHandler> aboutTab;
  Ref<ButtonHandler> closeButton;
  Ref<ButtonHandler> feedbackButton;
  Ref<GameObject> howToPlayPage;
  Ref<GameObject> aboutPage;
  Ref<UILabel> versionLabel;
  Ref<UILabel> webLabel;
  Ref<UILabel> keysLabel;
  bool backToSettings = true;
};

}  // namespace quenzo
