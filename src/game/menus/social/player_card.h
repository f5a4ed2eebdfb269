#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

struct Color;
class ClansController;
class Texture2D;
class UILabel;
class UITexture;
class UIWidget;

// One player in a social list (friends, the clan's members, friends to invite into the clan, the social network's
// players): name, level, a head cut from his skin, his clan, whether he is online or playing, and the list's actions.
// It refreshes itself once a second from what the online services hold.
class PlayerCard : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerCard>& schema);

  static constexpr float kPendingSeconds = 25;
  static constexpr int kAvatarSize = 20;

  // After an action on the card: its buttons hide for a while.
  void MarkActionPending();
  void OpenProfile();
  void OpenProfileFromClanScreen();
  bool HasClanLeader() const;
  // The head picture from a skin in Base64; the default skin's for none.
  void ShowSkinAvatar(const std::string& skinText);
  // The clan's logo, its name and the leader's mark, from a record of texts.
  void Fill(const TextMap& record);

  static std::vector<Color> ReadRect(const Texture2D& texture, Rect rect);
  static Ref<Texture2D> CropTexture(const Texture2D& texture, Rect rect);
  // A name longer than the limit keeps its two ends.
  static std::string ClipName(const std::string& name, size_t limit, size_t kept);

  Ref<UILabel> nameLabel;
  Ref<UITexture> avatarTexture;
  Ref<Texture2D> skinTexture;
  Ref<UILabel> levelLabel;
  bool isSocialListCard = false;
  bool isOwnClanCard = false;
  bool isClanInviteCard = false;
  Ref<GameObject> leaderButton;
  Ref<GameObject> joinButton;
  Ref<GameObject> secondaryButton;
  Ref<GameObject> actionButton;
  Ref<GameObject> invitedMarker;
  Ref<GameObject> leaderMark;
  std::string playerId;
  bool dimmed = false;
  Ref<UITexture> clanLogoTexture;
  Ref<UILabel> clanNameLabel;
  Ref<GameObject> socialListHidden;
  Ref<GameObject> offlineMark;
  Ref<GameObject> onlineMark;
  Ref<GameObject> inGameMark;

 private:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void RefreshOnlineState();
  void FillCard();
  void SetJoinEnabled(bool enabled);
  Ref<ClansController> FindClanScreen();

  float lastRefresh = 0;
  Ref<ClansController> clanScreen;
  float pendingSince = std::numeric_limits<float>::infinity();
  bool pending = false;
};

// On a child button of a card: tells whoever listens that the card was tapped.
class PlayerCardClickRelay : public ScriptBehaviour {
 public:
  static inline Event<std::string> ProfileCardClicked;

 private:
  void OnClick() override;
};

// The main action of a card: a friend request on a social network player's card, an invitation on a clan's card.
class PlayerCardActionButton : public ScriptBehaviour {
 private:
  void OnClick() override;
};

// Asks for something by a number once, and hides.
class IdRequestButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<IdRequestButton>& schema);

  int id = 0;

 private:
  void OnPress(bool pressed) override;
};

// Hidden in the team fight and in co-op.
class ModeHiddenObject : public ScriptBehaviour {
 private:
  void Start() override;
};

}  // namespace quenzo
