/*
 * Runs the results screen from its start until it is destroyed. Start settles the outcome, has it
 * evaluated and paid, and then ends in one view: the reward panel, the record panel, the final
 * buttons or the campaign's stars. The order matters, since the evaluation fills the outcome that
 * the later steps read. Two static pointers reach the screen: Instance is set in Awake, Current
 * only once Start has shown success or failure. Update then keeps the level bar out of the way of
 * panels and popups.
 */
#include "game/menus/results/screen_controller.h"

#include <fmt/format.h>

#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/platform/device_class.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/localization/localizer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/results/follow_up_offers.h"
#include "game/menus/results/level_evaluation.h"
#include "game/menus/results/level_reward_panels.h"
#include "game/menus/results/results_exits.h"
#include "game/menus/results/results_sharing.h"
#include "game/menus/results/star_animation.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {
namespace {

// Gives false without a PlayerExperience, so a caller that needs one must test for it separately.
bool IsAtTopLevel(const Ref<PlayerExperience>& experience) {
  return experience && experience->get_CurrentLevel() >= PlayerExperience::kMaxLevel;
}

}  // namespace

QUENZO_REGISTER(ScreenController);

void ScreenController::Describe(Schema<ScreenController>& schema) {
  schema.Required("evaluation", &ScreenController::evaluation)
      .Required("rewards", &ScreenController::rewards)
      .Required("stars", &ScreenController::stars)
      .Required("offers", &ScreenController::offers)
      .Required("exits", &ScreenController::exits)
      .Required("sharing", &ScreenController::sharing)
      .Required("rewardPanel", &ScreenController::rewardPanel)
      .Field("scorePanel", &ScreenController::scorePanel)
      .Field("recordLabels", &ScreenController::recordLabels)
      .Required("actionsRoot", &ScreenController::actionsRoot)
      .Required("popupRoot", &ScreenController::popupRoot)
      .Field("leavingIndicator", &ScreenController::leavingIndicator)
      .Required("actionButtons", &ScreenController::actionButtons)
      .Field("campaignPanel", &ScreenController::campaignPanel)
      .Field("arenaPanel", &ScreenController::arenaPanel)
      .Field("inputBehaviour", &ScreenController::inputBehaviour);
}

bool ScreenController::IsArena() {
  return MatchType::Current().InOfflineArena;
}

// The static queries answer false when there is no screen, so they can be asked from anywhere.
bool ScreenController::IsBusy() {
  if (!Instance) return false;
  return IsRewardPanelShown() || Instance->starsAnimating || Instance->showingActions;
}

bool ScreenController::IsRewardPanelShown() {
  if (!Instance) return false;
  // Looks at the whole hierarchy, so a panel that is switched on under a hidden parent does not
  // count.
  const auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return shown(Instance->scorePanel) || shown(Instance->rewardPanel);
}

void ScreenController::SetInputBehaviourEnabled(bool enabled) {
  // Goes through Current, so a call before Start has got that far has no effect.
  if (Current && Current->inputBehaviour) Current->inputBehaviour->set_enabled(enabled);
}

// More than a lookup: it also makes the bar visible. Without a bar it logs an error and returns
// null, which later steps have to allow for.
Ref<PlayerExperience> ScreenController::FindLevelBar() {
  const Ref<PlayerExperience> bar = PlayerExperience::Instance;
  if (!bar) {
    Log::Error("The results screen has no level bar");
    return nullptr;
  }
  bar->SetLevelBarVisible(true);
  if (ExperienceController::Instance) ExperienceController::Instance->ShowLevelBar(true);
  return bar;
}

void ScreenController::Awake() {
  Instance = this;
}

bool ScreenController::IsPopupOpen() const {
  return popupRoot && popupRoot->childCount() > 0;
}

void ScreenController::Start() {
  SavedLists::SaveIfChanged();
  if (IsArena()) {
    if (arenaPanel) arenaPanel->SetActive(true);
  } else if (campaignPanel) {
    campaignPanel->SetActive(true);
  }
  BusyOverlay::Show(false);
  // The state outlives the screen, so it is reset once read; otherwise the next results screen
  // would count as a defeat too.
  if (GetStaticState() == kPlayerDied) {
    outcome.failed = true;
    SetStaticState(kNothingPending);
  }
  sharing->AllowPosts(true);
  levelBar = FindLevelBar();
  exits->WireButtons();
  sharing->WireButtons();

  // Has to come before the success view and the reward test below, which depend on the outcome.
  if (!IsArena()) evaluation->EvaluateCampaign();
  exits->HideFinalButtons();
  if (outcome.failed) {
    evaluation->ShowFailure();
  } else {
    evaluation->ShowSuccess();
  }
  if (IsArena() && ItemManager::sharedManager) {
    // Trial items are counted down only if the hub counter is above zero. The reload comes second,
    // so that it follows the countdown.
    if (HubCounter::get_Value() > 0) WeaponTrials::Instance->CountDownTrialItems();
    ItemManager::sharedManager->LoadItemsNow();
  }
  Current = this;

  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // Opens the reward panel for the three-star experience: 3 after 2 qualifies, 3 after 3 does not,
  // nor does a defeat or a player at the top level.
  const bool threeStarsAtLast =
      outcome.stars == 3 && outcome.previousStars <= 2 && !outcome.failed && experience && !IsAtTopLevel(experience);
  if (!IsArena() && (outcome.boxCompletedNow || outcome.improved || threeStarsAtLast)) {
    actionsRoot->SetActive(false);
    rewardPanel->SetActive(true);
    rewards->ShowRewards();
    return;
  }
  if (IsArena()) {
    const int earned = LevelEvaluation::GetArenaExperience(MatchScores::Current().get_MatchScore());
    // A score that earns 5 at factor 2 pays and shows 10. Without a level bar nothing is paid, so
    // 0 is shown.
    const int factor = PremiumAccount::get_Instance() ? PremiumAccount::get_Instance()->get_RewardFactor() : 1;
    if (earned > 0 && levelBar) levelBar->AddExperience(earned * factor);
    rewards->ShowArenaRun(levelBar ? earned * factor : 0, MatchScores::Current().MatchEndPending);
    if (!MatchScores::Current().MatchEndPending) {
      exits->ShowActions();
      return;
    }
    // Cleared only after ShowArenaRun has received it as the record mark, and before the next
    // test, so a record is announced once even if its panel is skipped.
    MatchScores::Current().MatchEndPending = false;
    if (!FacebookManager::IsNotWindowsStore() || DeviceClass::get_IsWeakDevice() || !scorePanel) {
      exits->ShowActions();
      return;
    }
    actionsRoot->SetActive(false);
    scorePanel->SetActive(true);
    for (const Ref<UILabel>& label : recordLabels) {
      label->set_text(fmt::format(
          fmt::runtime(Localizer::GetForCount("results.newRecord", MatchScores::Current().get_MatchScore())),
          MatchScores::Current().get_MatchScore()));
    }
    return;
  }
  actionsRoot->SetActive(true);
  rewardPanel->SetActive(false);
  // What remains is a campaign result with no new reward: the stars play at once, and after a
  // defeat not at all.
  if (!outcome.failed && stars->HasTemplates()) stars->Play();
}

void ScreenController::Update() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // While the shop or the lobby is open the bar's visibility is left as it is.
  if (levelBar && shop && !shop->IsWindowOpen() && !ArmouryVisibility::IsLobbyShown()) {
    const bool leavingShown = leavingIndicator && leavingIndicator->activeSelf();
    levelBar->SetLevelBarVisible(!IsPopupOpen() && !leavingShown && !IsRewardPanelShown());
  }
}

void ScreenController::OnDestroy() {
  Current = nullptr;
  if (levelBar) levelBar->SetLevelBarVisible(false);
  PlayerPrefs::Save();
  // Cleared only if it still points here, so a newer screen that has already registered itself is
  // kept.
  if (Instance == this) Instance = nullptr;
}

}  // namespace quenzo
