#pragma once

#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class CharacterPreview;
class Texture2D;
class UIButton;
class UILabel;
class UITable;
class UITexture;
class UIWidget;

// The root of the player profile prefab: another player's figure, name, level, numbers, clan and online state, and
// up to seven action buttons. It keeps no knowledge of friends or clans: its owner writes the values, which it draws
// every frame, and hears of each press through one of eight events.
class PlayerProfilePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerProfilePanel>& schema);

  // Where the shown player is, by his online record: away (idle too long), in the menus, or in a match. A friend
  // without a record is FriendWithoutRecord, anyone else, or a record that cannot be read, Unknown.
  enum class OnlineState { Offline = 0, InMenus = 1, InMatch = 2, FriendWithoutRecord = 3, Unknown = 4 };
  enum class Element { FriendPage, ClanInvite, AddFriend, RequestSent, InvitationSent, RemoveFriend };

  static constexpr char kPreviewPrefab[] = "menus/social/profile_figure";
  static constexpr char kDefaultSkinName[] = "Default";
  static constexpr char kNoNumberText[] = "-";  // For the -1 of a number that is not known.
  static constexpr char kCustomCapeTag[] = "cape_custom";
  static constexpr float kRefreshSeconds = 5;

  Event<> CloseRequested;
  Event<> JoinClicked;
  Event<> CopyIdClicked;
  Event<> FriendPageClicked;
  Event<> AddFriendClicked;
  Event<> RemoveFriendClicked;
  Event<> ClanInviteClicked;
  Event<> RefreshTick;

  // Forgets everything of the player shown before: call it before filling in the next one.
  void ResetView();
  void UpdateView();
  void SetTitle(const std::string& title);
  void SetElementShown(Element element, bool shown);
  void SetAddFriendEnabled(bool enabled);
  void SetClanInviteEnabled(bool enabled);
  void SetRemoveFriendEnabled(bool enabled);
  void ShowOnlineState(OnlineState state);
  // The clan's name and Base64 logo; empty hides them. Another player's logo may be anything.
  void SetClanName(const std::string& name);
  void SetClanLogo(const std::string& base64);

  // Dressing the figure.
  void SetSkinFromBytes(ByteView bytes);
  void SetCustomCape(ByteView bytes);
  void SetCape(const std::string& name);
  void SetArmour(const std::string& name);
  void SetHat(const std::string& name);
  void SetBoots(const std::string& name);
  void SetMask(const std::string& name);
  // Null for bytes that are no picture.
  static Ref<Texture2D> MakeSkinTexture(ByteView bytes);

  bool get_Joinable() const { return joinable; }
  void set_Joinable(bool value) { joinable = value; }
  const std::string& get_MapName() const { return mapName; }
  void set_MapName(std::string value) { mapName = std::move(value); }
  int get_Rating() const { return rating; }
  void set_Rating(int value) { rating = value; }
  const std::string& get_PlayerName() const { return playerName; }
  void set_PlayerName(std::string value) { playerName = std::move(value); }
  OnlineState get_OnlineState() const { return onlineState; }
  void set_OnlineState(OnlineState value) { onlineState = value; }
  int get_Level() const { return level; }
  void set_Level(int value) { level = value; }
  int get_ArenaBest() const { return arenaBest; }
  void set_ArenaBest(int value) { arenaBest = value; }
  const std::string& get_LocalNickname() const { return localNickname; }
  void set_LocalNickname(std::string value) { localNickname = std::move(value); }
  int get_TotalWins() const { return totalWins; }
  void set_TotalWins(int value) { totalWins = value; }
  int get_FriendCount() const { return friendCount; }
  void set_FriendCount(int value) { friendCount = value; }
  const std::string& get_StatusText() const { return statusText; }
  void set_StatusText(std::string value) { statusText = std::move(value); }
  const std::string& get_PlayerId() const { return playerId; }
  void set_PlayerId(std::string value) { playerId = std::move(value); }
  const std::string& get_NotJoinableText() const { return notJoinableText; }
  void set_NotJoinableText(std::string value) { notJoinableText = std::move(value); }
  Ref<CharacterPreview> get_Preview() const { return preview; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Routine RefreshLoop();
  void OnBackKey();
  void LoadDefaultSkin();
  Ref<GameObject> ObjectOf(Element element) const;
  static std::string NumberText(int value);

  Ref<Transform> previewAnchor;
  Ref<CharacterPreview> preview;
  Ref<UILabel> levelLabel;
  Ref<UILabel> ratingLabel;
  Ref<UILabel> mapLabel;
  Ref<UILabel> statusLabel;
  Ref<UILabel> nameLabel;
  Ref<UILabel> arenaBestLabel;
  Ref<UILabel> totalWinsLabel;
  Ref<UILabel> friendCountLabel;
  Ref<UILabel> clanNameLabel;
  Ref<UILabel> idLabel;
  std::vector<Ref<UILabel>> titleLabels;
  Ref<UITexture> clanLogo;
  // The marks of the online state, a second set of them where a layout has one, and what shows only offline.
  Ref<GameObject> onlineMark;
  Ref<GameObject> noRecordMark;
  Ref<GameObject> offlineMark;
  Ref<GameObject> inMatchMark;
  Ref<GameObject> onlineBadge;
  Ref<GameObject> noRecordBadge;
  Ref<GameObject> offlineBadge;
  Ref<GameObject> offlineObject;
  Ref<UIButton> closeButton;
  Ref<UIButton> joinButton;
  Ref<UIButton> copyIdButton;
  Ref<UIButton> friendPageButton;
  Ref<UIButton> clanInviteButton;
  Ref<UIButton> addFriendButton;
  Ref<UIButton> removeFriendButton;
  Ref<UITable> buttonTable;
  Ref<UIWidget> notJoinableOverlay;
  Ref<GameObject> requestSentObject;
  Ref<GameObject> invitationSentObject;
  BackButtonHandle backHandle;
  bool closePending = false;
  std::string levelFormat = "{0}";

  bool joinable = false;
  std::string mapName;
  int rating = 0;
  std::string playerName;
  OnlineState onlineState = OnlineState::Unknown;
  int level = 0;
  int arenaBest = 0;
  std::string localNickname;
  int totalWins = 0;
  int friendCount = 0;
  std::string statusText;
  std::string playerId;
  std::string notJoinableText;
};

}  // namespace quenzo
