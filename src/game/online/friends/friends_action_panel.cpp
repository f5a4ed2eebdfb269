/*
 * Switches the strip under the friends window between four layouts, one for each Show...Layout
 * method, by turning whole blocks on and off. Each layout first settles the social network block
 * through UpdateFacebookBlock, which also fills in its texts when it shows. The button handlers
 * play the click sound and pass the work on: a search to FriendsWindow, a refresh to
 * OnlineFriends, closing to FriendsWindowHost. A search also sets searchShown, which stays set
 * until it is changed through set_SearchShown.
 */
#include "game/online/friends/friends_action_panel.h"

#include "engine/base/text.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/menus/popups/popup_window.h"
#include "game/online/friends/friends_window.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kListFullTerm[] = "friends.listFullNotice";
constexpr char kSearchHintTerm[] = "friends.searchHint";
constexpr char kConnectTerm[] = "friends.connect";
constexpr char kInviteTerm[] = "friends.invite";
constexpr char kConnectedTerm[] = "friends.connected";
constexpr char kNotConnectedTerm[] = "friends.notConnected";
constexpr char kRewardTerm[] = "friends.connectReward";
constexpr char kNoSocialNetworkTerm[] = "friends.noSocialNetwork";

// This build signs in to no social network, so the player is never logged in to one.
bool IsSocialNetworkLoggedIn() {
  return false;
}

}  // namespace

QUENZO_REGISTER(FriendsActionPanel);

// The members bound with Required are used below without a null check. facebookBlock,
// facebookCaption and clearButtonSpot are bound with Field and tested before use, and the label
// lists may be empty.
void FriendsActionPanel::Describe(Schema<FriendsActionPanel>& schema) {
  schema.Required("searchBlock", &FriendsActionPanel::searchBlock)
      .Required("requestsBlock", &FriendsActionPanel::requestsBlock)
      .Required("listFullLabel", &FriendsActionPanel::listFullLabel)
      .Required("searchInput", &FriendsActionPanel::searchInput)
      .Field("facebookBlock", &FriendsActionPanel::facebookBlock)
      .Field("facebookCaption", &FriendsActionPanel::facebookCaption)
      .Field("connectLabels", &FriendsActionPanel::connectLabels)
      .Field("rewardLabels", &FriendsActionPanel::rewardLabels)
      .Field("inviteLabels", &FriendsActionPanel::inviteLabels)
      .Field("rewardHint", &FriendsActionPanel::rewardHint)
      .Required("refreshButton", &FriendsActionPanel::refreshButton)
      .Field("clearButtonSpot", &FriendsActionPanel::clearButtonSpot)
      .Required("reloadButton", &FriendsActionPanel::reloadButton)
      .Method("OnSearch", &FriendsActionPanel::OnSearch)
      .Method("OnClear", &FriendsActionPanel::OnClear)
      .Method("OnRefresh", &FriendsActionPanel::OnRefresh)
      .Method("EnableRefresh", &FriendsActionPanel::EnableRefresh)
      .Method("OnClose", &FriendsActionPanel::OnClose)
      .Method("OnConnect", &FriendsActionPanel::OnConnect);
}

void FriendsActionPanel::Start() {
  // The limit fills both arguments of the text, since the notice is shown only for a full list.
  listFullLabel->set_text(
      Text::Format(Localizer::Get(kListFullTerm), OnlineTuning::FriendLimit, OnlineTuning::FriendLimit));
  searchInput->set_defaultText(Localizer::Get(kSearchHintTerm));
  // The connect labels get their text only here; later calls just show or hide the first of them.
  for (const Ref<UILabel>& label : connectLabels)
    label->set_text(Localizer::Get(kConnectTerm));
  UpdateFacebookCaption();
}

// Paired with OnDisable, so that the panel hears the input only while it is enabled and enabling
// it again does not add a second handler.
void FriendsActionPanel::OnEnable() {
  searchInput->onSubmit.Add(this, &FriendsActionPanel::OnSearchSubmitted);
}

void FriendsActionPanel::OnDisable() {
  searchInput->onSubmit.Remove(this, &FriendsActionPanel::OnSearchSubmitted);
}

// The only layout with the refresh button. A full list puts the notice up and takes the social
// network block away.
void FriendsActionPanel::ShowFriendsLayout(bool listFull) {
  UpdateFacebookBlock(listFull);
  listFullLabel->gameObject()->SetActive(listFull);
  searchBlock->SetActive(false);
  requestsBlock->SetActive(false);
  refreshButton->gameObject()->SetActive(true);
}

// With a full list the notice stands in place of the search, so no search can be typed from here.
void FriendsActionPanel::ShowFindLayout(bool listFull) {
  UpdateFacebookBlock(true);
  listFullLabel->gameObject()->SetActive(listFull);
  searchBlock->SetActive(!listFull);
  requestsBlock->SetActive(false);
  refreshButton->gameObject()->SetActive(false);
}

void FriendsActionPanel::ShowInviteLayout() {
  UpdateFacebookBlock(true);
  searchBlock->SetActive(false);
  requestsBlock->SetActive(false);
  listFullLabel->gameObject()->SetActive(false);
  refreshButton->gameObject()->SetActive(false);
}

void FriendsActionPanel::ShowRequestsLayout(bool hasRequests, bool listFull) {
  // With neither requests nor a full list, the social network block is offered. With requests and
  // room in the list, the requests block takes its place. With a full list both are hidden, even
  // if there are requests.
  UpdateFacebookBlock(hasRequests || listFull);
  searchBlock->SetActive(false);
  const bool showRequests = hasRequests && !listFull;
  requestsBlock->SetActive(showRequests);
  // Outside iOS the clear button is hidden and the reload button moves to its place. The spot
  // itself does not move, so doing this again at each showing gives the same result.
  if (showRequests && clearButtonSpot && PlatformInfo::get_Platform() != PlatformInfo::kIos) {
    clearButtonSpot->SetActive(false);
    reloadButton->transform()->set_position(clearButtonSpot->transform()->position());
  }
  refreshButton->gameObject()->SetActive(false);
}

// Does nothing in a scene without the block. Otherwise the block is hidden on request or on the
// Windows Store, and its texts are brought up to date only when it is shown.
void FriendsActionPanel::UpdateFacebookBlock(bool hide) {
  if (!facebookBlock) return;
  if (hide || !FacebookManager::IsNotWindowsStore()) return facebookBlock->SetActive(false);
  const bool rewardReceived = Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) == 1;
  facebookBlock->SetActive(true);
  ApplyFacebookTexts(IsSocialNetworkLoggedIn(), rewardReceived);
}

// Either condition swaps the first connect label for the first invite label. The invite labels do
// not always say invite: with loggedIn false and rewardReceived true, the invite label is the one
// shown, but it carries the connect text. Only the first label of each list is switched, while the
// texts go to the whole list.
void FriendsActionPanel::ApplyFacebookTexts(bool loggedIn, bool rewardReceived) {
  if (!connectLabels.empty() && !inviteLabels.empty()) {
    connectLabels.front()->gameObject()->SetActive(!(loggedIn || rewardReceived));
    inviteLabels.front()->gameObject()->SetActive(loggedIn || rewardReceived);
  }
  if (rewardReceived) {
    Show(rewardHint, false);
    for (const Ref<UILabel>& label : inviteLabels)
      label->set_text(Localizer::Get(loggedIn ? kInviteTerm : kConnectTerm));
  } else {
    // The amount is read from the economy rules at each showing, so the label follows the rules in
    // force at that time.
    Show(rewardHint, true);
    for (const Ref<UILabel>& label : rewardLabels)
      label->set_text(Text::Format(Localizer::Get(kRewardTerm), EconomyRules::Get().signInRewardGems));
  }
}

void FriendsActionPanel::UpdateFacebookCaption() {
  if (facebookCaption)
    facebookCaption->set_text(Localizer::Get(IsSocialNetworkLoggedIn() ? kConnectedTerm : kNotConnectedTerm));
}

void FriendsActionPanel::ClearSearch() {
  searchInput->set_value("");
}

// An empty box or a missing window ends the search after the click sound. The routine is started
// on the window, not on this panel, and the text is handed over before the box is emptied.
void FriendsActionPanel::OnSearch() {
  ClickSound::Play();
  const Ref<FriendsWindow> window = FriendsWindow::Instance;
  if (!window || searchInput->value().empty()) return;
  searchShown = true;
  window->StartCoroutine(window->CreateSearchRoutine(searchInput->value()));
  searchInput->set_value("");
}

// Submitting from the input takes the same path as the button, with the same sound and checks.
void FriendsActionPanel::OnSearchSubmitted() {
  OnSearch();
}

// The button's counterpart of ClearSearch, which empties the box without a sound.
void FriendsActionPanel::OnClear() {
  ClickSound::Play();
  searchInput->set_value("");
}

void FriendsActionPanel::OnRefresh() {
  ClickSound::Play();
  // Checked before the popup opens and the button is disabled, because only the delayed
  // EnableRefresh undoes those two.
  if (!OnlineServices::Instance || !FriendsWindow::Instance) return;
  FriendsWindow::ShowWaitingPopup();
  refreshButton->set_isEnabled(false);
  // The popup and the button are released by time, not by the server's reply, so they come back
  // even if no reply arrives.
  Invoke(&FriendsActionPanel::EnableRefresh, OnlineTuning::friendsScreenRecheckDelay);
  OnlineFriends::Instance->ForceRefresh(true);
}

void FriendsActionPanel::EnableRefresh() {
  refreshButton->set_isEnabled(true);
  FriendsWindow::HideWaitingPopup();
}

// Closing goes through the host, which runs the callback it was opened with; on the friends screen
// that leads back to the menu.
void FriendsActionPanel::OnClose() {
  ClickSound::Play();
  if (FriendsWindowHost::Instance) FriendsWindowHost::Instance->Close();
}

// No sign-in is tried, in line with IsSocialNetworkLoggedIn; the player only gets a message.
void FriendsActionPanel::OnConnect() {
  ClickSound::Play();
  PopupWindow::ShowMessage(Localizer::Get(kNoSocialNetworkTerm));
}

}  // namespace quenzo
