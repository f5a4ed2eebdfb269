#pragma once

#include <deque>
#include <set>

#include "engine/base/ordered_map.h"
#include "game/menus/popups/popup_panel.h"

namespace quenzo {

class WwwRequest;

// Decides which popup the player sees in a menu scene, and when: one at a time, the others waiting in line. Once a
// second it looks for popups whose conditions hold. Each menu scene embeds menus/popups/popup_queue.
class PopupQueue : public ScriptBehaviour {
 public:
  static void Describe(Schema<PopupQueue>& schema);

  // A preference that raises the tutorial's popup while it is not 0.
  static constexpr char tutorialDueKey[] = "popup.tutorialDue";

  static Ref<PopupQueue> get_Instance() { return instance; }
  // Until the player has left the first menu scene of the run.
  static inline bool IsFirstScene = true;
  // A window that must come first is showing, or about to: no popup opens by itself until it has closed.
  static inline bool popupShown = false;
  // Whether the nagging popups may show today.
  static bool IsDailyWindowOpen();

  // In place of the current popup. A kind without a popup here shows nothing.
  void Show(PopupKind kind);
  // Now, or after those that wait. Answers the popup, if it will be shown.
  Ref<PopupPanel> ShowIndex(PopupKind kind);
  void HideCurrent();
  void HideCurrentAndShowNext();
  void CloseCurrent();

  bool get_HasCurrent() const { return static_cast<bool>(current); }
  bool IsCurrent(PopupKind kind) const { return current && current->get_Kind() == kind; }

  void Register(Ref<PopupPanel> popup, PopupKind kind);
  // Lets the kind be raised again, and the scan show another popup.
  void ForgetOffered(PopupKind kind);
  void DelayNextCheck(float seconds) { lastCheckTime = Time::realtimeSinceStartup() + seconds; }

  // Set by the scene's controller.
  Ref<WwwRequest> promoDownloader;

 private:
  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override { IsFirstScene = false; }
  Routine RearmAfterResume();
  void Rearm();

  bool IsSpent() const { return inSingleShowScene && shownCount > 0; }
  void ShowFirstPending();
  bool PassesSceneGates(PopupKind kind) const;
  void ShowPromo();

  // What raises each kind (popup_conditions.cpp).
  void CollectPending();
  void CollectDailyPopups();
  void Raise(PopupKind kind);
  void TryStartPromoDownload();
  bool IsPromoBusy() const;
  static bool IsScreenTaken();

  // The popups' buttons (popup_actions.cpp).
  void OnClose();
  void OnPictureClose();
  void OpenPictureLink();
  void OnPromoClose();
  void OnPromoOpenLink();
  void OnStorePromptLater();
  void OnStorePromptOpen();
  void OnShopPromptLater();
  void OnShopPromptOpen();
  void OnBonusClaim();
  void OnHideMenuElement();

  static inline Ref<PopupQueue> instance;

  OrderedMap<PopupKind, Ref<PopupPanel>> popups;
  std::deque<Ref<PopupPanel>> waiting;
  Ref<PopupPanel> current;
  std::set<PopupKind> offered;  // Raised once already.
  std::set<PopupKind> pending;
  bool shownLatch = false;
  float lastCheckTime = 0;
  float startTime = 0;
  bool dailyBlocked = false;
  // On the connect screen at most one popup is ever shown.
  bool inSingleShowScene = false;
  int shownCount = 0;
};

}  // namespace quenzo
