#include "game/menus/main/main_menu_controller.h"

#include "engine/device/player_prefs.h"
#include "engine/render/display.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/localization/localizer.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_side_buttons.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_config.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/link_reward_button.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "MainMenu";

}  // namespace

QUENZO_REGISTER(MainMenuController);

void MainMenuController::Describe(Schema<MainMenuController>& schema) {
  schema.Extends<ControlsLayoutWindow>()
      .Field("socialNetworkPanel", &MainMenuController::socialNetworkPanel)
      .Field("microblogPanel", &MainMenuController::microblogPanel)
      .Field("socialLoggedInObject", &MainMenuController::socialLoggedInObject)
      .Field("socialLoginButton", &MainMenuController::socialLoginButton)
      .Field("socialLoginRewardButton", &MainMenuController::socialLoginRewardButton)
      .Field("microblogLoggedInObject", &MainMenuController::microblogLoggedInObject)
      .Field("microblogLoginButton", &MainMenuController::microblogLoginButton)
      .Field("microblogLoginRewardButton", &MainMenuController::microblogLoginRewardButton)
      .Required("subwindowParent", &MainMenuController::subwindowParent)
      .Field("socialRewardPanelPrefab", &MainMenuController::socialRewardPanelPrefab)
      .Field("sideButtonsPrefab", &MainMenuController::sideButtonsPrefab)
      .Field("fullPagePanelPrefab", &MainMenuController::fullPagePanelPrefab)
      .Field("newsPanelPrefab", &MainMenuController::newsPanelPrefab)
      .Field("premiumOfferSwitch", &MainMenuController::premiumOfferSwitch)
      .Field("premiumButton", &MainMenuController::premiumButton)
      .Field("profileTimerLabel", &MainMenuController::profileTimerLabel)
      .Field("premiumOfferLabel", &MainMenuController::premiumOfferLabel)
      .Field("premiumRunningPanel", &MainMenuController::premiumRunningPanel)
      .Field("tierIcons", &MainMenuController::tierIcons)
      .Field("shopClosedObject", &MainMenuController::shopClosedObject)
      .Required("showcaseAnchor", &MainMenuController::showcaseAnchor)
      .Required("dragTarget", &MainMenuController::dragTarget)
      .Field("disabledButtonCover", &MainMenuController::disabledButtonCover)
      .Required("startupCover", &MainMenuController::startupCover)
      .Field("backgroundTexture", &MainMenuController::backgroundTexture)
      .Required("chestModel", &MainMenuController::chestModel)
      .Field("onlineButton", &MainMenuController::onlineButton)
      .Required("statsButton", &MainMenuController::statsButton)
      .Field("armouryButton", &MainMenuController::armouryButton)
      .Field("storeButton", &MainMenuController::storeButton)
      .Field("friendsButton", &MainMenuController::friendsButton)
      .Field("campaignButton", &MainMenuController::campaignButton)
      .Field("settingsButton", &MainMenuController::settingsButton)
      .Field("lanButton", &MainMenuController::lanButton)
      .Field("trainingButton", &MainMenuController::trainingButton)
      .Required("statsContentButton", &MainMenuController::statsContentButton)
      .Field("profileButton", &MainMenuController::profileButton)
      .Field("leaderboardsButton", &MainMenuController::leaderboardsButton)
      .Required("onlinePanel", &MainMenuController::onlinePanel)
      .Required("centralPanel", &MainMenuController::centralPanel)
      .Field("newsBadge", &MainMenuController::newsBadge)
      .Field("questsButton", &MainMenuController::questsButton)
      .Field("clansButton", &MainMenuController::clansButton)
      .Field("statusButtonSource", &MainMenuController::statusButtonSource)
      .Field("onlineToggle", &MainMenuController::onlineToggle)
      .Field("layeredRoot", &MainMenuController::layeredRoot)
      .Field("shopHiddenObject", &MainMenuController::shopHiddenObject)
      .Field("debugObject", &MainMenuController::debugObject)
      .Field("menuInputBehaviour", &MainMenuController::menuInputBehaviour)
      .Field("eventTimerLabels", &MainMenuController::eventTimerLabels)
      .Field("promoLinkButton", &MainMenuController::promoLinkButton)
      .Field("eventBadge", &MainMenuController::eventBadge)
      .Required("offerButton", &MainMenuController::offerButton)
      .Field("offerLabel", &MainMenuController::offerLabel)
      .Field("offerPriceTarget", &MainMenuController::offerPriceTarget)
      .Field("promoLinkUrl", &MainMenuController::promoLinkUrl)
      .Required("eventPanel", &MainMenuController::eventPanel)
      .Field("eventPanelLabel", &MainMenuController::eventPanelLabel)
      .Required("statsPanel", &MainMenuController::statsPanel)
      .Field("infoPanel", &MainMenuController::infoPanel)
      .Field("statsCountLabel", &MainMenuController::statsCountLabel)
      .Field("statsTotalLabel", &MainMenuController::statsTotalLabel)
      .Field("newsButton", &MainMenuController::newsButton)
      .Method("OpenSideButtons", &MainMenuController::OpenSideButtons)
      .Method("OpenPremiumWindow", &MainMenuController::OpenPremiumWindow)
      .Method("OpenSideButtonsFromSettings", &MainMenuController::OpenSideButtonsFromSettings)
      .Method("OnQuitClicked", &MainMenuController::OnQuitClicked)
      .Method("OpenControlsPage", &MainMenuController::OpenControlsPage)
      .Method("OpenInfoPanel", &MainMenuController::OpenInfoPanel)
      .Method("OpenPromoLink", &MainMenuController::OpenPromoLink)
      .Method("OnShopButton", &MainMenuController::OnShopButton)
      .Method("CloseStatsPanel", &MainMenuController::CloseStatsPanel)
      .Method("OnOnlineButton", &MainMenuController::OnOnlineButton)
      .Method("CancelOnline", &MainMenuController::CancelOnline)
      .Method("OpenSocialRewardWindow", &MainMenuController::OpenSocialRewardWindow)
      .Method("RequestClose", &MainMenuController::RequestClose)
      .Method("Save", &MainMenuController::Save)
      .Method("ResetLayout", &MainMenuController::ResetLayout);
}

void MainMenuController::Save() {
  ControlsLayoutWindow::Save();
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
  if (const Ref<ExperienceController> levels = ExperienceController::get_Instance()) levels->ShowLevelBar(true);
}

void MainMenuController::FinishMenuLoading() {
  PlayerPrefs::DeleteKey(kCloudSaveOfferedKey);
  if (const Ref<ItemManager> manager = ItemManager::sharedManager) manager->LoadItemsNow();
  menuReadySource.TrySetResult(true);
}

void MainMenuController::AddToRegisteredList(std::function<void()> handler) {
  registeredHandlers.push_back(std::move(handler));
}

void MainMenuController::RemoveFromRegisteredList() {
  if (!registeredHandlers.empty()) registeredHandlers.pop_back();
}

void MainMenuController::OnBackButton() {
  if (!registeredHandlers.empty()) {
    // The handler may unregister itself.
    const std::function<void()> last = registeredHandlers.back();
    last();
    return;
  }
  closeRequested = true;
}

namespace {

// A level of the campaign or the arena loads only the weapons that it hands out; back in the menu, the player carries
// his own loadout again, before the stage's figure and the armoury read it. The kind of match that the connect screen
// offers first is left as it was chosen.
void CarryTheMenusWeapons() {
  if (MatchType::Current().IsMultiplayer && !MatchType::Current().InOfflineArena) return;
  if (TrainingState::get_IsTrainingRunning()) return;
  const bool capturePoints = ModeFlags::Current().isCapturePoints;
  MatchState::Reset();
  ModeFlags::Current().isCapturePoints = capturePoints;
  if (const Ref<ItemManager> manager = ItemManager::sharedManager) manager->LoadItemsNow();
}

}  // namespace

void MainMenuController::Awake() {
  startupCover->SetActive(true);
  CarryTheMenusWeapons();
  socialRewardPanel = PrefabInstance<SocialRewardPopup>(socialRewardPanelPrefab, subwindowParent);
  sideButtons = PrefabInstance<MainMenuSideButtons>(sideButtonsPrefab, subwindowParent);
  newsPanel = PrefabInstance<Transform>(newsPanelPrefab, subwindowParent);
  fullPagePanel = PrefabInstance<Transform>(fullPagePanelPrefab, subwindowParent);
}

void MainMenuController::Start() {
  StartCoroutine(&MainMenuController::StartupRoutine);
}

void MainMenuController::OnLevelWasLoaded(int level) {
  StartCoroutine(&MainMenuController::PromoBannerAfterLoad, level);
}

void MainMenuController::OnEnable() {
  ControlsLayoutWindow::OnEnable();
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &MainMenuController::OnBackButton, kBackContext);
  // The page-visit buttons on hidden pages follow the sign-in too.
  for (const Ref<LinkRewardButton>& button : GetComponentsInChildren<LinkRewardButton>(true))
    button->Refresh();
  if (PlayerExperience::Instance && !ArmouryVisibility::IsLobbyShown())
    PlayerExperience::Instance->SetLevelBarVisible(true);
  if (const Ref<ExperienceController> levels = ExperienceController::get_Instance()) levels->ShowLevelBar(true);
  MenuActiveChanged.Raise(true);
  MenuEnabled.Raise();
}

void MainMenuController::OnDisable() {
  backHandle.Dispose();
  MenuActiveChanged.Raise(false);
}

void MainMenuController::OnDestroy() {
  SocialRewardPopup::LoginFinished.Remove(this, &MainMenuController::OnSocialLoginFinished);
  FacebookManager::RewardOfferChanged.Remove(this, &MainMenuController::OnRewardOfferChanged);
  UnlockKinds::Changed.Remove(this, &MainMenuController::OnUnlocksChanged);
  ItemOfferPress::OfferClicked.Remove(this, &MainMenuController::OpenItemWindow);
  Localizer::LanguageChanged.Remove(this, &MainMenuController::OnLanguageChanged);
  RemoteConfig::SaleUpdated.Remove(this, &MainMenuController::OnRemoteConfigUpdated);
  RemoteConfig::ConfigApplied.Remove(this, &MainMenuController::OnRemoteConfigUpdated);
  RemoteConfig::MultiplierChanged.Remove(this, &MainMenuController::OnMultiplierChanged);
  PurchaseController::PurchasesChanged.Remove(this, &MainMenuController::OnStoreChanged);
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) {
    shop->WindowClicked.Remove(this, &MainMenuController::OnShopWindowClosed);
  }
  if (coverHoldsPictures) Display::LimitPictures(0);
  if (instance == this) instance = nullptr;
}

}  // namespace quenzo
