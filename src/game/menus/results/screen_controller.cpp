#include "game/menus/results/screen_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {

QUENZO_REGISTER(ScreenController);
QUENZO_REGISTER(RewardPanelView);
QUENZO_REGISTER(ArenaRunView);

void RewardPanelView::Describe(Schema<RewardPanelView>& schema) {
  schema.Field("grid", &RewardPanelView::grid)
      .Field("coinMultiplierMarker", &RewardPanelView::coinMultiplierMarker)
      .Field("gemMultiplierMarker", &RewardPanelView::gemMultiplierMarker)
      .Field("experienceMultiplierMarker", &RewardPanelView::experienceMultiplierMarker)
      .Field("linkHint", &RewardPanelView::linkHint)
      .Field("linkedMark", &RewardPanelView::linkedMark)
      .Field("experienceHint", &RewardPanelView::experienceHint)
      .Field("boxRewardLabels", &RewardPanelView::boxRewardLabels)
      .Field("boxCompleteLabels", &RewardPanelView::boxCompleteLabels)
      .Field("ordinaryLabels", &RewardPanelView::ordinaryLabels)
      .Field("coinMultiplierLabels", &RewardPanelView::coinMultiplierLabels)
      .Field("gemMultiplierLabels", &RewardPanelView::gemMultiplierLabels)
      .Field("experienceMultiplierLabels", &RewardPanelView::experienceMultiplierLabels)
      .Field("coinAmountLabels", &RewardPanelView::coinAmountLabels)
      .Field("gemAmountLabels", &RewardPanelView::gemAmountLabels)
      .Field("experienceAmountLabels", &RewardPanelView::experienceAmountLabels)
      .Field("coinIcon", &RewardPanelView::coinIcon)
      .Field("boxThreeIcon", &RewardPanelView::boxThreeIcon)
      .Field("experienceIcon", &RewardPanelView::experienceIcon)
      .Field("gemIcon", &RewardPanelView::gemIcon);
}

void ArenaRunView::Describe(Schema<ArenaRunView>& schema) {
  schema.Field("pointsLabels", &ArenaRunView::pointsLabels)
      .Field("bestPointsLabels", &ArenaRunView::bestPointsLabels)
      .Field("bestKillsLabels", &ArenaRunView::bestKillsLabels)
      .Field("bestWavesLabels", &ArenaRunView::bestWavesLabels)
      .Field("recordMarker", &ArenaRunView::recordMarker)
      .Field("rewardRoot", &ArenaRunView::rewardRoot)
      .Field("experienceLabels", &ArenaRunView::experienceLabels)
      .Field("experienceHintLabels", &ArenaRunView::experienceHintLabels);
}

void ScreenController::Describe(Schema<ScreenController>& schema) {
  schema.Required("rewardPanel", &ScreenController::rewardPanel)
      .Field("scorePanel", &ScreenController::scorePanel)
      .Field("rewardSharePanel", &ScreenController::rewardSharePanel)
      .Field("scoreSharePanel", &ScreenController::scoreSharePanel)
      .Required("rewardView", &ScreenController::rewardView)
      .Field("recordLabels", &ScreenController::recordLabels)
      .Required("actionsRoot", &ScreenController::actionsRoot)
      .Field("linkedOnlyObject", &ScreenController::linkedOnlyObject)
      .Required("popupRoot", &ScreenController::popupRoot)
      .Field("hiddenWhenLeaving", &ScreenController::hiddenWhenLeaving)
      .Field("leavingIndicator", &ScreenController::leavingIndicator)
      .Field("windowButton", &ScreenController::windowButton)
      .Required("actionButtons", &ScreenController::actionButtons)
      .Field("filledStarTemplate", &ScreenController::filledStarTemplate)
      .Field("emptyStarTemplate", &ScreenController::emptyStarTemplate)
      .Field("successOnlyObject", &ScreenController::successOnlyObject)
      .Field("starLineTemplate", &ScreenController::starLineTemplate)
      .Field("starSounds", &ScreenController::starSounds)
      .Field("windowOpenSound", &ScreenController::windowOpenSound)
      .Field("rewardSound", &ScreenController::rewardSound)
      .Field("finalButtonsRoot", &ScreenController::finalButtonsRoot)
      .Field("feedShareButton", &ScreenController::feedShareButton)
      .Field("microblogShareButton", &ScreenController::microblogShareButton)
      .Field("campaignPanel", &ScreenController::campaignPanel)
      .Field("arenaPanel", &ScreenController::arenaPanel)
      .Field("arenaView", &ScreenController::arenaView)
      .Field("modeObjects", &ScreenController::modeObjects)
      .Field("failureOnlyObject", &ScreenController::failureOnlyObject)
      .Field("bestCaption", &ScreenController::bestCaption)
      .Field("bestStars", &ScreenController::bestStars)
      .Field("inputBehaviour", &ScreenController::inputBehaviour)
      .Field("titleLabel", &ScreenController::titleLabel)
      .Field("clockLabel", &ScreenController::clockLabel);
}

const OrderedMap<std::string, std::string>& ScreenController::boxShareNames() {
  static const OrderedMap<std::string, std::string> names = {
      {"HarvestHollow", "the farms"}, {"Rustworks", "the works"}, {"Starfall", "the stars"}};
  return names;
}

bool ScreenController::IsBusy() {
  if (!Instance) return false;
  return IsRewardPanelShown() || Instance->starsAnimating || Instance->showingActions;
}

bool ScreenController::IsRewardPanelShown() {
  if (!Instance) return false;
  const auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return shown(Instance->scorePanel) || shown(Instance->rewardPanel);
}

void ScreenController::SetInputBehaviourEnabled(bool enabled) {
  if (Current && Current->inputBehaviour) Current->inputBehaviour->set_enabled(enabled);
}

// A box outside the campaign has no share word, and gets the empty text.
std::string ScreenController::GetBoxShareName() {
  const auto& names = boxShareNames();
  return names.contains(CampaignLevelState::currentBoxName) ? names.at(CampaignLevelState::currentBoxName) : "";
}

void ScreenController::Awake() {
  Instance = this;
  SocialSharePanel::Shown.Add(this, &ScreenController::OnShareWindowStarted);
  if (const Ref<Transform> button = rewardPanel->transform()->FindDescendant("Continue")) {
    AddClickHandler(button->gameObject(), this, &ScreenController::OnRewardPanelContinue);
  }
  if (const Ref<Transform> button = scorePanel ? scorePanel->transform()->FindDescendant("Continue") : nullptr) {
    AddClickHandler(button->gameObject(), this, &ScreenController::OnScorePanelContinue);
  }
  SetUpScoreSharing();
}

void ScreenController::OnEnable() {
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &ScreenController::OnBackClicked, kContextText);
}

void ScreenController::OnDisable() {
  backHandle.Dispose();
}

bool ScreenController::IsPopupOpen() const {
  return popupRoot && popupRoot->childCount() > 0;
}

void ScreenController::Update() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (levelBar && shop && !shop->IsWindowOpen() && !ArmouryVisibility::IsLobbyShown()) {
    const bool leavingShown = leavingIndicator && leavingIndicator->activeSelf();
    levelBar->SetLevelBarVisible(!IsPopupOpen() && !leavingShown && !IsRewardPanelShown());
  }
  // A share button shows while its service is signed in to and its day's posts are not used up.
  if (feedShareButton) {
    feedShareButton->SetActive(FacebookManager::IsNotWindowsStore() && feedShareAllowed &&
                               !FacebookManager::IsQuotaUsedOrInMatchRoom() && FacebookManager::IsLoggedIn());
  }
  if (microblogShareButton) {
    microblogShareButton->SetActive(PlatformBridge::IsNotWindowsStore() && microblogShareAllowed &&
                                    !PlatformBridge::IsQuotaUsed() && PlatformBridge::IsLoggedIn());
  }
}

void ScreenController::OnDestroy() {
  Current = nullptr;
  if (levelBar) levelBar->SetLevelBarVisible(false);
  PlayerPrefs::Save();
  SocialSharePanel::Shown.Remove(this, &ScreenController::OnShareWindowStarted);
  if (Instance == this) Instance = nullptr;
}

}  // namespace quenzo
