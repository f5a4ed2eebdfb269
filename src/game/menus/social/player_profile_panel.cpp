/*
 * Builds the figure and wires the buttons once in Awake, then copies the stored values into the
 * widgets on each Update. The plain set_ accessors for names, numbers and online state only store,
 * so their values appear with the next Update, while the clan, button and clothing methods act
 * within the call. For another player the id has to be set first, then ResetView called, then the
 * rest filled in, because the reset reads the id and wipes nearly everything else. While the panel
 * is enabled, a coroutine raises RefreshTick at a fixed interval, and a press of the back key
 * waits in a flag that the next Update turns into CloseRequested.
 */
#include "game/menus/social/player_profile_panel.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/platform/platform_info.h"
#include "game/match/player/player_controller.h"
#include "game/menus/popups/popup_window.h"
#include "game/online/leaderboards/leaderboard_entry.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {

namespace {

constexpr int kWindowsStorePlatform = 19;
constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;
constexpr int kCapeWidth = 12;
constexpr int kCapeHeight = 16;

// Writes only when the text differs, because UpdateView comes here for each label on every frame.
// A label the layout leaves out is skipped.
void SetText(const Ref<UILabel>& label, const std::string& text) {
  if (label && label->text() != text) label->set_text(text);
}

}  // namespace

QUENZO_REGISTER(PlayerProfilePanel);

// Only previewAnchor is registered as Required, and Awake uses it without a check. A layout may
// leave out labels and buttons, so code that touches one has to test it for null first.
void PlayerProfilePanel::Describe(Schema<PlayerProfilePanel>& schema) {
  schema.Required("previewAnchor", &PlayerProfilePanel::previewAnchor)
      .Field("levelLabel", &PlayerProfilePanel::levelLabel)
      .Field("levelFormat", &PlayerProfilePanel::levelFormat)
      .Field("ratingLabel", &PlayerProfilePanel::ratingLabel)
      .Field("mapLabel", &PlayerProfilePanel::mapLabel)
      .Field("statusLabel", &PlayerProfilePanel::statusLabel)
      .Field("nameLabel", &PlayerProfilePanel::nameLabel)
      .Field("arenaBestLabel", &PlayerProfilePanel::arenaBestLabel)
      .Field("totalWinsLabel", &PlayerProfilePanel::totalWinsLabel)
      .Field("friendCountLabel", &PlayerProfilePanel::friendCountLabel)
      .Field("clanNameLabel", &PlayerProfilePanel::clanNameLabel)
      .Field("idLabel", &PlayerProfilePanel::idLabel)
      .Field("titleLabels", &PlayerProfilePanel::titleLabels)
      .Field("clanLogo", &PlayerProfilePanel::clanLogo)
      .Field("onlineMark", &PlayerProfilePanel::onlineMark)
      .Field("noRecordMark", &PlayerProfilePanel::noRecordMark)
      .Field("offlineMark", &PlayerProfilePanel::offlineMark)
      .Field("inMatchMark", &PlayerProfilePanel::inMatchMark)
      .Field("onlineBadge", &PlayerProfilePanel::onlineBadge)
      .Field("noRecordBadge", &PlayerProfilePanel::noRecordBadge)
      .Field("offlineBadge", &PlayerProfilePanel::offlineBadge)
      .Field("offlineObject", &PlayerProfilePanel::offlineObject)
      .Field("closeButton", &PlayerProfilePanel::closeButton)
      .Field("joinButton", &PlayerProfilePanel::joinButton)
      .Field("copyIdButton", &PlayerProfilePanel::copyIdButton)
      .Field("friendPageButton", &PlayerProfilePanel::friendPageButton)
      .Field("clanInviteButton", &PlayerProfilePanel::clanInviteButton)
      .Field("addFriendButton", &PlayerProfilePanel::addFriendButton)
      .Field("removeFriendButton", &PlayerProfilePanel::removeFriendButton)
      .Field("buttonTable", &PlayerProfilePanel::buttonTable)
      .Field("notJoinableOverlay", &PlayerProfilePanel::notJoinableOverlay)
      .Field("requestSentObject", &PlayerProfilePanel::requestSentObject)
      .Field("invitationSentObject", &PlayerProfilePanel::invitationSentObject);
}

void PlayerProfilePanel::Awake() {
  if (const Ref<GameObject> prefab = Resources::Load<GameObject>(kPreviewPrefab)) {
    const Ref<GameObject> figure = Instantiate(prefab, previewAnchor);
    preview = figure->GetComponent<CharacterPreview>();
    figure->transform()->set_localPosition(Vector3::zero);
    // The figure and its children take the anchor's layer in place of the one stored in their
    // prefab.
    PlayerController::SetLayerRecursively(figure, previewAnchor->gameObject()->layer());
    if (preview) preview->PlayIdle();
  }
  // Has to follow the creation of the figure: ResetView dresses it in the default skin only if
  // preview is already set.
  ResetView();

  const std::pair<Ref<UIButton>, Event<>*> buttons[] = {
      {closeButton, &CloseRequested},
      {joinButton, &JoinClicked},
      {copyIdButton, &CopyIdClicked},
      {friendPageButton, &FriendPageClicked},
      {clanInviteButton, &ClanInviteClicked},
      {addFriendButton, &AddFriendClicked},
      {removeFriendButton, &RemoveFriendClicked},
  };
  for (const auto& [button, event] : buttons) {
    // The lambda copies the pointer to the event, which is a member of the panel. A reference into
    // the local array would dangle once Awake returns.
    if (button) button->onClick.Add(this, [event] { event->Raise(); });
  }
  if (copyIdButton && PlatformInfo::get_Platform() == kWindowsStorePlatform)
    copyIdButton->gameObject()->SetActive(false);
}

// Everything that belongs to one player goes, so that the next one never shows the last one's values.
void PlayerProfilePanel::ResetView() {
  joinable = false;
  mapName.clear();
  rating = 0;
  playerName.clear();
  // playerId is read here and not cleared, so it must already be the new player's. With the old id
  // still in place, the friend state would be worked out for the wrong person.
  onlineState = SocialQueries::IsFriend(playerId) ? OnlineState::FriendWithoutRecord : OnlineState::Unknown;
  level = 0;
  arenaBest = 0;
  localNickname.clear();
  totalWins = 0;
  friendCount = 0;
  statusText.clear();
  notJoinableText.clear();
  SetClanName("");
  SetClanLogo("");
  if (preview) {
    LoadDefaultSkin();
    preview->ClearHat();
    preview->ClearCape();
    preview->ClearBoots();
    preview->ClearArmour();
    preview->ClearMask();
  }
  // Shows the reset state at once, without waiting for the next Update.
  ShowOnlineState(onlineState);
  SetAddFriendEnabled(true);
  SetClanInviteEnabled(true);
}

// Needs a non-null preview, which both callers check beforehand. If the skin resource doesn't
// load, the figure keeps what it wears.
void PlayerProfilePanel::LoadDefaultSkin() {
  const Ref<Texture2D> skin =
      Resources::Load<Texture2D>(ResourcePaths::get_StockSkinsFolder() + "/" + kDefaultSkinName);
  if (skin) preview->ApplySkinTexture(skin);
}

// Any negative value counts as unknown: -1 gives "-", while 0 gives "0".
std::string PlayerProfilePanel::NumberText(int value) {
  return value < 0 ? kNoNumberText : std::to_string(value);
}

void PlayerProfilePanel::UpdateView() {
  SetText(mapLabel, mapName);
  SetText(ratingLabel, NumberText(rating));
  SetText(nameLabel, playerName);
  ShowOnlineState(onlineState);
  // Only the overlay's alpha follows joinable, and the join button is not disabled here. A handler
  // of JoinClicked should therefore check joinable itself.
  if (notJoinableOverlay) notJoinableOverlay->set_alpha(joinable ? 0 : 1);
  if (levelLabel) {
    std::string text;
    // levelFormat comes from the layout's data. With "Lv {0}" and level 12 the label reads "Lv
    // 12"; a template that Format rejects falls back to "12". Uncaught, the error would leave
    // UpdateView on every frame before the labels below were written.
    try {
      text = Text::Format(levelFormat, level);
    } catch (const FormatError&) {
      text = std::to_string(level);
    }
    SetText(levelLabel, text);
  }
  SetText(arenaBestLabel, NumberText(arenaBest));
  SetText(totalWinsLabel, NumberText(totalWins));
  SetText(friendCountLabel, NumberText(friendCount));
  SetText(statusLabel, statusText);
  SetText(idLabel, playerId);
}

void PlayerProfilePanel::SetTitle(const std::string& title) {
  for (const Ref<UILabel>& label : titleLabels)
    SetText(label, title);
}

// Gives null for a button or object the layout lacks, which SetElementShown takes as nothing to
// do.
Ref<GameObject> PlayerProfilePanel::ObjectOf(Element element) const {
  const auto objectOf = [](const Ref<UIButton>& button) { return button ? button->gameObject() : nullptr; };
  switch (element) {
    case Element::FriendPage:
      return objectOf(friendPageButton);
    case Element::ClanInvite:
      return objectOf(clanInviteButton);
    case Element::AddFriend:
      return objectOf(addFriendButton);
    case Element::RequestSent:
      return requestSentObject;
    case Element::InvitationSent:
      return invitationSentObject;
    case Element::RemoveFriend:
      return objectOf(removeFriendButton);
  }
  return nullptr;
}

void PlayerProfilePanel::SetElementShown(Element element, bool shown) {
  const Ref<GameObject> object = ObjectOf(element);
  // Compares the object's own flag, not whether its parents are active, so the choice also holds
  // while the panel is hidden. Returning early keeps the table from being laid out again when
  // nothing changed.
  if (!object || object->activeSelf() == shown) return;
  object->SetActive(shown);
  if (buttonTable) buttonTable->Reposition();
}

void PlayerProfilePanel::SetAddFriendEnabled(bool enabled) {
  if (addFriendButton) addFriendButton->set_isEnabled(enabled);
}

void PlayerProfilePanel::SetClanInviteEnabled(bool enabled) {
  if (clanInviteButton) clanInviteButton->set_isEnabled(enabled);
}

void PlayerProfilePanel::SetRemoveFriendEnabled(bool enabled) {
  if (removeFriendButton) removeFriendButton->set_isEnabled(enabled);
}

// Draws the given state without storing it. UpdateView calls this with onlineState on every frame,
// so a lasting change has to go through set_OnlineState. Unknown matches none of the tests and
// hides all the marks and badges; InMatch has a mark but no badge.
void PlayerProfilePanel::ShowOnlineState(OnlineState state) {
  const bool withoutRecord = state == OnlineState::FriendWithoutRecord;
  const bool inMenus = state == OnlineState::InMenus;
  const bool offline = state == OnlineState::Offline;
  Show(noRecordMark, withoutRecord);
  Show(onlineMark, inMenus);
  Show(offlineMark, offline);
  Show(inMatchMark, state == OnlineState::InMatch);
  Show(noRecordBadge, withoutRecord);
  Show(onlineBadge, inMenus);
  Show(offlineBadge, offline);
  Show(offlineObject, offline);
}

void PlayerProfilePanel::SetClanName(const std::string& name) {
  if (!clanNameLabel) return;
  clanNameLabel->set_text(name);
  clanNameLabel->gameObject()->SetActive(!name.empty());
}

// The panel owns the texture on this widget and destroys it when the next logo arrives, so a
// shared texture must not be put there. The new logo is set before the old one is destroyed, so
// the widget never points at a dead texture. A null logo hides the widget.
void PlayerProfilePanel::SetClanLogo(const std::string& base64) {
  if (!clanLogo) return;
  const Ref<Texture> previous = clanLogo->mainTexture();
  const Ref<Texture2D> logo = LeaderboardEntry::DecodeLogo(base64);
  clanLogo->set_mainTexture(logo);
  if (previous && previous != logo) Destroy(previous);
  clanLogo->gameObject()->SetActive(static_cast<bool>(logo));
}

Ref<Texture2D> PlayerProfilePanel::MakeSkinTexture(ByteView bytes) {
  const Ref<Texture2D> texture = Create<Texture2D>(kSkinWidth, kSkinHeight);
  // Point filtering keeps the skin's few pixels sharp when it is enlarged.
  texture->filterMode = FilterMode::Point;
  if (!texture->LoadImage(bytes)) return nullptr;
  texture->Apply();
  return texture;
}

void PlayerProfilePanel::SetSkinFromBytes(ByteView bytes) {
  if (!preview) return;
  // Empty bytes and bytes that are no picture end the same way, in the default skin.
  const Ref<Texture2D> skin = bytes.empty() ? nullptr : MakeSkinTexture(bytes);
  if (skin) {
    preview->ApplySkinTexture(skin);
  } else {
    LoadDefaultSkin();
  }
}

void PlayerProfilePanel::SetCustomCape(ByteView bytes) {
  if (!preview) return;
  const Ref<Texture2D> cape = Create<Texture2D>(kCapeWidth, kCapeHeight, TextureFormat::ARGB32, false);
  cape->filterMode = FilterMode::Point;
  // Bytes that can't be decoded take off whatever cape the figure had, so a bad picture leaves it
  // bare.
  if (!cape->LoadImage(bytes)) return preview->ClearCape();
  cape->Apply();
  preview->SetCape(kCustomCapeTag, cape);
}

// An empty name changes nothing on the figure, so an earlier cape goes only through ResetView or
// SetCustomCape. SetHat and SetMask treat an empty name the same way.
void PlayerProfilePanel::SetCape(const std::string& name) {
  if (!preview) return;
  if (name.empty()) return Log::Debug("The profile's player wears no cape");
  preview->SetCape(name);
}

// Unlike a cape, hat or mask, an empty name is passed on to the preview here, as it is in
// SetBoots.
void PlayerProfilePanel::SetArmour(const std::string& name) {
  if (preview) preview->SetArmour(name);
}

void PlayerProfilePanel::SetHat(const std::string& name) {
  if (!preview) return;
  if (name.empty()) return Log::Debug("The profile's player wears no hat");
  preview->SetHat(name);
}

void PlayerProfilePanel::SetBoots(const std::string& name) {
  if (preview) preview->SetBoots(name);
}

void PlayerProfilePanel::SetMask(const std::string& name) {
  if (!preview) return;
  if (name.empty()) return Log::Debug("The profile's player wears no mask");
  preview->SetMask(name);
}

void PlayerProfilePanel::OnEnable() {
  StartCoroutine(&PlayerProfilePanel::RefreshLoop);
  // Drops any registration still held before a new one is made, so the panel has at most one place
  // in the stack.
  backHandle.Dispose();
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    backHandle = stack->Register(this, &PlayerProfilePanel::OnBackKey, "player profile");
}

void PlayerProfilePanel::OnDisable() {
  StopCoroutine(&PlayerProfilePanel::RefreshLoop);
  backHandle.Dispose();
}

void PlayerProfilePanel::OnBackKey() {
  // While a popup is visible the press is ignored here, so the profile stays open beneath it.
  if (!PopupWindow::IsVisible()) closePending = true;
}

// Raises the first tick before any wait, so listeners hear at about 0, 5 and 10 seconds after
// enabling. The loop has no end of its own; OnDisable stops it.
Routine PlayerProfilePanel::RefreshLoop() {
  while (true) {
    RefreshTick.Raise();
    co_await WaitForSeconds(kRefreshSeconds);
  }
}

void PlayerProfilePanel::Update() {
  if (closePending) {
    // Cleared before the event is raised, so one press closes once. The return matters because a
    // handler may hide or destroy the panel, and nothing of it is touched afterwards.
    closePending = false;
    CloseRequested.Raise();
    return;
  }
  UpdateView();
}

}  // namespace quenzo
