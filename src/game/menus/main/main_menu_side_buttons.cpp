/*
 * Runs the small buttons at the side of the main menu. Start ties each button that is present to
 * its handler and begins listening for changes of the social reward offer. Handlers that open a
 * page pass the outcome to Report, which writes it into the hint label, and OnEnable puts the
 * usual hint back. Update decides in each frame whether the hint and the sharing and posting
 * buttons show. Handlers that lead out of the game also set a flag in PromoCounters, which the
 * menu reads and clears when it next considers a banner.
 */
#include "game/menus/main/main_menu_side_buttons.h"

#include <fmt/format.h>

#include "engine/device/application.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_social_buttons.h"
#include "game/menus/shop/currency_shop.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/app_store_info.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kHintTerm[] = "menu.sideHint";

void ClearPending() {}

// Picks the localization term for an outcome. Refused leaves the switch and shares the last return
// with any value outside the listed ones, so a term always comes back.
const char* OutcomeTerm(UrlOpening outcome) {
  switch (outcome) {
    case UrlOpening::Opened:
      return "menu.link.opened";
    case UrlOpening::KeptLocal:
      return "menu.link.keptLocal";
    case UrlOpening::NoOpener:
      return "menu.link.noOpener";
    case UrlOpening::Refused:
      break;
  }
  return "menu.link.refused";
}

}  // namespace

QUENZO_REGISTER(MainMenuSideButtons);
QUENZO_REGISTER(SideBadgeMarker);

// The split matters to the code below: fields declared with Required are used in places without a
// null check, while those declared with Field are tested before use. Moving one from Required to
// Field calls for such checks in Start, Update and OnRewardOfferChanged.
void MainMenuSideButtons::Describe(Schema<MainMenuSideButtons>& schema) {
  schema.Required("startupHiddenObject", &MainMenuSideButtons::startupHiddenObject)
      .Field("menuHint", &MainMenuSideButtons::menuHint)
      .Required("rewardBadge", &MainMenuSideButtons::rewardBadge)
      .Field("communityButton", &MainMenuSideButtons::communityButton)
      .Field("storeLinkButton", &MainMenuSideButtons::storeLinkButton)
      .Required("socialShareButton", &MainMenuSideButtons::socialShareButton)
      .Required("microblogButton", &MainMenuSideButtons::microblogButton)
      .Field("externalPageButton", &MainMenuSideButtons::externalPageButton)
      .Field("backButton", &MainMenuSideButtons::backButton)
      .Field("videosButton", &MainMenuSideButtons::videosButton)
      .Field("helpButton", &MainMenuSideButtons::helpButton)
      .Field("blogButton", &MainMenuSideButtons::blogButton)
      .Required("rewardLabel", &MainMenuSideButtons::rewardLabel)
      .Method("OpenRewardPopup", &MainMenuSideButtons::OpenRewardPopup);
}

void MainMenuSideButtons::Show(bool shown) {
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

void MainMenuSideButtons::OpenRewardPopup() {
  if (MainMenuController::instance) MainMenuController::instance->socialButtons->OpenSocialRewardWindow();
}

void MainMenuSideButtons::Start() {
  // A first setting that lasts only where no FacebookManager exists; otherwise the call at the end
  // of Start replaces it with the real state of the offer.
  if (rewardBadge) rewardBadge->SetActive(FacebookManager::IsNotWindowsStore());
  startupHiddenObject->SetActive(false);
  // Pairs each button with its handler. A new button needs a row here as well as its field in
  // Describe, or its clicks go nowhere.
  const std::pair<Ref<ButtonHandler>, void (MainMenuSideButtons::*)()> buttons[] = {
      {communityButton, &MainMenuSideButtons::OnCommunityClicked},
      {storeLinkButton, &MainMenuSideButtons::OnStoreLinkClicked},
      {socialShareButton, &MainMenuSideButtons::OnSocialShareClicked},
      {microblogButton, &MainMenuSideButtons::OnMicroblogClicked},
      {externalPageButton, &MainMenuSideButtons::OnExternalPageClicked},
      {videosButton, &MainMenuSideButtons::OnVideosClicked},
      {helpButton, &MainMenuSideButtons::OnHelpClicked},
      {blogButton, &MainMenuSideButtons::OnBlogClicked},
      {backButton, &MainMenuSideButtons::OnBackClicked},
  };
  for (const auto& [button, handler] : buttons) {
    // Buttons missing from the scene are skipped, so a layout may leave out the optional ones.
    if (button) button->Clicked.Add(this, handler);
  }
  FacebookManager::RewardOfferChanged.Add(this, &MainMenuSideButtons::OnRewardOfferChanged);
  // The event tells only of later changes, so the present state is fetched once by hand. Listening
  // starts first, so that no change falls between the two.
  if (FacebookManager::Instance) OnRewardOfferChanged(FacebookManager::Instance->get_RewardOffered());
}

// The badge and the marked objects take turns: while the reward is offered the badge shows and the
// markers hide, and the other way round when it is not.
void MainMenuSideButtons::OnRewardOfferChanged(bool offered) {
  rewardBadge->SetActive(offered);
  // Inactive children are searched too. Without that, markers hidden by an earlier offer would not
  // be found and could not be shown again.
  for (const Ref<SideBadgeMarker>& marker : GetComponentsInChildren<SideBadgeMarker>(true)) {
    marker->gameObject()->SetActive(!offered);
  }
  if (FacebookManager::Instance) rewardLabel->set_text("");
}

void MainMenuSideButtons::Update() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const bool hintShown = !(shop && shop->IsWindowOpen()) && !ArmouryVisibility::IsLobbyShown();
  if (menuHint && menuHint->activeInHierarchy() != hintShown) menuHint->SetActive(hintShown);
  // Sharing and posting are offered to a signed-in player whose day's quota is not used up.
  const bool share = FacebookManager::IsNotWindowsStore() && !FacebookManager::IsQuotaUsedOrInMatchRoom() &&
                     FacebookManager::IsLoggedIn();
  if (socialShareButton->gameObject()->activeSelf() != share) socialShareButton->gameObject()->SetActive(share);
  const bool post =
      PlatformBridge::IsNotWindowsStore() && !PlatformBridge::IsQuotaUsed() && PlatformBridge::IsLoggedIn();
  if (microblogButton->gameObject()->activeSelf() != post) microblogButton->gameObject()->SetActive(post);
  if (FacebookManager::Instance && FacebookManager::Instance->get_RewardOffered()) rewardLabel->set_text("");
}

void MainMenuSideButtons::OnDestroy() {
  // The event is static and outlives this panel; a handler left in it would be called on an object
  // that is gone.
  FacebookManager::RewardOfferChanged.Remove(this, &MainMenuSideButtons::OnRewardOfferChanged);
}

// The common path of the plain links. With the hub open over the menu the tap is dropped before
// any sound or flag, as if the button had not been touched.
void MainMenuSideButtons::OpenLink(const char* url) {
  if (MenuGuards::IsHubOpenOnMenu()) return;
  ClearPending();
  ClickSound::Play();
  // Marked so that the menu, when the player comes back from the page, greets him with no promotional banner.
  PromoCounters::get_Instance().set_OpenedExternalLink(true);
  Report(Application::OpenURL(url), url);
}

// The help page, or, where it did not open, the game's own help over this panel, which gives the page's address.
void MainMenuSideButtons::OnHelpClicked() {
  if (MenuGuards::IsHubOpenOnMenu()) return;
  ClearPending();
  ClickSound::Play();
  const UrlOpening outcome = Application::OpenURL(kHelpUrl);
  // The flag is set only on this branch: if the page did not open, the player has not left the
  // game and there is no return for the banner to be held back on.
  if (outcome == UrlOpening::Opened) {
    PromoCounters::get_Instance().set_OpenedExternalLink(true);
    Report(outcome, kHelpUrl);
    return;
  }
  const Ref<MainMenuController> menu = MainMenuController::instance;
  // With no menu or no info panel to show the built-in help, the hint at least tells the outcome
  // and the address.
  if (const Ref<InfoPanel> help = menu ? menu->get_InfoPanel() : nullptr) {
    help->ShowHelp();
  } else {
    Report(outcome, kHelpUrl);
  }
}

void MainMenuSideButtons::OnStoreLinkClicked() {
  ClearPending();
  ClickSound::Play();
  const std::string url = AppStoreInfo::GetStoreTag();
  // In the editor the address is only logged, so trying the button there does not open the store.
  if (Application::isEditor()) {
    Log::Info("The store page: {}", url);
  } else {
    // An empty address is reported as refused without asking the system to open it.
    Report(url.empty() ? UrlOpening::Refused : Application::OpenURL(url), url);
  }
}

// Does nothing if the hint object is absent or carries no label; the outcome is then simply not
// told. The address is used only during the call, so a view of a temporary string is enough.
void MainMenuSideButtons::Report(UrlOpening outcome, std::string_view address) {
  const Ref<UILabel> hint = menuHint ? menuHint->GetComponent<UILabel>() : nullptr;
  if (!hint) return;
  // The pattern comes from the translations and is known only at run time, hence fmt::runtime. A
  // translation may leave out the placeholder, but a malformed one makes fmt throw.
  hint->set_text(fmt::format(fmt::runtime(Localizer::Get(OutcomeTerm(outcome))), address));
}

void MainMenuSideButtons::OnEnable() {
  const Ref<UILabel> hint = menuHint ? menuHint->GetComponent<UILabel>() : nullptr;
  // Replaces the outcome of the last link, which thus stands only until the panel is next enabled.
  if (hint) hint->set_term(kHintTerm);
}

// Stricter than OpenLink, since blocked menu input stops it too. No outcome is reported here, so
// the hint keeps its text.
void MainMenuSideButtons::OnSocialShareClicked() {
  if (MenuGuards::IsHubOpenOnMenu() || MenuGuards::IsMenuInputBlocked()) return;
  ClearPending();
  ClickSound::Play();
  PromoCounters::get_Instance().set_OpenedExternalLink(true);
  FacebookManager::ShareGameFeed();
}

void MainMenuSideButtons::OnMicroblogClicked() {
  if (MenuGuards::IsHubOpenOnMenu() || MenuGuards::IsMenuInputBlocked()) return;
  ClearPending();
  ClickSound::Play();
  // Stops before the flag is set: in the editor nothing is posted, and the next banner should not
  // be held back for it.
  if (Application::isEditor()) return;
  PromoCounters::get_Instance().set_OpenedExternalLink(true);
  if (PlatformBridge::Instance) PlatformBridge::Instance->LoginAndPost(kPostText, nullptr);
}

void MainMenuSideButtons::OnExternalPageClicked() {
  if (!MainMenuController::instance) return;
  // An empty result leaves the hint as it was; only an actual outcome is reported.
  if (const std::optional<UrlOpening> outcome = MenuExits::OpenExternalPage()) {
    Report(*outcome, MenuExits::GetExternalPageUrl());
  }
}

void MainMenuSideButtons::OnBackClicked() {
  // Goes through the controller because hiding the panel is not enough: RouteBackKey also shows
  // the central panel again and turns the chest model to rest, which a bare Show(false) would not
  // do.
  if (MainMenuController::instance) MainMenuController::instance->RequestClose();
}

}  // namespace quenzo
