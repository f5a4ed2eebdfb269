#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Quest;
class UILabel;
class UISprite;

// One quest of the quest list: its title, stage icon, picture, counter and progress fill. It follows the quest's
// changes and the language, and reports a tap to the list views.
class QuestRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestRow>& schema);

  static constexpr char kMedalFormat[] = "quest_medal_{}";
  static constexpr char kTrophySprite[] = "quest_trophy";
  static constexpr char kStarFormat[] = "quest_star_{}";
  // Also the details panel's progress line.
  static constexpr char kTwoNumberFormat[] = "{} / {}";
  static constexpr char kOneNumberFormat[] = "{}";
  // For a title without a translation: the class name without its last word.
  static constexpr char kFallbackTitleFormat[] = "{}";
  static constexpr char kRemovedClassWord[] = "Quest";

  // The sprite that stands for the quest's stage; empty when there is none.
  static std::string GetStageImage(const Quest& quest);
  // The quest's class name as a title: "JumpQuest" gives "Jump".
  static std::string FallbackTitle(const Quest& quest);

  static inline Event<Ref<QuestRow>> Clicked;

  Quest* get_Quest() const { return _quest; }
  void SetQuest(Quest* quest);
  void Refresh();
  void LocalizeTitle();

 private:
  void Start() override { SubscribeLanguage(); }
  void OnDestroy() override { Unsubscribe(); }
  void OnClick() override;
  void SubscribeLanguage();
  void Unsubscribe();
  void OnQuestChanged(bool countChanged, bool stageChanged);

  Ref<UILabel> _titleLabel;
  Ref<UISprite> _stageIcon;
  Ref<UISprite> _picture;
  Ref<UILabel> _counterLabel;
  Ref<UISprite> _progressFill;
  Quest* _quest = nullptr;
  bool changedSubscribed = false;
};

}  // namespace quenzo
