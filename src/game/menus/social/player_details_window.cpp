/*
 * Runs the window with one player's details, in one of three views: a friend, a player found or
 * suggested, or one who asks to be a friend. Show sets `playerId` and `viewMode`, which the rest
 * of the code works from, then fills the texts and settles the view's own parts. In the friend
 * view RefreshOnlineStatus passes its result to SetJoinable, which offers joining or inviting and
 * sets `marked`; Update makes the join button blink while that is set. The buttons send requests
 * whose callbacks come back to the window if it still exists.
 */
#include "game/menus/social/player_details_window.h"

#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/social/cooldown_registry.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/game_util.h"
#include "game/localization/localizer.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/social/social_panels.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/friends/friends_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_queries.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

using namespace protocol;

constexpr char kLevelPrefix[] = "Lv. ";
constexpr char kNoValue[] = "-";
constexpr char kOfflineTerm[] = "friends.offline";
constexpr char kInMenusTerm[] = "friends.inMenus";
constexpr char kListFullTerm[] = "friends.listFull";
constexpr char kAnswerEvent[] = "Friend request answered";
// Terms of why the player is suggested, by the suggestion mark.
constexpr const char* kSuggestionTerms[] = {"", "friends.status.known", "friends.status.nearby",
                                            "friends.status.similar"};
// The avatar textures that belong to no one row, and are never destroyed.
constexpr const char* kSharedTextures[] = {"skins/default", "white"};

// Like any replaced texture, the old one is destroyed after the widget lets go of it, except for
// the shared ones, recognised by name: destroying those would blank other widgets that show them.
void ReplaceTexture(const Ref<UITexture>& widget, Ref<Texture2D> texture) {
  const Ref<Texture> previous = widget->mainTexture();
  widget->set_mainTexture(texture);
  if (!previous || previous == texture) return;
  for (const char* name : kSharedTextures) {
    if (previous->name() == name) return;
  }
  Destroy(previous);
}

}  // namespace

QUENZO_REGISTER(PlayerDetailsWindow);

void PlayerDetailsWindow::Describe(Schema<PlayerDetailsWindow>& schema) {
  schema.Field("modeObjects", &PlayerDetailsWindow::modeObjects)
      .Required("joinButton", &PlayerDetailsWindow::joinButton)
      .Required("nameLabel", &PlayerDetailsWindow::nameLabel)
      .Required("levelLabel", &PlayerDetailsWindow::levelLabel)
      .Required("statusPanel", &PlayerDetailsWindow::statusPanel)
      .Required("statusLabel", &PlayerDetailsWindow::statusLabel)
      .Required("avatarTexture", &PlayerDetailsWindow::avatarTexture)
      .Required("clanPanel", &PlayerDetailsWindow::clanPanel)
      .Required("clanLogoTexture", &PlayerDetailsWindow::clanLogoTexture)
      .Required("clanNameLabel", &PlayerDetailsWindow::clanNameLabel)
      .Required("markedObject", &PlayerDetailsWindow::markedObject)
      .Field("layoutTable", &PlayerDetailsWindow::layoutTable)
      .Required("statusMessageLabel", &PlayerDetailsWindow::statusMessageLabel)
      .Required("addFriendButton", &PlayerDetailsWindow::addFriendButton)
      .Required("requestObject", &PlayerDetailsWindow::requestObject)
      .Required("friendObject", &PlayerDetailsWindow::friendObject)
      .Required("selfObject", &PlayerDetailsWindow::selfObject)
      .Required("acceptButton", &PlayerDetailsWindow::acceptButton)
      .Required("declineButton", &PlayerDetailsWindow::declineButton)
      .Required("requestExtraObject", &PlayerDetailsWindow::requestExtraObject)
      .Required("inviteButton", &PlayerDetailsWindow::inviteButton)
      .Required("inviteReadyObject", &PlayerDetailsWindow::inviteReadyObject)
      .Required("inviteSentObject", &PlayerDetailsWindow::inviteSentObject)
      .Field("highlightSprite", &PlayerDetailsWindow::highlightSprite)
      .Method("OnAddFriendClick", &PlayerDetailsWindow::OnAddFriendClick)
      .Method("OnAcceptClick", &PlayerDetailsWindow::OnAcceptClick)
      .Method("OnDeclineClick", &PlayerDetailsWindow::OnDeclineClick)
      .Method("OnJoinClick", &PlayerDetailsWindow::OnJoinClick)
      .Method("OnInviteClick", &PlayerDetailsWindow::OnInviteClick)
      .Method("OnOpenProfileClick", &PlayerDetailsWindow::OnOpenProfileClick)
      .Method("OnSelectInListClick", &PlayerDetailsWindow::OnSelectInListClick);
}

// Mirrors each row and keeps the order of the rows. With width 3, index 0 takes its colour from
// index 2, and index 3, the start of the second row, from 3 + 2 = 5. The result has the size of
// the input; the range test keeps a short array from being read past its end.
std::vector<Color> PlayerDetailsWindow::FlipHorizontally(const std::vector<Color>& colors, int width, int height) {
  std::vector<Color> flipped(colors.size());
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const size_t from = static_cast<size_t>(row * width + (width - 1 - column));
      const size_t to = static_cast<size_t>(row * width + column);
      if (from < colors.size() && to < flipped.size()) flipped[to] = colors[from];
    }
  }
  return flipped;
}

std::string PlayerDetailsWindow::FormatPair(const std::string& a, const std::string& b) {
  return a + " · " + b;
}

void PlayerDetailsWindow::OnEnable() {
  // Kept because Update swaps this sprite for the highlighted one and needs it to swap back.
  savedSprite = joinButton->normalSprite();
  // The window refreshes itself when the friends window announces a rebuild, for as long as it is
  // enabled; OnDisable takes the listener away again.
  FriendsWindow::ListRebuilding.Add(this, &PlayerDetailsWindow::Refresh);
}

void PlayerDetailsWindow::OnDisable() {
  FriendsWindow::ListRebuilding.Remove(this, &PlayerDetailsWindow::Refresh);
}

void PlayerDetailsWindow::Refresh() {
  // Runs the whole of Show again for the same player, so Show must stand being repeated. Before
  // the first Show there is no id and nothing happens.
  if (!playerId.empty()) Show(playerId, viewMode);
}

void PlayerDetailsWindow::Show(const std::string& id, int mode) {
  playerId = id;
  viewMode = mode;
  for (int kind = kFriendView; kind <= kRequestView; ++kind)
    quenzo::Show(modeObjects[kind - 1], mode == kind);
  if (mode == kPlayerView) RefreshRelation();
  // The texts are filled only from a record whose profile is an object; the parts settled below
  // don't wait for one.
  if (const JsonValue* record = SocialQueries::FindPlayerInfo(id); record && record->Get(key::kProfile).IsObject()) {
    Fill(record->Get(key::kProfile));
  }
  // Turned off before the views are told apart, because ShowSuggestionMark turns it on again for
  // known players. After that call this line would undo it.
  requestExtraObject->SetActive(false);
  if (mode == kFriendView) {
    RefreshOnlineStatus();
  } else if (mode == kPlayerView) {
    suggestionMark = SocialQueries::GetSuggestionMark(id);
    if (suggestionMark != SuggestionMark::None) {
      ShowSuggestionMark(suggestionMark);
    } else {
      // No mark means there is no reason to show, so the status panel goes.
      statusPanel->SetActive(false);
    }
  } else {
    // A request shows no online state: the server tells a player his friends' states alone, so a requester would
    // always read as offline.
    statusPanel->SetActive(false);
    statusMessageLabel->gameObject()->SetActive(false);
    markedObject->SetActive(false);
    // Cleared along with the object, or Update would go on blinking the join button for the player
    // shown before.
    marked = false;
  }
}

void PlayerDetailsWindow::Fill(const JsonValue& details) {
  nameLabel->set_text(details.Get(key::kNickname).ToText());
  levelLabel->set_text(kLevelPrefix + details.Get(key::kLevel).ToText());
  // A profile without a skin field leaves the picture alone.
  if (details.Has(key::kSkin)) SetAvatar(details.Get(key::kSkin).ToText());
  const TextMap texts = TextMembers(details);
  if (!TextOf(texts, key::kClanName).empty()) {
    clanPanel->SetActive(true);
    // The table is laid out after the panel is switched, here and in the other branch, so that it
    // closes or opens the gap for the panel's new state.
    if (layoutTable) layoutTable->Reposition();
    FillClan(texts);
  } else {
    clanPanel->SetActive(false);
    if (layoutTable) layoutTable->Reposition();
  }
}

void PlayerDetailsWindow::SetAvatar(const std::string& skin) {
  ReplaceTexture(avatarTexture, GameUtil::MakeIconTexture(skin, SkinIcon::Bust));
}

void PlayerDetailsWindow::FillClan(const TextMap& details) {
  const std::string logo = TextOf(details, key::kClanLogo);
  // An empty logo and "-" both mean none; the picture is then hidden rather than replaced.
  if (!logo.empty() && logo != kNoValue) {
    clanLogoTexture->gameObject()->SetActive(true);
    ReplaceTexture(clanLogoTexture, DecodeClanLogo(logo));
  } else {
    clanLogoTexture->gameObject()->SetActive(false);
  }
  const std::string name = TextOf(details, key::kClanName);
  const bool named = !name.empty() && name != kNoValue;
  clanNameLabel->gameObject()->SetActive(named);
  if (named) clanNameLabel->set_text(name);
}

// The button to add a friend shows only if none of the three relations holds: already asked,
// oneself, already a friend. Each relation has its own object, so more than one can show at a
// time.
void PlayerDetailsWindow::RefreshRelation() {
  const bool asked = SocialQueries::HasSentFriendRequestTo(playerId);
  const bool self = OnlineServices::IsLocalPlayer(playerId);
  const bool befriended = SocialQueries::IsFriend(playerId);
  addFriendButton->gameObject()->SetActive(!(asked || self || befriended));
  requestObject->SetActive(asked);
  friendObject->SetActive(befriended);
  selfObject->SetActive(self);
}

void PlayerDetailsWindow::ShowStatusPanel() {
  // A panel that is already out needs no new layout, which spares the table work on repeated
  // refreshes.
  if (statusPanel->activeSelf()) return;
  statusPanel->SetActive(true);
  if (layoutTable) layoutTable->Reposition();
}

void PlayerDetailsWindow::ShowSuggestionMark(SuggestionMark mark) {
  markedObject->SetActive(false);
  marked = false;
  ShowStatusPanel();
  const auto index = static_cast<std::ptrdiff_t>(mark);
  // Guards the index into the four terms: 1 to 3 name a reason, while 0 and anything past the end
  // have no text to show.
  if (index <= 0 || index >= std::ssize(kSuggestionTerms)) return;
  statusLabel->set_text(Localizer::Get(kSuggestionTerms[index]));
  if (mark == SuggestionMark::Known) requestExtraObject->SetActive(true);
  inviteButton->gameObject()->SetActive(false);
}

void PlayerDetailsWindow::RefreshOnlineStatus() {
  // Leaves the window alone in the other views, where the status panel belongs to the suggestion
  // or is hidden.
  if (viewMode != kFriendView) return;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  std::optional<FriendGameStatus> status;
  // `status` stays empty if there are no services, no entry for this friend, or an entry that
  // can't be parsed; all three are shown as offline below.
  if (online && online->friendStatuses.contains(playerId)) {
    status = FriendStatuses::ParseOnlineStatus(online->friendStatuses.at(playerId));
  }
  ShowStatusPanel();
  inviteButton->gameObject()->SetActive(false);
  if (!status) {
    statusLabel->set_text("");
    SetJoinable(false, Localizer::Get(kOfflineTerm));
    return;
  }
  // In the menus there is no match to name or to join; he can be invited.
  if (TryParse<int>(status->get_Code()).value_or(0) < 0) {
    statusLabel->set_text(Localizer::Get(kInMenusTerm));
    SetJoinable(false, "");
    return;
  }
  const std::string map = status->MapName();
  // With a map the line reads as mode, dot, map; without one it is the mode's name alone, with no
  // dangling dot.
  statusLabel->set_text(map.empty() ? status->ModeName() : FormatPair(status->ModeName(), map));
  SetJoinable(status->CanJoin(), status->StateTextLong());
}

// Joining and inviting exclude each other: the message and, for a friend, the invite button take
// the place of the join button. The cooldown registry says whether he may be invited again and
// whether he is marked.
void PlayerDetailsWindow::SetJoinable(bool joinable, const std::string& message) {
  joinButton->gameObject()->SetActive(joinable);
  statusMessageLabel->gameObject()->SetActive(!joinable);
  statusMessageLabel->set_text(message);
  const bool inviteVisible = !joinable && SocialQueries::IsFriend(playerId);
  const CooldownRegistry* registry = CooldownRegistry::get_Instance();
  // Without a registry no cooldown is known, and the invite counts as ready.
  SetInviteButtons(inviteVisible, !registry || registry->IsCooldownOver(playerId));
  marked = registry && registry->get_MarkedKeys().contains(playerId);
  markedObject->SetActive(marked);
}

// "Ready" and "sent" are opposites, so exactly one of the two objects is on; during a cooldown the
// button stays visible but can't be pressed.
void PlayerDetailsWindow::SetInviteButtons(bool visible, bool ready) {
  inviteButton->gameObject()->SetActive(visible);
  inviteReadyObject->SetActive(ready);
  inviteSentObject->SetActive(!ready);
  inviteButton->set_isEnabled(ready);
}

void PlayerDetailsWindow::Update() {
  const float now = Time::time();
  if (!marked) {
    // Compared first, so that the sprite is set once after a mark ends and not on each frame.
    if (joinButton->normalSprite() != savedSprite) joinButton->set_normalSprite(savedSprite);
    return;
  }
  // One blink lasts a second. If the plain sprite is set at 10.0, the next change is due at 11.0;
  // just after 10.5 that lies less than half a second ahead and the highlight comes on, until the
  // first frame past 11.0 starts over.
  if (now > nextBlinkTime) {
    joinButton->set_normalSprite(savedSprite);
    nextBlinkTime = now + 1;
  } else if (nextBlinkTime < now + 0.5f) {
    joinButton->set_normalSprite(highlightSprite);
  }
}

// ---- Buttons

void PlayerDetailsWindow::OnAddFriendClick() {
  if (playerId.empty()) return;
  ClickSound::Play();
  // Disabled until the reply, so a second tap can't send the same request twice; OnAddFriendResult
  // enables it again whatever the outcome.
  addFriendButton->set_isEnabled(false);
  JsonObject parameters;
  parameters["source"] =
      FriendsWindow::IsFindTabOpen() ? "find" : fmt::format("suggestion {}", static_cast<int>(suggestionMark));
  parameters["screen"] = "friends";
  OnlineFriends::PostFriendRequest(playerId, std::move(parameters),
                                   [self = Ref<PlayerDetailsWindow>(this)](bool delivered, bool already) {
                                     // The reply may come when the window is gone, so the
                                     // reference is tested before use, as in the callbacks for
                                     // accepting and declining.
                                     if (self) self->OnAddFriendResult(delivered, already);
                                   });
}

void PlayerDetailsWindow::OnAddFriendResult(bool success, bool already) {
  addFriendButton->set_isEnabled(true);
  PopupWindow::ShowResult(success, already);
  // After a success the add button gives way to the "asked" object. After a failure it stays,
  // ready for another try.
  if (success) RefreshRelation();
}

void PlayerDetailsWindow::OnAcceptClick() {
  ClickSound::Play();
  acceptButton->set_isEnabled(false);
  // Both buttons are disabled together, so that a request can't be accepted and declined at the
  // same time.
  declineButton->set_isEnabled(false);
  if (SocialPanels::IsListAtLimit()) {
    PopupWindow::ShowMessage(Localizer::Get(kListFullTerm));
    // The player may still decline, or accept once a place is free.
    acceptButton->set_isEnabled(true);
    declineButton->set_isEnabled(true);
    return;
  }
  // Without the server the answer cannot go, and would never come back: it fails at once, and both stay usable.
  if (!OnlineServices::Instance || !OnlineServices::onlineEnabled || playerId.empty()) return OnAcceptResult(false);
  OnlineFriends::Instance->AcceptFriendRequest(playerId, [self = Ref<PlayerDetailsWindow>(this)](bool success) {
    if (self) self->OnAcceptResult(success);
  });
}

void PlayerDetailsWindow::OnDeclineClick() {
  acceptButton->set_isEnabled(false);
  declineButton->set_isEnabled(false);
  ClickSound::Play();
  // Offline the result is reported as failed at once, since otherwise no reply would come to
  // enable the buttons again.
  if (!OnlineServices::Instance || !OnlineServices::onlineEnabled) return OnDeclineResult(false);
  OnlineFriends::Instance->DeclineFriendRequest(playerId, [self = Ref<PlayerDetailsWindow>(this)](bool success) {
    if (self) self->OnDeclineResult(success);
  });
}

void PlayerDetailsWindow::OnAcceptResult(bool success) {
  OnAnswered(success, "accepted");
}

void PlayerDetailsWindow::OnDeclineResult(bool success) {
  OnAnswered(success, "declined");
}

// The common end of accepting and declining. The buttons come back on failure too, so the player
// can try again; the event and the refresh of the friends screen wait for a success.
void PlayerDetailsWindow::OnAnswered(bool success, const char* answer) {
  PopupWindow::ShowResult(success, false);
  acceptButton->set_isEnabled(true);
  declineButton->set_isEnabled(true);
  if (!success) return;
  AnalyticsFacade::LogEvent(kAnswerEvent, {{"answer", answer}});
  FriendsScreen::NotifyRefresh();
}

void PlayerDetailsWindow::OnJoinClick() {
  ClickSound::Play();
  FriendStatuses::JoinFriendGame(playerId);
  // Counted as a joined invitation only if the friend was marked in the cooldown registry.
  if (marked) AnalyticsEvents::LogBattleInviteJoined();
}

// Tells the friend's device, by a push that the server keeps for it. It is signed by the player's account.
void PlayerDetailsWindow::PostInvitationPush() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // The push carries the sender's id and is signed by his account, so without an account there is
  // nothing to send.
  if (!online || online->AccountId.empty()) return;
  const ServerRequest request = ServerForm::SignedByPlayer()
                                    .With(key::kAppVersion, ServerForm::VersionText())
                                    .With(key::kPlayer, online->AccountId)
                                    .With(key::kNickname, WordFilter::Filter(ProfileWindow::GetNickname()))
                                    .With(key::kTarget, playerId)
                                    .Post(ServerUrls::Of(protocol::path::kPushInvite));
  if (!request.WasSent()) return;
  // Started on the shared host, not on this window, so closing the window doesn't cut it off.
  CoroutineHost::get_Instance()->StartCoroutine(LogInvitationReply(request));
}

// The request is taken by value: the coroutine keeps its own copy, as the caller's local one is
// gone by the time the reply comes.
Routine PlayerDetailsWindow::LogInvitationReply(ServerRequest request) {
  // The reply serves the log in the editor alone; elsewhere the routine ends before it waits.
  if (!Application::isEditor()) co_return;
  co_await request;
  if (request.WasAnswered()) {
    Log::Info("The invitation push: {}", request.Reply());
  } else {
    request.Warn();
  }
}

void PlayerDetailsWindow::OnInviteClick() {
  ClickSound::Play();
  PostInvitationPush();
  AnalyticsEvents::LogBattleInviteSent();
  if (OnlineFriends::Instance) OnlineFriends::Instance->StartGameInviteRequest(playerId);
  if (CooldownRegistry* registry = CooldownRegistry::get_Instance()) {
    // Recorded before the cooldown is asked for below, so the buttons take this invitation into
    // account straight away. Without a registry they stay as they were.
    registry->Record(playerId, Time::realtimeSinceStartup());
    SetInviteButtons(true, registry->IsCooldownOver(playerId));
  }
}

void PlayerDetailsWindow::OnOpenProfileClick() {
  ClickSound::Play();
  // The window hands itself over along with the id, so the friends window knows which details
  // window the call came from.
  if (FriendsWindow::Instance) FriendsWindow::Instance->OpenProfile(playerId, Ref<PlayerDetailsWindow>(this));
}

void PlayerDetailsWindow::OnSelectInListClick() {
  ClickSound::Play();
  if (FriendsScreen::Instance) FriendsScreen::Instance->OpenChatWith(playerId);
}

}  // namespace quenzo
