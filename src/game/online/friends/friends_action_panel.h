#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UIInput;
class UILabel;

// The strip of controls under the friends window's lists: the player search, the notice that the list is full, the
// buttons to refresh and to clear the requests, and the block that offers the social network.
class FriendsActionPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<FriendsActionPanel>& schema);

  void ShowFriendsLayout(bool listFull);
  void ShowFindLayout(bool listFull);
  void ShowInviteLayout();
  void ShowRequestsLayout(bool hasRequests, bool listFull);

  bool get_SearchShown() const { return searchShown; }
  void set_SearchShown(bool shown) { searchShown = shown; }
  void ClearSearch();

  Ref<UIButton> reloadButton;

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateFacebookBlock(bool hide);
  void ApplyFacebookTexts(bool loggedIn, bool rewardReceived);
  void UpdateFacebookCaption();

  void OnSearch();
  void OnClear();
  void OnRefresh();
  void EnableRefresh();
  void OnSearchSubmitted();
  void OnClose();
  void OnConnect();

  Ref<GameObject> searchBlock;
  Ref<GameObject> requestsBlock;
  Ref<UILabel> listFullLabel;
  Ref<UIInput> searchInput;
  Ref<GameObject> facebookBlock;
  Ref<UILabel> facebookCaption;
  std::vector<Ref<UILabel>> connectLabels;
  std::vector<Ref<UILabel>> rewardLabels;
  std::vector<Ref<UILabel>> inviteLabels;
  Ref<GameObject> rewardHint;
  Ref<UIButton> refreshButton;
  Ref<GameObject> clearButtonSpot;
  bool searchShown = false;  // The find tab shows search results rather than suggestions.
};

}  // namespace quenzo
