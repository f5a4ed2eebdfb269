#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/generic/prefab_instance.h"
#include "game/menus/popups/popup_panel.h"

namespace quenzo {

class QuestSlot;
class QuestSlotRow;
class QuestWindow;
class TrackedQuest;
class UILabel;
class UIProgressBar;
class UISprite;
class UITable;
class UITweener;
class UIWidget;

// The lobby's button that opens the quest window, with a badge while a reward waits to be claimed.
class QuestButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestButton>& schema);
  static constexpr char kWindowPrefab[] = "progression/quests/quest_window";

  void UpdateBadge();
  void OnClick() override;

  Event<> OpenRequested;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void HandleListChanged();
  Routine BadgeLoop();

  bool listensToLists = true;
  Ref<QuestWindow> window;
  Ref<GameObject> badge;
  Ref<GameObject> windowParent;
};

// The window of the daily quests: a row for each slot, an empty state and a hint that quests can be replaced.
class QuestWindow : public PopupPanel {
 public:
  static void Describe(Schema<QuestWindow>& schema);
  static constexpr char kBackContext[] = "QuestWindow";

  static inline Ref<QuestWindow> Instance;

  void Show() override;
  void Close() override;
  void HideWindow();
  void UpdateRows();
  void set_popupManaged(bool value) { popupManaged = value; }

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void HandleListChanged();

  Ref<UIWidget> depthWidget;
  std::vector<Ref<QuestSlotRow>> rows;
  Ref<GameObject> emptyState;
  Ref<UITable> rowTable;
  Ref<GameObject> replaceHint;
  bool popupManaged = true;
  BackButtonHandle backHandle;
};

// One row of the quest window: the current quest of a slot, its progress and reward, and its buttons.
class QuestSlotRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestSlotRow>& schema);
  // The analytics of the quest window.
  static constexpr char kEventName[] = "Daily Quests";
  static constexpr char kActionKey[] = "action";
  static constexpr char kShownValue[] = "shown";
  static constexpr char kClaimedValue[] = "claimed";
  static constexpr char kReplacedValue[] = "replaced";
  static constexpr char kClaimKey[] = "claim";
  static constexpr char kReplaceKey[] = "replace";
  static constexpr char kQuestTextFormat[] = "{}_{}";
  static constexpr char kCountFormat[] = "{} / {}";

  TrackedQuest* get_CurrentQuest() const;
  bool CanReplace() const;
  void Refresh(int rowIndex);
  void RefreshSelf();
  void OnClaim();
  void OnReplace();
  void OnGo();
  void OpenQuestPopup();
  static void GoToMode(int mode);
  static int GetModeOf(const TrackedQuest* quest);
  static std::string GetMapNameOf(const TrackedQuest* quest);
  static std::string QuestText(const TrackedQuest& quest);

 private:
  void OnEnable() override;

  Ref<UIProgressBar> progressBar;
  Ref<GameObject> coinsIcon;
  Ref<GameObject> gemsIcon;
  Ref<GameObject> experienceIcon;
  Ref<UILabel> coinsLabel;
  Ref<UILabel> gemsLabel;
  Ref<UILabel> experienceLabel;
  Ref<UILabel> countLabel;
  Ref<UILabel> descriptionLabel;
  Ref<UITable> rewardTable;
  Ref<GameObject> claimButton;
  Ref<GameObject> spareObject;
  Ref<GameObject> claimedMark;
  Ref<GameObject> inProgressMark;
  bool featured = false;
  Ref<GameObject> replaceButton;
  Ref<GameObject> featuredIdle;
  Ref<GameObject> featuredClaimable;
  Ref<GameObject> replacedMark;
  Ref<GameObject> testDayMark;
  Ref<UITweener> replaceTween;
  Ref<UITweener> claimTween;
  Ref<UIWidget> tintWidget;
  Ref<UISprite> iconSprite;
  std::shared_ptr<QuestSlot> slot;
};

// Makes the quest window from its prefab when it is first asked for, opens it for its quest button, and closes it when
// a level-up window shows.
class QuestWindowHost : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuestWindowHost>& schema);

  static Ref<QuestWindowHost> get_Instance() { return instance; }
  static void set_Instance(Ref<QuestWindowHost> value) { instance = value; }

  void OpenWindow();
  void HideWindowIfCreated();
  void HideWindow();

 private:
  void Awake() override;
  void OnDestroy() override;

  static inline Ref<QuestWindowHost> instance;

  bool usePopupQueue = true;
  Ref<QuestButton> questButton;
  Ref<GameObject> windowParent;
  std::string windowPrefab;
  PrefabInstance<QuestWindow> windowHolder;
};

}  // namespace quenzo
