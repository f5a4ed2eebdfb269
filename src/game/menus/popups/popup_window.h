#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/menus/popups/notice_placement.h"

namespace quenzo {

class AudioClip;
class UILabel;
class UISprite;
class UiWidgetMover;

// The game's one window for messages, confirmations and "please wait", and its line of short notices that slide in at
// the top. It is made on first use and lasts through scene loads.
class PopupWindow : public ScriptBehaviour {
 public:
  using Action = std::function<void()>;

  static void Describe(Schema<PopupWindow>& schema);
  static Ref<PopupWindow> get_Instance();

  // Whether a message is showing, and whether anything is that takes the player's input.
  static bool IsVisible();
  static bool IsModal();
  // Whether a notice is on the screen, coming, standing or going.
  static bool IsNoticeShown();

  // Each replaces what the window showed before.
  static void ShowMessage(const std::string& text);
  // Says how a request went, unless it went through and had not been made already.
  static void ShowResult(bool success, bool already);
  static void ShowWithCallback(const std::string& text, Action confirmed, Action declined = {});
  static void ShowBusy();
  // Only blocks the screen, and the back key does not close it.
  static void ShowBlocking();
  // Offers the one action of restoring purchases.
  static void ShowSingleAction(Action action);
  // Shows the window with none of its panels, for a caller that fills it itself.
  static Ref<PopupWindow> ShowBare();

  static void Close();
  static void CloseMessageOrBusy();
  static void CloseLater(float seconds);

  // Notices wait their turn, and stay 3 s each.
  static void ShowQuestNotice(const std::string& unusedTitle, const std::string& text);
  static void ShowNoticeWithDetail(const std::string& text, const std::string& detail, const std::string& sprite);
  static void ShowPlainNotice(const std::string& text);
  // Paints into the interface's sheet, without showing anything, the notice with each of `sprites` as its picture, as
  // ShowNoticeWithDetail shows it; answers how many sprites and glyphs were painted.
  static int PaintNoticesAhead(const std::vector<std::string>& sprites);
  // Slides the notice that shows out early.
  void HideNotice();
  // While held, notices wait their turn and one sliding in steps back, to come again in full once let go: a screen
  // whose top they would cover holds them while it shows.
  static void HoldNotices(bool held) { noticesHeld = held; }

  Event<> Closed;

 private:
  enum class Kind { None = 0, Message = 1, Busy = 2, Blocking = 3, Confirmation = 4, SingleAction = 6, Bare = 7 };

  struct Notice {
    std::string text;
    std::string detail;
    std::string sprite;
  };

  void OnDisable() override;
  void SetKindAndShow(Kind next);
  void CloseWindow();
  void OnConfirm() { Answer(confirmedAction); }
  void OnDecline() { Answer(declinedAction); }
  void Answer(Action chosen);

  void Queue(Notice notice);
  Routine ShowNotices();
  static bool NoticesWait();
  // No screen's buttons are in sight yet: a scene loads, or the main menu is not up or stands under its cover while it
  // gets ready.
  static bool MenuCovered();
  // What a notice keeps clear of: the buttons alone; the buttons and the plates that are pressed through a hit area of
  // their own, as the menu's free coins offer; or those and every plate that the player reads, as the balances.
  enum class NoticeAvoids { Buttons, PressedPlates, AllPlates };
  // Where the buttons, and the plates kept clear of the notices when asked, are in sight, in the notice's own space;
  // what the notice itself covers counts as in sight.
  std::vector<Rect> ControlsInSight(NoticeAvoids avoids) const;
  NoticePlace ChooseNoticeSpot();
  void PlaceNoticeClearOfControls();
  // Whether a button or a plate has come into sight under the notice since it was placed: looked at a few times a
  // second.
  bool ControlCameUnderNotice();

  static inline Ref<PopupWindow> instance;
  static inline bool noticesHeld = false;

  Ref<GameObject> backdrop;
  Ref<GameObject> busyElement;
  Ref<GameObject> messagePanel;
  Ref<UILabel> messageLabel;
  Ref<GameObject> confirmPanel;
  Ref<UILabel> confirmLabel;
  Ref<GameObject> actionPanel;
  Ref<UiWidgetMover> noticePanel;
  Ref<UILabel> noticeLabel;
  Ref<UISprite> noticeSprite;
  Ref<AudioClip> noticeSound;

  Kind kind = Kind::None;
  Action confirmedAction;
  Action declinedAction;
  BackButtonHandle backHandle;
  std::deque<Notice> notices;  // The first is showing.
  int noticeWidth = 0;         // As the plate is laid out, before it is narrowed to keep clear of the buttons.
  Rect placedNotice;           // Where the notice that shows comes to rest.
  NoticePlace placedSpot;
  double nextNoticeLook = 0;
  int noticeReplacements = 0;  // Of the notice that shows, to stop a button that comes and goes moving it for ever.
};

}  // namespace quenzo
