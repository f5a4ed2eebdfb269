#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/online/social_data/dated_entry_store.h"

namespace quenzo {

class EntryReadMarker;
class NotificationBadge;
class TouchTextInput;
class UIButton;
class UIPanel;
class UIScrollView;
class UITable;
class UIWidget;
class UIWrapContent;

// The conversations with friends: on the left the friends who have a profile, those with unread messages and the most
// recent talk first; on the right the open conversation, newest first, with a field to type in, a send button and a
// panel of stickers that slides up. Messages live in `DatedEntryStore`; a sent one waits there, undelivered, until the
// online services' next poll carries it.
class PrivateChatWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<PrivateChatWindow>& schema);

  static inline Ref<PrivateChatWindow> Instance;

  static constexpr int kFriendRows = 16;
  static constexpr float kFriendRowSpacing = 42;
  static constexpr float kKeyboardShift = 162;
  static constexpr double kPendingTimeShift = 10'000'000;  // Seconds: a sent message sorts above every real one.

  void SelectConversation(const std::string& friendId);
  void RebuildFriendList();
  void RebuildMessages();
  void Refresh();
  void SendSticker(const std::string& name);
  void SendMessage(const std::string& text);
  void SendTypedText() { SendMessage({}); }
  void Submit();
  void OpenStickers();
  void CloseStickers();
  void CloseStickersWithSound();
  // Stickers were bought while the window is open: the sticker button replaces the notice that there are none.
  void ShowStickersBought();
  void OnKeyboardShown();
  void OnKeyboardHidden();
  void ClearInput();
  void ShowStickerHint();
  // Shows the window at the conversation with that friend, or at the last one for none.
  void OpenWith(const std::string& friendId);
  void Close();

  // More unread messages first, then the latest conversation; a strict order.
  static bool CompareFriends(const std::string& a, const std::string& b);
  // Newest first.
  static bool CompareMessages(const DatedEntry& a, const DatedEntry& b);
  // By their names read as numbers.
  static bool CompareRowNames(const Ref<Transform>& a, const Ref<Transform>& b);
  // The time of a message as the player reads it, in the device's zone.
  static std::string FormatLocalTime(double unixSeconds);
  // Whether a sticker's name is one of ours; a peer may send anything.
  static bool IsKnownSticker(const std::string& name);

  const std::string& get_SelectedFriendId() const { return selectedFriendId; }
  Ref<NotificationBadge> get_SelectedRow() const { return selectedRow; }
  const std::vector<std::string>& get_FriendIds() const { return friendIds; }
  bool get_StickersAvailable() const { return stickersAvailable; }

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  Routine RefreshRoutine();
  Routine SelectRoutine();
  Routine RepositionRoutine();
  Routine SettleRoutine();
  void OnInitializeFriendRow(Ref<GameObject> row, int wrapIndex, int realIndex);
  void RefreshFriendRow(const Ref<NotificationBadge>& row);
  void ScrollFriendsBy(float dy);
  void FillMessageRow(const Ref<EntryReadMarker>& row);
  void SortFriendIds();
  std::vector<Ref<NotificationBadge>> FriendRows() const;
  void ToggleStickerPanel();
  void SlideStickerPanel();

  std::string selectedFriendId;
  Ref<NotificationBadge> selectedRow;
  Ref<GameObject> friendRowTemplate;
  Ref<GameObject> messageRowPrefab;
  Ref<TouchTextInput> input;
  Ref<UIButton> sendButton;
  Ref<UIWrapContent> friendList;
  Ref<UITable> messageTable;
  Ref<UIScrollView> messageScroll;
  Ref<UIScrollView> friendScroll;
  Ref<UIPanel> friendPanel;
  Ref<UIPanel> messagePanel;
  Ref<Transform> mirroredWhenKeyboard;
  Ref<Transform> shiftedWhenKeyboard;
  float stickerPanelShownY = -150;
  float stickerPanelHiddenY = -314;
  float stickerPanelSpeed = 500;  // Units a second.
  bool stickersOpen = false;
  Ref<Transform> stickerPanel;
  Ref<GameObject> showStickersButton;
  Ref<GameObject> hideStickersButton;
  Ref<GameObject> stickersUnavailableObject;
  bool stickersAvailable = false;
  Ref<GameObject> stickerHint;
  bool friendRowsBuilt = false;
  std::vector<std::string> friendIds;  // In the order shown.
  std::vector<std::string> friendIdsWithProfiles;
  std::vector<DatedEntry> messages;
  float keyboardHeight = 0;
  bool keyboardShown = false;
  Ref<Transform> keyboardLiftedPanel;
  Ref<UIWidget> anchoredWidget;
  std::vector<Ref<EntryReadMarker>> messageRows;
  bool skipAnchorRefresh = false;
  BackButtonHandle backHandle;  // The back key closes the window while it shows.
  Ref<GameObject> emptyHint;    // Says that friends are needed to chat.
};

}  // namespace quenzo
