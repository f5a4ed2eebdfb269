#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class Quest;
class UILabel;
class UISprite;
class UIWidget;

// The panel that a tapped quest row opens: the stage icon, picture, title, and the description with a progress line.
// The back key closes it.
class QuestDetailsPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestDetailsPanel>& schema);

  static constexpr char kDescriptionFormat[] = "{}{}{}";
  static constexpr char kLineBreak[] = "\n";

  void Show(const Quest& quest);
  void Hide();
  // Empty when the quest shows no progress.
  static std::string ProgressLine(const Quest& quest);

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<UISprite> stageIcon;
  Ref<UISprite> picture;
  Ref<UILabel> title;
  Ref<UILabel> description;
  BackButtonHandle backHandle;
};

class QuestWindow;

// Keeps the daily quest window up to date whenever the saved lists change, and on request of the window's code.
class QuestWindowRefresher : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestWindowRefresher>& schema);

  static void RefreshCurrent();
  void OnListChanged();

 private:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;

  static inline Ref<QuestWindowRefresher> current;
  Ref<QuestWindow> window;
};

}  // namespace quenzo
