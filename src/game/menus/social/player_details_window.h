#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/net/http/www.h"
#include "engine/scene/scene.h"
#include "game/online/services/server_request.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

struct Color;
class UIButton;
class UILabel;
class UITable;
class UITexture;
class UIWidget;

// One other player on the friends screens, as a row of its lists: name, level, picture and clan, how he stands to the
// player, whether his match can be joined, and the buttons to befriend, answer, follow or invite him.
class PlayerDetailsWindow : public ScriptBehaviour {
 public:
  // What the row shows.
  enum ViewMode { kFriendView = 1, kPlayerView = 2, kRequestView = 3 };

  static void Describe(Schema<PlayerDetailsWindow>& schema);

  void Show(const std::string& id, int viewMode);
  void Refresh();

  static std::vector<Color> FlipHorizontally(const std::vector<Color>& colors, int width, int height);
  static std::string FormatPair(const std::string& a, const std::string& b);

  // The place in its list that the row shows, set by the list as the row scrolls.
  int RealIndex = 0;
  std::string playerId;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Fill(const JsonValue& details);
  void SetAvatar(const std::string& skin);
  void FillClan(const TextMap& details);
  void RefreshRelation();
  void ShowSuggestionMark(SuggestionMark mark);
  void RefreshOnlineStatus();
  void ShowStatusPanel();
  void SetJoinable(bool joinable, const std::string& message);
  void SetInviteButtons(bool visible, bool ready);

  void OnAddFriendClick();
  void OnAddFriendResult(bool success, bool already);
  void OnAcceptClick();
  void OnDeclineClick();
  void OnAcceptResult(bool success);
  void OnDeclineResult(bool success);
  void OnAnswered(bool success, const char* answer);
  void OnJoinClick();
  void OnInviteClick();
  void PostInvitationPush();
  static Routine LogInvitationReply(ServerRequest request);
  void OnOpenProfileClick();
  void OnSelectInListClick();

  std::array<Ref<GameObject>, 3> modeObjects;  // For view modes 1, 2 and 3.
  Ref<UIButton> joinButton;
  Ref<UILabel> nameLabel;
  Ref<UILabel> levelLabel;
  Ref<GameObject> statusPanel;
  Ref<UILabel> statusLabel;
  Ref<UITexture> avatarTexture;
  Ref<GameObject> clanPanel;
  Ref<UITexture> clanLogoTexture;
  Ref<UILabel> clanNameLabel;
  Ref<GameObject> markedObject;
  Ref<UITable> layoutTable;
  Ref<UILabel> statusMessageLabel;
  Ref<UIButton> addFriendButton;
  Ref<GameObject> requestObject;
  Ref<GameObject> friendObject;
  Ref<GameObject> selfObject;
  Ref<UIButton> acceptButton;
  Ref<UIButton> declineButton;
  SuggestionMark suggestionMark = SuggestionMark::None;
  int viewMode = kFriendView;
  Ref<GameObject> requestExtraObject;
  Ref<UIButton> inviteButton;
  Ref<GameObject> inviteReadyObject;
  Ref<GameObject> inviteSentObject;
  std::string highlightSprite = "button_gold";
  std::string savedSprite;
  bool marked = false;
  float nextBlinkTime = 0;
};

}  // namespace quenzo
