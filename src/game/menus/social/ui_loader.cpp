/*
 * Runs one player profile panel: a constructor loads it hidden, Show fills and reveals it, Hide
 * puts it away for reuse, and Close ends it for good. Filling reads what the online services
 * already hold, so it is run again on the panel's RefreshTick and when ProfileFiled fires. Button
 * clicks become requests, and an answer that reports success brings the title and the buttons up
 * to date. playerId, isFriend and mode are set by Show and steer what follows. Once closed is set,
 * by Close or by a failed load, Show, Hide and Refresh do nothing.
 */
#include "game/menus/social/ui_loader.h"

#include <fmt/format.h>

#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "game/localization/localizer.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/social/player_card.h"
#include "game/menus/social/player_profile_panel.h"
#include "game/menus/social/social_panels.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/profile/profile_window.h"
#include "game/online/profile/worn_part.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {

namespace {

namespace key = protocol::key;

constexpr char kPlayerTerm[] = "playerProfile.player";
constexpr char kFriendTerm[] = "playerProfile.friend";
constexpr char kClanMemberTerm[] = "playerProfile.clanMember";
// A format text rather than plain words: FillProfile passes it the two ends of a long clan name.
constexpr char kClipTerm[] = "playerProfile.clanClip";
constexpr char kServerDownTerm[] = "playerProfile.serverDown";
constexpr char kInMenusTerm[] = "playerProfile.inMenus";
constexpr char kAwayTerm[] = "playerProfile.away";
constexpr char kNoLateJoinTerm[] = "playerProfile.noLateJoin";
constexpr char kNoStatusTerm[] = "playerProfile.noStatus";

// A number written as text; -1 when it is missing, no text or no number.
int TextNumber(const JsonValue& details, const char* name) {
  if (!details.Has(name)) return -1;
  const JsonValue& value = details.Get(name);
  // The text "12" gives 12, but the JSON number 12 gives -1.
  if (!value.IsString()) return -1;
  return TryParse<int>(value.AsString()).value_or(-1);
}

// Reads state already held and sends nothing, so a request may still fail after this says true.
bool ServerReachable() {
  return OnlineServices::Instance && OnlineServices::onlineEnabled;
}

}  // namespace

UiLoader::UiLoader(IProfileHost* owner, bool usePrimaryPrefab) {
  Load(owner, usePrimaryPrefab);
}

// With no host, Hide reports through closedCallback instead. The callback given here lasts only
// until the next Show, which puts its own in its place.
UiLoader::UiLoader(std::function<void(bool)> onClosed) : closedCallback(std::move(onClosed)) {
  Load(nullptr, false);
}

// Each way of failing sets closed, which turns later calls to Show, Hide and Refresh into no-ops,
// so a caller need not handle a panel that did not load.
void UiLoader::Load(IProfileHost* owner, bool usePrimaryPrefab) {
  host = owner;
  const char* path = usePrimaryPrefab ? kPrimaryPrefab : kSecondaryPrefab;
  const Ref<GameObject> prefab = Resources::Exists(path, "prefab") ? Resources::Load<GameObject>(path) : nullptr;
  if (!prefab) {
    closed = true;
    return;
  }
  panelObject = Instantiate(prefab);
  if (!panelObject) {
    closed = true;
    return;
  }
  panelObject->SetActive(false);
  panel = panelObject->GetComponent<PlayerProfilePanel>();
  if (!panel) {
    // An object without the panel component is of no use here, so it is destroyed at once instead
    // of being left hidden in the scene.
    Destroy(panelObject);
    panelObject = nullptr;
    closed = true;
    return;
  }
  // Comes last because Subscribe uses panel without checking it when switching on.
  Subscribe(true);
}

// Each event added in the first half needs its removal in the second; a new button's event must be
// put in both.
void UiLoader::Subscribe(bool on) {
  if (on) {
    PlayerCardClickRelay::ProfileCardClicked.Add(this, &UiLoader::ShowFromCard);
    panel->CloseRequested.Add(this, &UiLoader::Hide);
    panel->JoinClicked.Add(this, &UiLoader::OnJoinClicked);
    panel->CopyIdClicked.Add(this, &UiLoader::OnCopyIdClicked);
    panel->FriendPageClicked.Add(this, &UiLoader::OnFriendPageClicked);
    panel->AddFriendClicked.Add(this, &UiLoader::OnAddFriendClicked);
    panel->RemoveFriendClicked.Add(this, &UiLoader::OnRemoveFriendClicked);
    panel->ClanInviteClicked.Add(this, &UiLoader::OnClanInviteClicked);
    panel->RefreshTick.Add(this, &UiLoader::Refresh);
    OnlineServices::ProfileFiled.Add(this, &UiLoader::Refresh);
    return;
  }
  // These two events are static and do not go with the panel, so they are removed even when there
  // is none. Left in place, they would go on calling a closed dialog.
  PlayerCardClickRelay::ProfileCardClicked.RemoveAll(this);
  OnlineServices::ProfileFiled.RemoveAll(this);
  if (panel) {
    panel->CloseRequested.RemoveAll(this);
    panel->JoinClicked.RemoveAll(this);
    panel->CopyIdClicked.RemoveAll(this);
    panel->FriendPageClicked.RemoveAll(this);
    panel->AddFriendClicked.RemoveAll(this);
    panel->RemoveFriendClicked.RemoveAll(this);
    panel->ClanInviteClicked.RemoveAll(this);
    panel->RefreshTick.RemoveAll(this);
  }
}

// Tells neither the host nor closedCallback; only Hide does that. A second call returns at once.
void UiLoader::Close() {
  if (closed) return;
  // Must run while panel is still set, or the panel's own events would keep their handlers.
  Subscribe(false);
  panel = nullptr;
  if (panelObject) Destroy(panelObject);
  panelObject = nullptr;
  closed = true;
}

void UiLoader::ShowFromCard(const std::string& id) {
  Show(id, ProfileDialogMode::PlayerCard, nullptr);
}

// Switches the dialog to a player, also while another one is showing. The new onClosed replaces
// the old one even when it is nullptr, as it is from ShowFromCard, so an earlier caller is then no
// longer told.
void UiLoader::Show(const std::string& id, ProfileDialogMode shownMode, std::function<void(bool)> onClosed) {
  if (closed) return;
  closedCallback = std::move(onClosed);
  changed = false;
  playerId = id;
  panel->set_PlayerId(id);
  mode = shownMode;
  currentPlayerId = id;
  // Clears the previous player's values first: the fill methods skip fields that the new record
  // lacks, and those would otherwise still show the old ones.
  panel->ResetView();
  // Needed before Refresh, which uses isFriend to choose the mark for a player without a status.
  isFriend = SocialQueries::IsFriend(id);
  Refresh();
  if (host) host->SetProfileShown(true);
  if (!OnlineServices::Instance) return;
  // Refresh has shown what was held so far; a record filed later arrives through ProfileFiled and
  // fills the panel again.
  OnlineRecords::Instance->WatchProfile(id);
  panelObject->SetActive(true);
  // Refresh leaves the title and the buttons alone, so they are set here and again after an action
  // succeeds.
  UpdateTitle();
  UpdateButtons();
}

// Keeps playerId and the subscriptions, so the hidden panel can still be refreshed and a card
// click can show it again. A host takes precedence: closedCallback runs only when there is none,
// and gets whether a friend action succeeded since Show.
void UiLoader::Hide() {
  if (closed) return;
  panel->ResetView();
  panelObject->SetActive(false);
  if (OnlineRecords::Instance) OnlineRecords::Instance->StopWatchingProfile();
  if (host) {
    host->SetProfileShown(false);
  } else if (closedCallback) {
    closedCallback(changed);
  }
}

// playerId is empty until the first Show, and events may arrive before that.
void UiLoader::Refresh() {
  if (!closed && !playerId.empty()) FillFromCaches(playerId);
}

void UiLoader::FillFromCaches(const std::string& id) {
  const JsonValue* record = SocialQueries::FindPlayerInfo(id);
  // Nothing held yet: the panel stays as ResetView or the last refresh left it.
  if (!record) return;
  if (!FillProfile(*record)) return;
  FillArenaBest(*record);
  // A broken cape ends the refresh here, so the online state keeps its earlier value, just as a
  // broken skin above also holds back the arena's best and the worn items.
  if (!FillWornItems(*record)) return;
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    // friendStatuses comes first: a player found in both maps is shown from it and may be
    // joinable.
    if (online->friendStatuses.contains(id)) {
      FillOnlineState(online->friendStatuses.at(id));
    } else if (online->unjoinableStatuses.contains(id)) {
      // The server told where he is: in a match that nobody joins once it has begun.
      FillOnlineState(online->unjoinableStatuses.at(id));
      // Overrides what FillOnlineState just decided, so it has to follow that call. The text is
      // replaced only for a player in a match; one who is away or in the menus keeps the reason
      // already set.
      panel->set_Joinable(false);
      if (panel->get_OnlineState() == PlayerProfilePanel::OnlineState::InMatch) {
        panel->set_NotJoinableText(Localizer::Get(kNoLateJoinTerm));
      }
    } else {
      // Nothing says where he is, or the record of his match has gone: there is no match to follow him into.
      panel->set_OnlineState(isFriend ? PlayerProfilePanel::OnlineState::FriendWithoutRecord
                                      : PlayerProfilePanel::OnlineState::Unknown);
      panel->set_Joinable(false);
      panel->set_NotJoinableText(Localizer::Get(kNoStatusTerm));
    }
  }
}

// False when a picture in the record is broken: the refresh ends there, keeping what was written.
bool UiLoader::FillProfile(const JsonValue& record) {
  // An empty record counts as success, so the refresh goes on and the online state is still filled
  // in.
  if (!record.IsObject() || record.AsObject().empty()) {
    Log::Info("Profile dialog: no record of the player");
    return true;
  }
  const JsonValue& details = record.Get(key::kProfile);
  if (!details.IsObject()) return true;
  panel->set_Rating(TextNumber(details, key::kRating));
  if (details.Has(key::kNickname)) {
    const JsonValue& name = details.Get(key::kNickname);
    panel->set_PlayerName(name.IsString() ? name.AsString() : std::string());
  }
  if (details.Has(key::kLevel)) {
    // A level that is no number leaves the panel's value alone, unlike the rating, which becomes
    // -1.
    if (const std::optional<int> level = TryParse<int>(details.Get(key::kLevel).ToText())) panel->set_Level(*level);
  }
  if (details.Has(key::kSkin) && details.Get(key::kSkin).IsString() && !details.Get(key::kSkin).AsString().empty()) {
    const std::optional<Bytes> skin = Base64::TryDecode(details.Get(key::kSkin).AsString());
    if (!skin) {
      Log::Warning("Profile dialog: the player's skin is no Base64");
      return false;
    }
    // Text that decodes to no bytes is not an error; the panel just keeps the skin it has.
    if (!skin->empty()) panel->SetSkinFromBytes(*skin);
  }
  if (details.Has(key::kClanName)) {
    const JsonValue& value = details.Get(key::kClanName);
    std::string name = value.IsString() ? value.AsString() : std::string();
    // Lengths are in bytes. A name of 10,000 is shown whole; one of 10,001 keeps its first 4,999
    // and last 4,999, and the 3 between them give way to whatever the localized text puts there.
    if (name.size() > kLongClanName) {
      // fmt::runtime is needed because the format comes from the localizer at run time. A
      // translation with malformed placeholders makes fmt throw here instead of failing the build.
      name = fmt::format(fmt::runtime(Localizer::Get(kClipTerm)), name.substr(0, kClanNameEnds),
                         name.substr(name.size() - kClanNameEnds));
    }
    panel->SetClanName(name);
  }
  if (details.Has(key::kClanLogo)) {
    const JsonValue& logo = details.Get(key::kClanLogo);
    panel->SetClanLogo(logo.IsString() ? logo.AsString() : std::string());
  }
  panel->set_LocalNickname(ProfileWindow::GetNickname());
  panel->set_TotalWins(details.Has(key::kTotalWins) ? details.Get(key::kTotalWins).ToInt() : -1);
  if (!details.Has(key::kFriendCount)) {
    // -1 stands for a count the record does not have; a count that is there but unreadable is
    // logged and leaves the panel's value alone.
    panel->set_FriendCount(-1);
  } else if (const std::optional<int> count = TryParse<int>(details.Get(key::kFriendCount).ToText())) {
    panel->set_FriendCount(*count);
  } else {
    // Cut to 64 bytes so that an odd value cannot flood the log.
    Log::Warning("Profile dialog: a count that is no number: {}",
                 details.Get(key::kFriendCount).ToText().substr(0, 64));
  }
  return true;
}

// The kind must be the text "0"; an entry with the number 0 does not match.
bool UiLoader::IsMarkedEntry(const JsonValue& entry) {
  return entry.IsObject() && entry.Has(key::kKind) && entry.Get(key::kKind).IsString() &&
         entry.Get(key::kKind).AsString() == kMarkerValue;
}

// The first marked entry decides and the rest are ignored. With kinds "3" and "0", the second
// one's value "250" sets 250; a marked entry without a text value sets -1. With no marked entry
// the panel is not touched.
void UiLoader::FillArenaBest(const JsonValue& record) {
  if (!record.IsObject()) return;
  const JsonValue& details = record.Get(key::kProfile);
  if (!details.IsObject() || !details.Get(key::kBests).IsList()) return;
  for (const JsonValue& entry : details.Get(key::kBests).AsList()) {
    if (!IsMarkedEntry(entry)) continue;
    panel->set_ArenaBest(TextNumber(entry, key::kValue));
    return;
  }
}

// Returns false only for a cape that cannot be decoded. Items handled before it stay on the panel,
// while those after it are not reached.
bool UiLoader::FillWornItems(const JsonValue& record) {
  if (!record.IsObject()) return true;
  const JsonValue& details = record.Get(key::kProfile);
  if (!details.IsObject() || !details.Get(key::kWorn).IsList()) return true;
  for (const JsonValue& item : details.Get(key::kWorn).AsList()) {
    if (!item.IsObject()) continue;
    const std::string name = item.Get(key::kName).IsString() ? item.Get(key::kName).AsString() : std::string();
    const std::optional<int> number = TryParse<int>(item.Get(key::kKind).ToText());
    const WornPart part = static_cast<WornPart>(number.value_or(-1));
    // The -1 above only fills in for a kind that is no number; the check on number rejects it
    // whatever the enum holds. IsDefined drops parts this build does not know, which the switch
    // has no case for.
    if (!number || !IsDefined(part)) continue;
    switch (part) {
      case WornPart::Cape:
        // The tag in place of a cape's name means that the item carries its own picture.
        if (name == PlayerProfilePanel::kCustomCapeTag) {
          const JsonValue& texture = item.Get(key::kSkin);
          // Leaves only the switch: the cape stays as it was and the next item is still read.
          if (!texture.IsString() || texture.AsString().empty()) break;
          const std::optional<Bytes> cape = Base64::TryDecode(texture.AsString());
          if (!cape) {
            Log::Warning("Profile dialog: the player's cape is no Base64");
            return false;
          }
          panel->SetCustomCape(*cape);
        } else {
          panel->SetCape(name);
        }
        break;
      case WornPart::Hat:
        panel->SetHat(name);
        break;
      case WornPart::Boots:
        panel->SetBoots(name);
        break;
      case WornPart::Armour:
        panel->SetArmour(name);
        break;
      case WornPart::Mask:
        panel->SetMask(name);
        break;
    }
  }
  return true;
}

// The mark says where the player is, whoever may join his match: a record idle too long is an away player's. Join
// follows him only into a match he is playing now: in the menus or away, the button is dimmed and says so.
void UiLoader::FillOnlineState(const TextMap& record) {
  using State = PlayerProfilePanel::OnlineState;
  const std::optional<FriendGameStatus> status = FriendStatuses::ParseOnlineStatus(record);
  if (!status) {
    panel->set_OnlineState(State::Unknown);
    panel->set_Joinable(false);
    panel->set_NotJoinableText(Localizer::Get(kNoStatusTerm));
    return;
  }
  const std::optional<int> idle = TryParse<int>(TextOf(record, protocol::key::kIdleSeconds));
  const std::optional<int> code = TryParse<int>(status->get_Code());
  // An idle time that is absent or no number counts as away. One exactly at the threshold still
  // counts as present.
  const bool away = !idle || *idle > OnlineServices::OnlineThreshold;
  // A code that is no number leaves code empty, which never equals kInMenusCode, so such a player
  // is treated as being in a match unless he is away.
  const bool inMenus = code == FriendGameStatus::kInMenusCode;
  if (away) {
    panel->set_OnlineState(State::Offline);
  } else {
    panel->set_OnlineState(inMenus ? State::InMenus : State::InMatch);
  }
  panel->set_StatusText(status->ModeName());
  panel->set_MapName(status->MapName());
  panel->set_Joinable(!away && !inMenus && status->CanJoin());
  // Being away outranks being in the menus, in the same order as the mark above. The text is set
  // for a joinable match too, but OnJoinClicked shows it only when Joinable is false.
  panel->set_NotJoinableText(away      ? Localizer::Get(kAwayTerm)
                             : inMenus ? Localizer::Get(kInMenusTerm)
                                       : status->StateTextLong());
}

void UiLoader::UpdateTitle() {
  if (closed) return;
  const bool inClan = SocialQueries::IsClanMember(playerId);
  const char* term = kPlayerTerm;
  // A player who is both is titled by mode: ClanMemberTitle gives the clan member's title, the
  // other modes the friend's.
  if (inClan && isFriend) {
    term = mode == ProfileDialogMode::ClanMemberTitle ? kClanMemberTerm : kFriendTerm;
  } else if (isFriend) {
    term = kFriendTerm;
  } else if (inClan) {
    term = kClanMemberTerm;
  }
  panel->SetTitle(Localizer::Get(term));
}

void UiLoader::UpdateButtons() {
  if (closed) return;
  using Element = PlayerProfilePanel::Element;
  // For a friend opened from the friends list, o is true and s false, so FriendPage and
  // RemoveFriend show while AddFriend and RequestSent hide. For a stranger already asked, only r
  // is true of o, s, r and f: RequestSent takes AddFriend's place. With the list at its limit,
  // neither of those two shows.
  const bool o = isFriend;
  const bool s = OnlineServices::IsLocalPlayer(playerId);
  const bool r = SocialQueries::HasSentFriendRequestTo(playerId);
  const bool f = SocialPanels::IsListAtLimit();
  const bool l = SocialQueries::IsClanLeader();
  const bool c = SocialQueries::IsClanMember(playerId);
  const bool i = SocialQueries::IsClanInvited(playerId);
  const bool k = SocialQueries::IsClanFull();
  // What rules out an invitation whether or not one was sent. ClanInvite and InvitationSent both
  // need it false and differ only in i, so they never show together.
  const bool blocked = k || !l || c || s;
  panel->SetElementShown(Element::AddFriend, !(o || s || f || r));
  panel->SetElementShown(Element::RequestSent, r && !(o || s || f));
  panel->SetElementShown(Element::ClanInvite, !(blocked || i));
  panel->SetElementShown(Element::InvitationSent, i && !blocked);
  panel->SetElementShown(Element::FriendPage, o && mode == ProfileDialogMode::FriendsList && !s);
  panel->SetElementShown(Element::RemoveFriend, o && !s);
}

// ---- Actions

void UiLoader::OnJoinClicked() {
  ClickSound::Play();
  // Uses the answer of the last refresh, so the click agrees with what the panel shows.
  if (!panel->get_Joinable()) {
    PopupWindow::ShowMessage(panel->get_NotJoinableText());
    return;
  }
  FriendStatuses::JoinFriendGame(playerId);
}

void UiLoader::OnCopyIdClicked() {
  SocialDialogs::CopyTextToClipboard(playerId);
}

void UiLoader::OnFriendPageClicked() {
  // Copied before Hide, whose host or callback may show another player and so change both members.
  const std::string id = playerId;
  const ProfileDialogMode shownMode = mode;
  Hide();
  if (shownMode == ProfileDialogMode::FriendsList && FriendsScreen::Instance) FriendsScreen::Instance->OpenChatWith(id);
}

void UiLoader::OnAddFriendClicked() {
  // Stays off until ApplyActionResult turns it on again, so a second click cannot send the request
  // twice.
  panel->SetAddFriendEnabled(false);
  if (!ServerReachable()) {
    PopupWindow::ShowMessage(Localizer::Get(kServerDownTerm));
    panel->SetAddFriendEnabled(true);
    return;
  }
  JsonObject parameters;
  parameters["source"] = "profile";
  parameters["screen"] = mode == ProfileDialogMode::FriendsList ? "friends" : "card";
  // The lambda holds its own share of the alive flag, so the flag can be read even after the
  // dialog is gone. It must be checked before anything reached through this.
  OnlineFriends::PostFriendRequest(playerId, std::move(parameters),
                                   [this, alive = alive](bool delivered, bool already) {
                                     if (*alive) OnFriendRequestResult(delivered, already);
                                   });
}

void UiLoader::OnRemoveFriendClicked() {
  panel->SetRemoveFriendEnabled(false);
  if (!ServerReachable()) {
    // Goes through the result method as a failure, which turns the button back on and tells the
    // player.
    OnRemoveFriendResult(false);
    return;
  }
  OnlineFriends::RemoveFriend(playerId, [this, alive = alive](bool ok) {
    if (*alive) OnRemoveFriendResult(ok);
  });
}

void UiLoader::OnClanInviteClicked() {
  panel->SetClanInviteEnabled(false);
  if (!ServerReachable()) {
    OnClanInviteResult(false, false);
    return;
  }
  OnlineClan::SendClanInvite(playerId, [this, alive = alive](bool delivered, bool already) {
    if (*alive) OnClanInviteResult(delivered, already);
  });
}

// ---- Results

void UiLoader::OnFriendRequestResult(bool ok, bool already) {
  ApplyActionResult(ok, already, true);
}

// Only a removal that went through counts: a failed one is said to have failed, and nothing else changes.
void UiLoader::OnRemoveFriendResult(bool ok) {
  if (ok) {
    JsonObject parameters;
    parameters["screen"] = "profile";
    AnalyticsFacade::LogEvent(kRemovedFriendEvent, parameters);
  }
  ApplyActionResult(ok, false, false);
}

// Shared end of adding and removing a friend; addFriend only picks which button to turn on again.
void UiLoader::ApplyActionResult(bool ok, bool already, bool addFriend) {
  // An answer can come after Close, when panel is null.
  if (closed) return;
  if (addFriend) {
    panel->SetAddFriendEnabled(true);
  } else {
    panel->SetRemoveFriendEnabled(true);
  }
  PopupWindow::ShowResult(ok, already);
  if (!ok) return;
  changed = true;
  // Asked anew rather than set from addFriend, since a request that was delivered does not by
  // itself make the player a friend.
  isFriend = SocialQueries::IsFriend(playerId);
  UpdateTitle();
  UpdateButtons();
}

// Leaves changed and isFriend alone: an invitation does not alter friendship, so on its own it
// makes Hide report false.
void UiLoader::OnClanInviteResult(bool ok, bool already) {
  if (closed) return;
  panel->SetClanInviteEnabled(true);
  PopupWindow::ShowResult(ok, already);
  if (!ok) return;
  UpdateTitle();
  UpdateButtons();
}

}  // namespace quenzo
