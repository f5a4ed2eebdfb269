// The clans screen itself: its life, what it shows each frame, the way back, leaving and renaming, and the notices.
#include "game/online/clans/clans_controller.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/platform_info.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/clans/clan_card_lists.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

constexpr char kMembersTerm[] = "clans.members";
// The story that the share offer of a new clan posts.
constexpr char kShareStoryAction[] = "found";
constexpr char kShareStoryObject[] = "clan";
constexpr char kShareStoryKey[] = "clan";
constexpr int kSharePostKind = 0;
constexpr char kMembersFormat[] = "{0}: {1}";

// A missing object, or one without a UIButton, is passed over, so callers need no checks of their
// own.
void SetButtonEnabled(const Ref<GameObject>& object, bool enabled) {
  if (!object) return;
  if (const Ref<UIButton> button = object->GetComponent<UIButton>()) button->set_isEnabled(enabled);
}

// Tests the whole hierarchy: an object that is active under a hidden parent does not show.
bool Shows(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

QUENZO_REGISTER(ClansController);

void ClansController::Describe(Schema<ClansController>& schema) {
  schema.Required("cards", &ClansController::cards)
      .Field("shareOfferPopup", &ClansController::shareOfferPopup)
      .Required("createForm", &ClansController::createForm)
      .Required("processingBox", &ClansController::processingBox)
      .Required("createButton", &ClansController::createButton)
      .Required("formLogoButton", &ClansController::formLogoButton)
      .Required("inviteButton", &ClansController::inviteButton)
      .Required("previousLogoButton", &ClansController::previousLogoButton)
      .Required("nextLogoButton", &ClansController::nextLogoButton)
      .Required("nameInput", &ClansController::nameInput)
      .Required("clanPanel", &ClansController::clanPanel)
      .Required("renameButton", &ClansController::renameButton)
      .Required("memberOnlyButton", &ClansController::memberOnlyButton)
      .Required("leaderLogoButton", &ClansController::leaderLogoButton)
      .Required("fewMembersHint", &ClansController::fewMembersHint)
      .Required("leaveDialog", &ClansController::leaveDialog)
      .Required("leaderButton", &ClansController::leaderButton)
      .Required("offlineNotice", &ClansController::offlineNotice)
      .Required("invitePanel", &ClansController::invitePanel)
      .Required("rejectedNotice", &ClansController::rejectedNotice)
      .Required("errorNotice", &ClansController::errorNotice)
      .Required("screenContent", &ClansController::screenContent)
      .Required("formLogo", &ClansController::formLogo)
      .Required("clanLogo", &ClansController::clanLogo)
      .Required("clanNameLabel", &ClansController::clanNameLabel)
      .Required("memberCountLabel", &ClansController::memberCountLabel)
      .Required("formNameLabel", &ClansController::formNameLabel)
      .Required("leaderLogoMark", &ClansController::leaderLogoMark)
      .Required("clanFullNotice", &ClansController::clanFullNotice)
      .Required("hintLabel", &ClansController::hintLabel)
      .Required("confirmPanel", &ClansController::confirmPanel)
      .Required("dialogLeaveButton", &ClansController::dialogLeaveButton)
      .Required("dialogBackButton", &ClansController::dialogBackButton)
      .Required("confirmButton", &ClansController::confirmButton)
      .Field("shareCloseButton", &ClansController::shareCloseButton)
      .Field("shareButton", &ClansController::shareButton)
      .Field("retryButton", &ClansController::retryButton)
      .Field("invitationsButton", &ClansController::invitationsButton)
      .Field("cancelConfirmButton", &ClansController::cancelConfirmButton)
      .Field("invitationsPrefab", &ClansController::invitationsPrefab)
      .Required("renameInput", &ClansController::renameInput)
      .Field("badges", &ClansController::badges)
      .Field("backCooldown", &ClansController::backCooldown)
      .Method("RequestBack", &ClansController::RequestBack);
}

// Defined here, where ui_loader.h is included, because destroying the owned socialLoader needs the
// full UiLoader type.
ClansController::~ClansController() = default;

// A button that is missing or has no ButtonHandler is left unbound without an error, which lets
// the optional buttons of the screen be absent.
void ClansController::BindButton(const Ref<GameObject>& button, void (ClansController::*handler)()) {
  if (!button) return;
  if (const Ref<ButtonHandler> clicks = button->GetComponent<ButtonHandler>()) clicks->Clicked.Add(this, handler);
}

void ClansController::Start() {
  Instance = Ref<ClansController>(this);
  ++timesOpened;
  nameInput->set_value(Localizer::get_TermNamePlaceholder());
  nameInput->onSelect.Add(this, &ClansController::OnNameInputSelected);
  nameInput->onDeselect.Add(this, &ClansController::OnNameInputDeselected);
  socialLoader = std::make_unique<UiLoader>(this, true);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // True only when online is set, so the tests of inClan below also guard the uses of online
  // beside them.
  inClan = online && !online->get_ClanId().empty();
  if (online) online->ClanNameChanged.Add(this, &ClansController::OnClanNameChanged);
  if (inClan && !online->clanName.empty()) {
    clanNameLabel->set_text(online->clanName);
    renameInput->set_value(clanNameLabel->text());
  }
  // This flag is static and survives the screen, so a new screen has to reset it.
  ClanCardLists::invitePanelOpen = false;
  leaveDialogOpen = false;
  cards->ResetSortClock();
  if (online) FriendStatuses::Instance->StartClanMemberStatusLoop();
  // One of the three shows: the notice when offline, else the form without a clan or the panel
  // with one.
  offlineNotice->SetActive(!OnlineServices::onlineEnabled);
  createForm->SetActive(OnlineServices::onlineEnabled && !inClan);
  clanPanel->SetActive(OnlineServices::onlineEnabled && inClan);
  // The presets come first: both calls write SkinsStore::logoTexture, and in a clan its own logo
  // must be the one left there.
  LoadPresetLogos();
  if (inClan && !online->clanLogo.empty()) ShowClanLogo(online->clanLogo);

  BindButton(createButton, &ClansController::CreateClan);
  BindButton(formLogoButton, &ClansController::EditLogo);
  BindButton(leaderLogoButton, &ClansController::EditLogo);
  BindButton(previousLogoButton, &ClansController::SelectPreviousLogo);
  BindButton(nextLogoButton, &ClansController::SelectNextLogo);
  BindButton(leaderButton, &ClansController::OpenConfirmPanel);
  BindButton(invitationsButton, &ClansController::OpenInvitations);
  BindButton(cancelConfirmButton, &ClansController::RequestBack);
  BindButton(memberOnlyButton, &ClansController::OpenLeaveDialog);
  BindButton(dialogLeaveButton, &ClansController::DropClan);
  BindButton(confirmButton, &ClansController::ConfirmLeave);
  BindButton(renameButton, &ClansController::RenameClan);
  BindButton(dialogBackButton, &ClansController::RequestBack);
  BindButton(shareCloseButton, &ClansController::CloseShareOffer);
  BindButton(shareButton, &ClansController::ShareClan);
  BindButton(retryButton, &ClansController::ReloadScreen);
  // This click goes to the card lists instead of this object, so BindButton, which takes only
  // handlers of ClansController, does not fit.
  if (const Ref<ButtonHandler> clicks = inviteButton ? inviteButton->GetComponent<ButtonHandler>() : nullptr) {
    clicks->Clicked.Add(cards.Get(), &ClanCardLists::OpenInvitePanel);
  }
}

// The member list is refreshed at once as well as on later updates, because changes made while the
// screen was disabled were not heard.
void ClansController::OnEnable() {
  OnlineServices::ClanDataUpdated.Add(this, &ClansController::RestartMemberRefresh);
  StartCoroutine(cards->RefreshMembersRoutine());
  // The old registration is dropped before the new one is made, so that one back press does not
  // reach the screen twice.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &ClansController::RequestBack, SceneNames::kClans);
}

void ClansController::OnDisable() {
  OnlineServices::ClanDataUpdated.Remove(this, &ClansController::RestartMemberRefresh);
  backHandle.Dispose();
}

// Takes back what Start and the shop detour attached to objects that outlive the screen. Event
// handlers left behind would call into a destroyed one.
void ClansController::OnDestroy() {
  // After a reload the next screen may already have set Instance; it is then left alone.
  if (Instance.Get() == this) Instance = nullptr;
  ClearShopRetry();
  if (socialLoader) socialLoader->Close();
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    FriendStatuses::Instance->StopClanMemberStatusLoop();
    online->ClanNameChanged.Remove(this, &ClansController::OnClanNameChanged);
  }
  ClanCardLists::invitePanelOpen = false;
  profileShown = false;
  nameInput->onSelect.Remove(this, &ClansController::OnNameInputSelected);
  nameInput->onDeselect.Remove(this, &ClansController::OnNameInputDeselected);
  SocialDialogs::CloseOpenDialog();
}

// The whole content goes while a profile is up, and profileShown keeps UpdateVisibility from
// showing the clan panel meanwhile.
void ClansController::SetProfileShown(bool shown) {
  screenContent->SetActive(!shown);
  profileShown = shown;
}

void ClansController::RestartMemberRefresh() {
  StartCoroutine(cards->RefreshMembersRoutine());
}

void ClansController::OnClanNameChanged(std::string name) {
  // A name that arrives while the leader is typing in the rename field is not shown, so it does
  // not disturb the edit.
  if (clanNameLabel->text() == name || renameInput->isSelected()) return;
  clanNameLabel->set_text(name);
}

void ClansController::CloseShareOffer() {
  Show(shareOfferPopup, false);
}

void ClansController::ShareClan() {
  FacebookManager::PostStory(kShareStoryAction, kShareStoryObject, kSharePostKind,
                             {{kShareStoryKey, kShareStoryAction}});
  CloseShareOffer();
}

// ---- Each frame

void ClansController::UpdateVisibility() {
  // Derives what shows from the current state each frame, so a panel switched on elsewhere lasts
  // only if the flags here agree with it.
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const bool isOnline = OnlineServices::onlineEnabled;
  const std::string own = online ? online->AccountId : "";
  const std::string leaderId = online ? online->clanLeaderId : "";
  // Until both ids are known, leader and member are both false and neither kind of button shows.
  // After that exactly one of them is true.
  const bool leader = !own.empty() && !leaderId.empty() && own == leaderId;
  const bool member = !own.empty() && !leaderId.empty() && own != leaderId;

  Show(offlineNotice, !isOnline);
  // The back request is carried out before the rules below, so they already work from the state
  // that it leaves.
  if (backPending) {
    HandleBack();
    backPending = false;
  }
  Show(leaderLogoButton, leader && !busy && OnlineClan::get_ClanDataLoaded());
  // The button around the clan's logo follows the leader's logo button, so the picture itself can
  // be pressed only when editing is allowed.
  if (const Ref<Transform> logoParent = clanLogo->transform()->parent()) {
    if (const Ref<UIButton> button = logoParent->GetComponent<UIButton>()) {
      button->set_isEnabled(leaderLogoButton->activeInHierarchy());
    }
  }
  Show(leaderLogoMark, leaderLogoButton->activeInHierarchy());
  Show(memberOnlyButton, member);
  Show(leaderButton, leader);
  Show(renameInput->gameObject(), leader && !busy);
  Show(renameButton, leader && !busy);
  // Read anew each frame, so joining or leaving a clan anywhere in the program switches the screen
  // without a reload.
  inClan = online && !online->get_ClanId().empty();
  const bool modal = overlay != ClansOverlay::None;
  // For example, online without a clan the form shows; while the processing box, the logo editor
  // or an overlay is up it gives way.
  Show(createForm, isOnline && !inClan && !processingBox->activeInHierarchy() && !SkinEditor::EditorRoot && !modal);
  Show(clanPanel, isOnline && inClan && !ClanCardLists::invitePanelOpen && !leaveDialogOpen && !profileShown && !modal);
  Show(leaveDialog, isOnline && inClan && !ClanCardLists::invitePanelOpen && leaveDialogOpen);
  // Taken before the panel's state is set, so that the test further down can tell a panel that
  // closes in this frame from one that was closed already.
  wasInvitePanelActive = invitePanel->activeInHierarchy();
  Show(invitePanel,
       isOnline && inClan && ClanCardLists::invitePanelOpen && !leaveDialogOpen && overlay != ClansOverlay::Profile);
  // Without a clan there is nothing left to confirm, and the buttons that the dialog locked are
  // released.
  if (!inClan) {
    Show(confirmPanel, false);
    SetPanelButtonsLocked(false);
  }
  if (clanPanel->activeInHierarchy()) Show(cards->get_MemberGrid()->gameObject(), !busy);
  // Covers an invite panel hidden by the rules above, for instance when the clan is lost, and lets
  // the lists do their own closing work.
  if (wasInvitePanelActive && !invitePanel->activeInHierarchy()) cards->CloseInvitePanel();
  // A dialog hidden for another reason drops its flag, so that it does not come back by itself
  // later.
  if (!leaveDialog->activeInHierarchy()) leaveDialogOpen = false;
  if (profileShown && !(inClan && isOnline) && socialLoader) socialLoader->Hide();
  if (ClanCardLists::invitePanelOpen) Show(clanFullNotice, SocialQueries::IsClanCapacityReached());
}

// Visibility is settled first, because the button states below depend on whether the leave dialog
// shows.
void ClansController::Update() {
  UpdateVisibility();
  Show(nameInput->gameObject(), !busy);
  // While the dialog is up the invite button keeps its state.
  if (!leaveDialog->activeInHierarchy()) SetButtonEnabled(inviteButton, !busy);
  for (const Ref<GameObject>& button : {createButton, formLogoButton, previousLogoButton, nextLogoButton}) {
    SetButtonEnabled(button, !busy);
  }
  // May end slightly below zero, such as 0.01 - 0.016 = -0.006; HandleBack tests for more than 0,
  // so that counts as elapsed.
  if (backCooldown > 0) backCooldown -= Time::deltaTime();
  cards->UpdateMemberOrder();
  UpdateBadges();
}

// What tells of the clan's data goes after the frame's routines, among them the reply that brings the data and the
// member cards made from it, so that no frame draws the cards beside a count or a hint of the data before them.
void ClansController::LateUpdate() {
  UpdateHint();
  UpdateMemberCaption();
}

// Until the clan's data has come the screen knows neither how many members it has nor whether it needs more: the hint
// says that it is on its way, and the count and the call to invite friends wait for it.
void ClansController::UpdateMemberCaption() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // Also guards the uses of online below: known is false without the services.
  const bool known = online && OnlineClan::get_ClanDataLoaded();
  if (inClan && known) {
    memberCountLabel->set_text(
        Text::Format(kMembersFormat, Localizer::Get(kMembersTerm), std::ssize(online->clanMembers)));
  }
  Show(memberCountLabel->gameObject(), known);
  // The call to invite friends shows with 0 or 1 members and goes away at 2.
  Show(fewMembersHint, known && std::ssize(online->clanMembers) < 2);
}

void ClansController::UpdateBadges() {
  const bool invited = ClanInvitesPanel::HasInvitations();
  for (const Ref<GameObject>& badge : badges)
    Show(badge, invited);
}

// Decides whether the waiting text shows. In order: the clan's data has not come, a profile or a
// founding request is in flight, or the screen is online with none of its panels up.
void ClansController::UpdateHint() {
  const Ref<UILabel> label = hintLabel->GetComponent<UILabel>();
  bool shown = false;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!OnlineClan::get_ClanDataLoaded() && inClan) {
    shown = true;
  } else if (online && inClan) {
    int count = 0;
    // The counter is chosen by what is open: profile requests under the social loader, founding
    // requests under the processing box. With neither open count stays 0 and the hint hides.
    if (socialLoader && Shows(socialLoader->panelObject)) {
      count = online->profileRequestsInFlight;
    } else if (processingBox->activeInHierarchy()) {
      count = online->clanCreatesInFlight;
    }
    shown = count > 0;
  } else if (!online && inClan && OnlineServices::onlineEnabled) {
    shown = false;
  } else if (OnlineServices::onlineEnabled && !Shows(createForm) && !Shows(processingBox) && !Shows(clanPanel) &&
             !Shows(leaveDialog) && !Shows(invitePanel)) {
    // Without the server nothing is on its way: the offline notice says why the screen is empty.
    const auto request = ClanInvitesPanel::get_CurrentRequest();
    // An invitations panel whose fetch has ended, well or not, waits for nothing, so the hint
    // makes room for the panel's own notices.
    shown = !(overlay == ClansOverlay::Invitations && request && request.IsCompleted());
  }
  if (shown && label) label->set_text(Localizer::get_TermSocialText());
  Show(hintLabel, shown);
}

// ---- Back and leaving

void ClansController::LeaveScreen(const std::string& scene) {
  // Set before the load begins, so that the music plays on into the next scene.
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(scene);
}

void ClansController::ReloadScreen() {
  ClickSound::Play();
  LeaveScreen(SceneNames::kClans);
}

// Each press closes one layer, the first that is up in the order below, and with none up it leaves
// for the main menu. A new panel needs a place in this order.
void ClansController::HandleBack() {
  // The offer that follows a founding stands over everything else on the screen, so it goes first.
  if (Shows(shareOfferPopup)) return CloseShareOffer();
  // Handled before the cooldown test, so the confirm panel can be closed even while backCooldown
  // is running.
  if (Shows(confirmPanel)) {
    confirmPanel->SetActive(false);
    return SetPanelButtonsLocked(false);
  }
  if (backCooldown > 0) return;
  // Back returns from the processing box to the form.
  if (processingBox->activeInHierarchy()) {
    processingBox->SetActive(false);
    return createForm->SetActive(true);
  }
  if (leaveDialog->activeInHierarchy()) {
    leaveDialog->SetActive(false);
    leaveDialogOpen = false;
    return clanPanel->SetActive(true);
  }
  if (invitePanel->activeInHierarchy()) {
    cards->CloseInvitePanel();
    return clanPanel->SetActive(true);
  }
  if (const Ref<ClanInvitesPanel> invitations = ClanInvitesPanel::Shown(); invitations) {
    return invitations->CloseAndHide();
  }
  ClickSound::Play();
  LeaveScreen(SceneNames::kMainMenu);
}

// Keeps the clan panel's own buttons from being pressed behind the confirm panel. Whoever locks
// must unlock: HandleBack, ConfirmLeave and UpdateVisibility do so.
void ClansController::SetPanelButtonsLocked(bool locked) {
  SetButtonEnabled(inviteButton, !locked);
  SetButtonEnabled(leaderButton, !locked);
}

void ClansController::OpenLeaveDialog() {
  clanPanel->SetActive(false);
  leaveDialog->SetActive(true);
  // Without this flag UpdateVisibility would hide the dialog again and bring the clan panel back.
  leaveDialogOpen = true;
}

void ClansController::OpenInvitations() {
  // One invitations panel at a time; CloseAndHide clears Shown(), after which a new one can open.
  if (ClanInvitesPanel::Shown() || !invitationsPrefab) return;
  ClickSound::Play();
  const Ref<GameObject> panel = Instantiate(invitationsPrefab);
  // Passing false keeps the prefab's local position and scale under the new parent.
  panel->transform()->SetParent(screenContent->transform(), false);
}

void ClansController::OpenConfirmPanel() {
  confirmPanel->SetActive(true);
  SetPanelButtonsLocked(true);
}

// The leader's way out, reached through the confirm panel: the clan itself is disbanded, then the
// local clan data is cleared. DropClan is the member's counterpart.
void ClansController::ConfirmLeave() {
  confirmPanel->SetActive(false);
  SetPanelButtonsLocked(false);
  inClan = false;
  leaveDialog->SetActive(false);
  leaveDialogOpen = false;
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    OnlineClan::Instance->DisbandClan();
    OnlineClan::Instance->ClearClanData();
  }
}

// The member's way out, from the leave dialog: the clan goes on without him. The form appears at
// once, without waiting for a reply.
void ClansController::DropClan() {
  inClan = false;
  leaveDialog->SetActive(false);
  leaveDialogOpen = false;
  createForm->SetActive(true);
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    OnlineClan::Instance->RemoveFromClan(std::nullopt);
    OnlineClan::Instance->ClearClanData();
  }
}

void ClansController::ShowClanPanel() {
  clanPanel->SetActive(true);
}

// ---- Renaming

void ClansController::RenameClan() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const std::string oldName = online ? online->clanName : "";
  std::string newName = renameInput->value();
  // A blank name is refused here without asking the server, and the old one returns to both label
  // and field. Busy is set for the time of the notice, which clears it.
  if (Text::Trim(newName).empty()) {
    clanNameLabel->set_text(oldName);
    renameInput->set_value(oldName);
    busy = true;
    return ShowRejectedNotice();
  }
  if (!online) return;
  // The new name is shown before the server agrees; the failure callback puts oldName back.
  clanNameLabel->set_text(newName);
  busy = true;
  // The callbacks hold a reference and test it, since the screen may be closed before the answer
  // comes.
  const Ref<ClansController> self(this);
  OnlineClan::Instance->StartClanRename(
      newName,
      [self, newName] {
        if (!self) return;
        // The shared name changes only on success, so until then online->clanName is still the old
        // one.
        if (OnlineServices::Instance) OnlineServices::Instance->clanName = newName;
        self->busy = false;
      },
      [self, oldName](const std::string& problem) {
        if (!self) return;
        self->clanNameLabel->set_text(oldName);
        self->renameInput->set_value(oldName);
        Log::Info("The clan was not renamed: {}", problem);
        // An empty problem rolls the name back without a notice, so busy must be cleared here. In
        // the other two branches the notice's routine clears it.
        if (problem.empty()) {
          self->busy = false;
        } else if (problem == protocol::kFailureReply) {
          self->ShowRejectedNotice();
        } else {
          self->ShowErrorNotice();
        }
      });
}

// ---- Notices

void ClansController::ShowRejectedNotice() {
  StartCoroutine(&ClansController::NoticeRoutine, rejectedNotice);
}

void ClansController::ShowErrorNotice() {
  StartCoroutine(&ClansController::NoticeRoutine, errorNotice);
}

// Shows one notice for kNoticeSeconds and then ends the busy state. Callers that set busy and
// return with a notice rely on this to unlock the screen.
Routine ClansController::NoticeRoutine(Ref<GameObject> notice) {
  notice->SetActive(true);
  co_await WaitForSeconds(kNoticeSeconds);
  // The notice may have been destroyed during the wait, hence the test.
  if (notice) notice->SetActive(false);
  busy = false;
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kPresetLogoFolder[] = "online/clans/logos";
// Marks that this player has had the share offer, which is made at a first founding and not
// repeated.
constexpr char kShareOfferKey[] = "clans.shareOfferShown";
constexpr char kNotEnoughTerm[] = "clans.notEnoughCoins";

// Gives no text for a texture that cannot be read as a Texture2D. CreateClan then sends nothing,
// and OnClanCreated leaves the stored logo alone.
std::string LogoText(const Ref<Texture>& shown) {
  const Ref<Texture2D> texture = shown.As<Texture2D>();
  return texture ? SkinsStore::TextureToBase64Png(texture) : std::string();
}

}  // namespace

void ClansController::LoadPresetLogos() {
  for (const Ref<Texture2D>& logo : Resources::LoadAll<Texture2D>(kPresetLogoFolder))
    logoChoices.push_back(logo);
  // Folding the case puts "apple" before "Bear", where plain character codes would put the capital
  // first. Equal names stay in load order.
  std::ranges::stable_sort(logoChoices, [](const Ref<Texture2D>& a, const Ref<Texture2D>& b) {
    return Text::ToLower(a->name()) < Text::ToLower(b->name());
  });
  logoIndex = 0;
  // The size test covers an empty folder, where at(0) would throw.
  if (logoIndex < std::ssize(logoChoices)) ShowFormLogo(logoChoices.at(logoIndex));
}

// Shows a logo in the founding form and makes it the starting point of the editor. It changes the
// filter mode on the passed texture itself, not on a copy.
void ClansController::ShowFormLogo(const Ref<Texture2D>& logo) {
  logo->filterMode = FilterMode::Point;
  formLogo->set_mainTexture(logo);
  SkinsStore::logoTexture = SkinPainter::CopyTexture(logo);
}

// False when the text is no picture; the clan's logo then stays as it was.
bool ClansController::ShowClanLogo(const std::string& logoText) {
  if (logoText.empty()) return true;
  const Ref<Texture2D> logo = DecodeClanLogo(logoText);
  // Decoding is finished before anything is changed, which is how a bad text leaves the shown logo
  // in place.
  if (!logo) return false;
  logo->filterMode = FilterMode::Point;
  clanLogo->set_mainTexture(logo);
  SkinsStore::logoTexture = SkinPainter::CopyTexture(logo);
  return true;
}

void ClansController::SelectPreviousLogo() {
  SelectLogo(-1);
}

void ClansController::SelectNextLogo() {
  SelectLogo(1);
}

// Steps by -1 or 1 and wraps at both ends. With 3 logos, 2 + 1 = 3 becomes 0 and 0 - 1 = -1
// becomes 2.
void ClansController::SelectLogo(int step) {
  const int count = static_cast<int>(logoChoices.size());
  logoIndex += step;
  // For an empty list max(0, -1) gives 0, so the index does not stay negative.
  if (logoIndex < 0) logoIndex = std::max(0, count - 1);
  if (logoIndex >= count) logoIndex = 0;
  if (count > 0) ShowFormLogo(logoChoices.at(logoIndex));
}

// Opens the painter on the logo in view. The result comes back through SkinsStore::logoTexture and
// the Changed event, which OnLogoEditorClosed handles.
void ClansController::EditLogo() {
  if (SkinEditor::EditorRoot) return;
  const Ref<Texture> source = inClan ? clanLogo->mainTexture() : formLogo->mainTexture();
  if (const Ref<Texture2D> picture = source.As<Texture2D>())
    SkinsStore::logoTexture = SkinPainter::CopyTexture(picture);
  SkinEditor::Mode = SkinEditorMode::Logo;
  SkinEditor::editId.reset();
  const Ref<GameObject> editor = Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
  // Without its component the editor would not report back, so the content is left visible.
  if (!editor->GetComponent<SkinEditor>()) return;
  SkinEditor::Changed.Add(this, &ClansController::OnLogoEditorClosed);
  editor->transform()->SetParent(nullptr);
  screenContent->SetActive(false);
}

// Runs when the editor closes, with a name if a logo was saved. In a clan the painting replaces
// the clan's logo and is uploaded; outside one it becomes another choice in the form.
void ClansController::OnLogoEditorClosed(std::string savedName) {
  SkinEditor::Changed.Remove(this, &ClansController::OnLogoEditorClosed);
  MusicManager::keepMusicOnNextLoad = false;
  // The form shows a copy, so the next editing session, which works through the shared slot, does
  // not alter it.
  if (SkinsStore::logoTexture) formLogo->set_mainTexture(SkinPainter::CopyTexture(SkinsStore::logoTexture));
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (inClan && online && SkinsStore::logoTexture) {
    Log::Info("The clan's logo was repainted");
    online->clanLogo = SkinsStore::TextureToBase64Png(SkinsStore::logoTexture);
    OnlineClan::Instance->StartClanLogoUpload();
    clanLogo->set_mainTexture(SkinPainter::CopyTexture(SkinsStore::logoTexture));
  } else if (!savedName.empty()) {
    // An empty savedName skips this, so closing without saving adds no choice.
    if (const Ref<Texture2D> painted = formLogo->mainTexture().As<Texture2D>()) {
      // Appended after the sorted presets and not sorted in, so the indices of the existing
      // choices stay valid.
      logoChoices.push_back(painted);
      logoIndex = static_cast<int>(logoChoices.size()) - 1;
    }
  }
  screenContent->SetActive(true);
}

// Starts the founding. The path goes on in OnClanCreated or OnCreateFailed, or through the shop
// and back here when coins are short.
void ClansController::CreateClan() {
  processingBox->SetActive(true);
  // A new attempt ends any waiting retry, including the one that led here from OnShopPurchase.
  ClearShopRetry();
  const int price = OnlineTuning::ClanFoundingPrice;
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  const std::string logo = LogoText(formLogo->mainTexture());
  if (logo.empty()) return;
  // For a price of 50, a balance of 50 passes and 49 goes to the shop.
  if (balance - price < 0) {
    processingBox->SetActive(false);
    return OpenShopForShortfall();
  }
  // Busy comes first: the request may fail before the call returns, and that failure clears it.
  busy = true;
  std::string name = nameInput->value();
  if (Text::Trim(name).empty() || name == Localizer::get_TermNamePlaceholder()) return ShowRejectedNotice();
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) return OnCreateFailed("no online services");
  // The success comes through this event and the failure through the callback below, so the
  // handler has to be in place before the request.
  online->ClanCreated.Add(this, &ClansController::OnClanCreated);
  const Ref<ClansController> self(this);
  OnlineClan::Instance->CreateClan(online->AccountId, name, logo, [self](const std::string& problem) {
    if (self) self->OnCreateFailed(problem);
  });
}

// Opens the shop and remembers the founding, so that a sufficient purchase resumes it. Without a
// shop a message names the price and nothing is remembered.
void ClansController::OpenShopForShortfall() {
  const int price = OnlineTuning::ClanFoundingPrice;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return PopupWindow::ShowMessage(Text::Format(Localizer::Get(kNotEnoughTerm), price));
  Log::Info("Too few coins to found a clan for {}: the shop opens", price);
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance())
    store->MarkMissingCurrency(CoinsCurrency::CoinsKey, price);
  retryAfterPurchase = true;
  // The two subscriptions are the two ways out of the shop: closing it drops the retry, buying
  // enough carries it out.
  shopClosedHandler = shop->WindowClicked.Add(this, &ClansController::OnShopClosed);
  PurchaseController::PurchasesChanged.Add(this, &ClansController::OnShopPurchase);
  shop->SetWindowShown(true);
}

// A purchase that leaves too few coins keeps the shop open for another.
void ClansController::OnShopPurchase() {
  if (!retryAfterPurchase) return;
  // The whole balance is compared, not the size of the purchase, so several small ones add up.
  if (Storage::GetInt(CoinsCurrency::CoinsKey) < OnlineTuning::ClanFoundingPrice) return;
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(false);
  CreateClan();
}

// Closing the shop by hand gives the founding up; a later purchase does not start it.
void ClansController::OnShopClosed() {
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->SetWindowShown(false);
  ClearShopRetry();
}

// Called by CreateClan, OnShopClosed and OnDestroy, whether or not a retry is waiting.
void ClansController::ClearShopRetry() {
  retryAfterPurchase = false;
  PurchaseController::PurchasesChanged.Remove(this, &ClansController::OnShopPurchase);
  // None means that no close handler is attached. The field is reset afterwards even if the shop
  // is gone, so an old handle is not used again.
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shopClosedHandler != Subscription::None)
    shop->WindowClicked.Remove(shopClosedHandler);
  shopClosedHandler = Subscription::None;
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) store->ClearMissingCurrency();
}

void ClansController::OnCreateFailed(const std::string& problem) {
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    // Without this, each failed attempt would leave one more handler, and a later success would
    // run OnClanCreated several times and take the price each time.
    online->ClanCreated.Remove(this, &ClansController::OnClanCreated);
  }
  Log::Info("The clan was not founded: {}", problem);
  busy = false;
  ShowErrorNotice();
}

// Takes over the new clan: writes its id, leader, logo and name into the services, shows them, and
// then charges the price.
void ClansController::OnClanCreated(int id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (online) online->ClanCreated.Remove(this, &ClansController::OnClanCreated);
  // Returns before any clan data or coins are touched. Busy then stays set until the notice has
  // run out.
  if (id < 1 || !online) return ShowRejectedNotice();
  busy = false;
  online->set_ClanId(std::to_string(id));
  // The founder is the leader: with both ids equal, UpdateVisibility shows him the leader's
  // buttons from the next frame.
  online->clanLeaderId = online->AccountId;
  const std::string logo = LogoText(formLogo->mainTexture());
  if (!logo.empty()) online->clanLogo = logo;
  if (const Ref<Texture2D> shown = formLogo->mainTexture().As<Texture2D>()) {
    clanLogo->set_mainTexture(shown);
    // The panel shares the form's texture, while the editor's slot gets a copy.
    SkinsStore::logoTexture = SkinPainter::CopyTexture(shown);
  }
  online->clanName = nameInput->value();
  clanNameLabel->set_text(online->clanName);
  renameInput->set_value(online->clanName);
  FinishCreation();
  if (!FacebookManager::IsNotWindowsStore()) return;
  // For example, a weak device shows no offer and writes no key, so the offer remains open to the
  // same storage on a stronger one.
  if (Storage::GetInt(kShareOfferKey) == 0 && !DeviceClass::get_IsVeryWeakDevice() && shareOfferPopup) {
    shareOfferPopup->SetActive(true);
    Storage::SetInt(kShareOfferKey, 1);
  }
}

// The charge is made here, after the server's yes, so a refused or failed founding costs nothing.
void ClansController::FinishCreation() {
  const int price = OnlineTuning::ClanFoundingPrice;
  Storage::SetInt(CoinsCurrency::CoinsKey, Storage::GetInt(CoinsCurrency::CoinsKey) - price);
  // Preferences are written out at once so that the charge survives a sudden exit; on iOS this
  // explicit save is left out.
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) PlayerPrefs::Save();
  processingBox->SetActive(false);
  // Set at once, so code that runs before the next UpdateVisibility already sees the clan.
  inClan = true;
  clanPanel->SetActive(true);
}

// Empties the field only if it still holds the placeholder; a name typed earlier stays for
// editing.
void ClansController::OnNameInputSelected() {
  if (nameInput->value() == Localizer::get_TermNamePlaceholder()) nameInput->set_value("");
}

void ClansController::OnNameInputDeselected() {
  if (nameInput->value().empty()) nameInput->set_value(Localizer::get_TermNamePlaceholder());
}

}  // namespace quenzo
