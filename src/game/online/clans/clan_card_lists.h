#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ClansController;
class GameObject;
class PlayerCard;
class UIGrid;
class UIScrollView;

// The clans screen's two lists of player cards, beside its ClansController: the clan's other members, added and
// removed as the online services' lists change and kept in the order of who plays, and the friends that may be
// invited into the clan, in the invite panel. The visible part of a list stays where it was.
class ClanCardLists : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClanCardLists>& schema);

  // Whether the invite panel is open: the friends' statuses are asked while it is.
  static inline bool invitePanelOpen = false;

  static constexpr float kSortSeconds = 10;

  // The order of the member list: the leader, then who plays, then who is in the menus, then who is away, each by
  // id. Negative when the first comes first.
  static int CompareMembers(const std::string& first, const std::string& second);

  // Brings the member cards in line with the clan's data, then sorts them.
  Routine RefreshMembersRoutine();
  // Each frame: the member list centred while it is short, and sorted again every kSortSeconds.
  void UpdateMemberOrder();
  void ResetSortClock();
  Ref<UIGrid> get_MemberGrid() const { return memberGrid; }

  void OpenInvitePanel();
  void CloseInvitePanel();

 private:
  void SortMembers();
  void LayOutMembers();
  Ref<PlayerCard> AddCard(const Ref<UIGrid>& grid, const std::string& id);
  Routine BuildInviteListRoutine();

  Ref<ClansController> clans;
  Ref<UIGrid> memberGrid;
  Ref<UIGrid> inviteListRoot;
  Ref<UIScrollView> memberScrollView;
  Ref<GameObject> noFriendsNotice;  // Over the empty list of the invite panel.
  float lastMemberSort = 0;
};

}  // namespace quenzo
