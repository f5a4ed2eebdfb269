/*
 * Fills and runs a player's card in the social lists, along with the small buttons on it. Three
 * flags (`isSocialListCard`, `isOwnClanCard`, `isClanInviteCard`) decide which source is read and
 * which buttons show. Update polls the online services: some buttons are settled on each frame,
 * the texts, textures and online marks about once a second. The action button finds its card on
 * the parent object, then either marks the card pending or adds to the services' pending ids,
 * which Update reads. FillCard does nothing until `playerId` is set.
 */
#include "game/menus/social/player_card.h"

#include "engine/base/bytes.h"
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/util/game_util.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/friends/friends_window.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

namespace key = protocol::key;

constexpr char kLevelPrefix[] = "Lv. ";
// In the records this text means that there is no clan name or no logo, just as an empty one does.
constexpr char kNoValue[] = "-";
constexpr char kLeaderSprite[] = "button_gold";
constexpr char kMemberSprite[] = "button_blue";
constexpr char kClipFormat[] = "{0}...{1}";

// The result points into the services' own member list, so use it at once and don't keep it: a
// change to that list can leave it dangling. Null means no services or no such member.
const TextMap* MemberRecord(const std::string& id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) return nullptr;
  for (const TextMap& member : online->clanMembers) {
    if (TextOf(member, key::kId) == id) return &member;
  }
  return nullptr;
}

// The texts of a player's profile in the cache; none without one.
std::optional<TextMap> ProfileTexts(const std::string& id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // The cache is asked with `contains` before `at`, so an unknown player gives no texts. A cached
  // entry whose profile is not an object counts as unknown too.
  if (!online || !online->profileCache.contains(id)) return std::nullopt;
  const JsonValue& profile = online->profileCache.at(id).Get(key::kProfile);
  if (!profile.IsObject()) return std::nullopt;
  return TextMembers(profile);
}

// The previous texture is read before the new one is set and destroyed after it. The cards make
// their pictures anew on each refresh, so without this the replaced ones would pile up.
void ReplaceTexture(const Ref<UITexture>& widget, const Ref<Texture2D>& texture) {
  const Ref<Texture> previous = widget->mainTexture();
  widget->set_mainTexture(texture);
  if (previous && previous != Ref<Texture>(texture)) Destroy(previous);
}

}  // namespace

QUENZO_REGISTER(PlayerCard);
QUENZO_REGISTER(PlayerCardClickRelay);
QUENZO_REGISTER(PlayerCardActionButton);
QUENZO_REGISTER(IdRequestButton);
QUENZO_REGISTER(ModeHiddenObject);

void PlayerCard::Describe(Schema<PlayerCard>& schema) {
  schema.Required("nameLabel", &PlayerCard::nameLabel)
      .Required("avatarTexture", &PlayerCard::avatarTexture)
      .Required("levelLabel", &PlayerCard::levelLabel)
      .Field("isSocialListCard", &PlayerCard::isSocialListCard)
      .Field("isOwnClanCard", &PlayerCard::isOwnClanCard)
      .Field("isClanInviteCard", &PlayerCard::isClanInviteCard)
      .Field("leaderButton", &PlayerCard::leaderButton)
      .Field("joinButton", &PlayerCard::joinButton)
      .Field("secondaryButton", &PlayerCard::secondaryButton)
      .Field("actionButton", &PlayerCard::actionButton)
      .Field("invitedMarker", &PlayerCard::invitedMarker)
      .Field("leaderMark", &PlayerCard::leaderMark)
      .Field("dimmed", &PlayerCard::dimmed)
      .Required("clanLogoTexture", &PlayerCard::clanLogoTexture)
      .Required("clanNameLabel", &PlayerCard::clanNameLabel)
      .Field("socialListHidden", &PlayerCard::socialListHidden)
      .Field("offlineMark", &PlayerCard::offlineMark)
      .Field("onlineMark", &PlayerCard::onlineMark)
      .Field("inGameMark", &PlayerCard::inGameMark)
      .Method("OpenProfile", &PlayerCard::OpenProfile)
      .Method("OpenProfileFromClanScreen", &PlayerCard::OpenProfileFromClanScreen);
}

void IdRequestButton::Describe(Schema<IdRequestButton>& schema) {
  schema.Field("id", &IdRequestButton::id);
}

// ---- Life

void PlayerCard::Start() {
  const bool socialList = isSocialListCard;
  // A plain friend's card, with none of the three flags, also refills when the friends window
  // announces a rebuild; the other kinds rely on Update.
  if (!socialList && !isOwnClanCard && !isClanInviteCard)
    FriendsWindow::ListRebuilding.Add(this, &PlayerCard::FillCard);
  if (dimmed) avatarTexture->set_alpha(0.4f);
  if (joinButton) {
    // `activeSelf` is part of the test so that a button switched off beforehand stays off: Start
    // can hide it but never bring it out.
    Show(joinButton, joinButton->activeSelf() && (!socialList || isOwnClanCard) && !isClanInviteCard);
  }
  if (secondaryButton) Show(secondaryButton, secondaryButton->activeSelf() && !socialList && !isClanInviteCard);
  // Joining stays off until RefreshOnlineState has found a game that can be joined.
  SetJoinEnabled(false);
  Show(socialListHidden, !socialList);
  Show(actionButton, socialList || isClanInviteCard);
  if (isClanInviteCard && actionButton) {
    if (const Ref<UIButton> button = actionButton->GetComponent<UIButton>()) {
      // The invite button stays visible in a full clan but can't be pressed; Update repeats the
      // test as members come and go.
      button->set_isEnabled(!SocialQueries::IsClanCapacityReached());
    }
  }
  Show(invitedMarker, isClanInviteCard);
  if (leaderButton) {
    if (const Ref<UIButton> button = leaderButton->GetComponent<UIButton>()) button->set_enabled(!socialList);
  }
  FillCard();
}

void PlayerCard::OnDestroy() {
  // Runs for all kinds of card, though Start adds the listener for plain friend cards alone.
  // Without it the event would keep a handler for a destroyed card.
  FriendsWindow::ListRebuilding.Remove(this, &PlayerCard::FillCard);
}

// Order matters here: the blocks for invite and clan cards run first, then the end of the pending
// time, then the refresh once a second, and last the action button of a social list card, which
// depends on `pending` as settled above.
void PlayerCard::Update() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const float now = Time::realtimeSinceStartup();
  if (isClanInviteCard && online) {
    // Any of the three id lists hides the button: already invited, invitation on its way, or asked
    // through the other list of invited ids.
    const bool asked = HasId(online->clanInvitedIds, playerId) || HasId(online->pendingClanInviteIds, playerId) ||
                       HasId(online->invitedIds, playerId);
    // A friend who has joined while the list was open is invited no more.
    Show(actionButton, !asked && !SocialQueries::IsClanMember(playerId));
    if (actionButton) {
      if (const Ref<UIButton> button = actionButton->GetComponent<UIButton>()) {
        const bool room = !SocialQueries::IsClanCapacityReached();
        button->set_isEnabled(room);
      }
    }
    // The marker shows for an invitation the services hold as made, and goes as soon as its
    // cancellation is pending.
    Show(invitedMarker, HasId(online->clanInvitedIds, playerId) &&
                            !HasId(online->pendingInvitationCancelIds, playerId) &&
                            !HasId(online->invitedIds, playerId));
  }
  if (isOwnClanCard && online) {
    const bool found = MemberRecord(playerId) != nullptr;
    // The button is for the clan's leader alone, on members still in the list who have no request
    // pending.
    Show(secondaryButton,
         found && !HasId(online->pendingMemberRequestIds, playerId) && online->AccountId == online->clanLeaderId);
  }
  // `pendingSince` is infinity while nothing waits, which keeps this false. After an action at 100
  // it turns true just past 125, and infinity is put back so that it runs once.
  if (now - pendingSince > kPendingSeconds) {
    pendingSince = std::numeric_limits<float>::infinity();
    // A dimmed card keeps `pending` set, and with it RefreshOnlineState keeps the join button
    // disabled.
    if (!dimmed) {
      pending = false;
      RefreshOnlineState();
    }
    Show(secondaryButton, !isSocialListCard && !isClanInviteCard);
  }
  if (now - lastRefresh > 1) {
    lastRefresh = now;
    RefreshOnlineState();
    FillCard();
  }
  // Without the test of `pending` this line would bring back, on the next frame, the button that
  // MarkActionPending has just hidden.
  if (isSocialListCard && !pending) Show(actionButton, !SocialQueries::IsFriend(playerId));
}

// ---- Actions

void PlayerCard::MarkActionPending() {
  // Set before RefreshOnlineState below, which reads it and so disables joining at once instead of
  // at the next refresh.
  pending = true;
  Show(secondaryButton, false);
  if (isSocialListCard) Show(actionButton, false);
  pendingSince = Time::realtimeSinceStartup();
  RefreshOnlineState();
}

void PlayerCard::OpenProfile() {
  SocialDialogs::ShowProfileDialog(playerId, ProfileDialogMode::PlayerCard, [](bool) {});
}

Ref<ClansController> PlayerCard::FindClanScreen() {
  // The screen is looked up again as long as none is held, so a card made before the clan screen
  // still finds it later.
  if (!clanScreen) clanScreen = ClansController::Instance;
  return clanScreen;
}

void PlayerCard::OpenProfileFromClanScreen() {
  const Ref<ClansController> screen = FindClanScreen();
  if (!screen) return;
  // The overlay is saved before the dialog opens, because afterwards it reads as the profile one.
  // The callback puts it back and restarts the member refresh, if the screen is still there.
  const ClansOverlay saved = screen->get_Overlay();
  SocialDialogs::ShowProfileDialog(playerId, ProfileDialogMode::PlayerCard, [screen, saved](bool) {
    if (!screen) return;
    screen->set_Overlay(saved);
    screen->RestartMemberRefresh();
  });
  // The overlay changes only if the dialog really opened; otherwise the screen keeps the one it
  // had.
  if (SocialDialogs::IsProfileDialogOpen()) screen->set_Overlay(ClansOverlay::Profile);
}

bool PlayerCard::HasClanLeader() const {
  // Goes by the cached profile, so a player whose profile is not in the cache counts as having no
  // clan leader.
  const std::optional<TextMap> texts = ProfileTexts(playerId);
  return texts && !TextOf(*texts, key::kLeader).empty();
}

// ---- The online state

void PlayerCard::SetJoinEnabled(bool enabled) {
  if (!joinButton) return;
  if (const Ref<UIButton> button = joinButton->GetComponent<UIButton>()) button->set_isEnabled(enabled);
}

// Shows exactly one of three marks and settles the join button: offline when there is no status or
// the friend is not available, online in the menus, in game otherwise. A status whose code or idle
// time is no number leaves the card as it was.
void PlayerCard::RefreshOnlineState() {
  if (isSocialListCard) return;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const auto showMarks = [&](bool offline, bool onlineNow, bool inGame) {
    Show(offlineMark, offline);
    Show(onlineMark, onlineNow);
    Show(inGameMark, inGame);
  };
  if (!online || !online->friendStatuses.contains(playerId)) {
    showMarks(true, false, false);
    return SetJoinEnabled(false);
  }
  const TextMap& status = online->friendStatuses.at(playerId);
  const std::optional<int> code = TryParse<int>(TextOf(status, key::kStatus));
  if (!code) return;
  const std::optional<int> roomKind = FriendGameStatus::RoomKindOfCode(*code);
  const int tier = FriendGameStatus::TierOfCode(*code);
  const std::optional<int> age = TryParse<int>(TextOf(status, key::kIdleSeconds));
  if (!age) return;
  // Available means seen within the threshold and in a game the player could share. The locked
  // room kind passes at any tier; no room kind or the default one passes only if the friend's tier
  // equals the player's own. A friend seen a moment ago in another tier therefore shows as
  // offline.
  const bool available = *age <= OnlineServices::OnlineThreshold &&
                         (roomKind == ConnectScreenController::kLockedRoomKind ||
                          ((!roomKind || roomKind == ConnectScreenController::defaultRoomKind) &&
                           tier == ExperienceController::GetTierFromStoredLevel()));
  if (!available) {
    showMarks(true, false, false);
    return SetJoinEnabled(false);
  }
  if (*code == FriendGameStatus::kInMenusCode) {
    showMarks(false, true, false);
    return SetJoinEnabled(false);
  }
  showMarks(false, false, true);
  // Joining needs the same version tag on both sides and no action pending on this card.
  SetJoinEnabled(!pending && TextOf(status, key::kAppVersion) == VersionTag::get_VersionTag());
  const std::string mapId = TextOf(status, key::kMap);
  // With no map named, or one that is no number, the decision above stands. A numbered map that
  // the catalogue lacks, or a missing catalogue, turns joining off again.
  if (mapId.empty()) return;
  const std::optional<int> map = TryParse<int>(mapId);
  if (!map) return;
  if (!MapCatalogue::Instance || !MapCatalogue::Instance->FindById(*map)) SetJoinEnabled(false);
}

// ---- Filling

void PlayerCard::FillCard() {
  // Social list cards are left alone here; their name, level and picture have to be set from
  // outside.
  if (isSocialListCard || playerId.empty()) return;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (isOwnClanCard) {
    const TextMap* member = MemberRecord(playerId);
    // While the player is not among the members, the card keeps what it last showed.
    if (!member) return;
    if (member->contains(key::kNickname)) nameLabel->set_text(TextOf(*member, key::kNickname));
    if (member->contains(key::kLevel)) levelLabel->set_text(kLevelPrefix + TextOf(*member, key::kLevel));
    if (member->contains(key::kSkin)) ShowSkinAvatar(TextOf(*member, key::kSkin));
    // A copy, so that the clan fields written below don't reach the cache. Without a profile it
    // starts empty, and the clan's own name and leader can still fill it.
    TextMap record = ProfileTexts(playerId).value_or(TextMap{});
    // A member's clan is the player's own, as its data has it: a profile kept from before he joined knows neither
    // its name nor its leader.
    if (online) {
      if (!online->clanName.empty()) record[key::kClanName] = online->clanName;
      if (!online->clanLeaderId.empty()) record[key::kLeader] = online->clanLeaderId;
    }
    return Fill(record);
  }
  const std::optional<TextMap> texts = ProfileTexts(playerId);
  if (!texts) return;
  nameLabel->set_text(TextOf(*texts, key::kNickname));
  levelLabel->set_text(kLevelPrefix + TextOf(*texts, key::kLevel));
  ShowSkinAvatar(TextOf(*texts, key::kSkin));
  Fill(*texts);
}

std::vector<Color> PlayerCard::ReadRect(const Texture2D& texture, Rect rect) {
  return texture.GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                           static_cast<int>(rect.height));
}

Ref<Texture2D> PlayerCard::CropTexture(const Texture2D& texture, Rect rect) {
  const Ref<Texture2D> cropped = Create<Texture2D>(static_cast<int>(rect.width), static_cast<int>(rect.height));
  cropped->SetPixels(ReadRect(texture, rect));
  cropped->filterMode = FilterMode::Point;
  // Apply comes last, once the pixels and the filter are set. Point filtering keeps the pixels of
  // a small skin sharp when it is drawn larger.
  cropped->Apply();
  return cropped;
}

void PlayerCard::ShowSkinAvatar(const std::string& skinText) {
  // The skin is cut into a head with chest and arms; an unreadable skin gives the default one's.
  ReplaceTexture(avatarTexture, GameUtil::MakeIconTexture(skinText, SkinIcon::Bust));
}

// Counts decoded characters, not bytes, so no letter is cut in half. With limit 12 and 5 kept,
// "ABCDEFGHIJKLM" (13) becomes "ABCDE...IJKLM", while a name of 12 stays whole. `kept` must not
// exceed `limit`, or the subtraction below could wrap around.
std::string PlayerCard::ClipName(const std::string& name, size_t limit, size_t kept) {
  const std::u32string characters = Utf::Decode(name);
  if (characters.size() <= limit) return name;
  return Text::Format(kClipFormat, Utf::Encode(characters.substr(0, kept)),
                      Utf::Encode(characters.substr(characters.size() - kept)));
}

void PlayerCard::Fill(const TextMap& record) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const std::string recordLogo = TextOf(record, key::kClanLogo);
  const bool recordHasLogo = !recordLogo.empty() && recordLogo != kNoValue;
  std::string logo;
  if (isOwnClanCard) {
    // The player's own clan logo comes first, then the record's. With neither, the picture on an
    // own clan card stays as it is, while on other cards it is hidden.
    logo = online && !online->clanLogo.empty() ? online->clanLogo : recordHasLogo ? recordLogo : "";
    if (!logo.empty()) {
      clanLogoTexture->gameObject()->SetActive(true);
      ReplaceTexture(clanLogoTexture, DecodeClanLogo(logo));
    }
  } else if (recordHasLogo) {
    clanLogoTexture->gameObject()->SetActive(true);
    ReplaceTexture(clanLogoTexture, DecodeClanLogo(recordLogo));
  } else {
    clanLogoTexture->gameObject()->SetActive(false);
  }
  const std::string clanName = TextOf(record, key::kClanName);
  const bool named = !clanName.empty() && clanName != kNoValue;
  clanNameLabel->gameObject()->SetActive(named);
  if (named) clanNameLabel->set_text(ClipName(clanName, 12, 5));
  // A record with no leader field leaves the mark and the button's sprite untouched, so missing
  // data is not shown as "not the leader".
  if (record.contains(key::kLeader) && !playerId.empty()) {
    const bool leads = TextOf(record, key::kLeader) == playerId;
    Show(leaderMark, leads);
    if (leaderButton) {
      if (const Ref<UIButton> button = leaderButton->GetComponent<UIButton>()) {
        button->set_normalSprite(leads ? kLeaderSprite : kMemberSprite);
      }
    }
  }
}

// ---- The small buttons

void PlayerCardClickRelay::OnClick() {
  ClickSound::Play();
  if (ProfileCardClicked.IsEmpty()) return;
  const Ref<Transform> parent = transform()->parent();
  // The card is looked for on the direct parent alone, so a button nested deeper finds none and
  // reports nothing.
  const Ref<PlayerCard> card = parent ? parent->GetComponent<PlayerCard>() : nullptr;
  if (card) ProfileCardClicked.Raise(card->playerId);
}

void PlayerCardActionButton::OnClick() {
  const Ref<Transform> parent = transform()->parent();
  const Ref<PlayerCard> card = parent ? parent->GetComponent<PlayerCard>() : nullptr;
  ClickSound::Play();
  if (!card) return;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!card->playerId.empty() && online) {
    if (card->isClanInviteCard) {
      // The id goes in before the request is sent, so the next Update hides the button and a
      // second tap can't send another invitation.
      AddId(online->pendingClanInviteIds, card->playerId);
      // Copied because the reply may come when the card is gone; the callback touches the services
      // and never the card.
      const std::string id = card->playerId;
      OnlineClan::SendClanInvite(id, [id](bool delivered, bool) {
        // An invitation that was not delivered leaves the pending list, so Update can show the
        // button again.
        if (!delivered && OnlineServices::Instance) RemoveId(OnlineServices::Instance->pendingClanInviteIds, id);
      });
    } else {
      OnlineFriends::Instance->SendFriendRequest(card->playerId,
                                                 {{"source", "player card"}, {"screen", "social list"}});
    }
  }
  // Invite cards are hidden by their pending id instead. Other cards use the timer, which needs no
  // answer from the server.
  if (!card->isClanInviteCard) card->MarkActionPending();
}

void IdRequestButton::OnPress(bool pressed) {
  // Acts on release, not on press.
  if (pressed) return;
  const std::string text = std::to_string(id);
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    OnlineFriends::Instance->SendFriendRequest(text, {{"source", "id button"}});
    // Noted without waiting for the reply, so the lists treat this player as asked from now on.
    AddId(online->invitedIds, text);
  }
  gameObject()->SetActive(false);
}

void ModeHiddenObject::Start() {
  if (ModeFlags::Current().isTeamFight || ModeFlags::Current().isCoop) gameObject()->SetActive(false);
}

}  // namespace quenzo
