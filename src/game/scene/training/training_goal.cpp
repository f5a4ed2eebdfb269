/*
 * Watches for the player to reach the end of the training level and decides what follows. On the
 * first run it whites out the screen, opens the completion panel, and on Continue records
 * progress, grants the starting items and loads the transition scene. On a replay it fades
 * straight out towards the results scene. The steps hang together through delayed Invokes, and the
 * destination is handed over in SceneTransition's static fields, which have to be set before the
 * transition scene opens.
 */
#include "game/scene/training/training_goal.h"

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_state.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/cameras/screen_fader.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/scene_transition.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kReach = 1.8f;        // Metres across the ground: the ring's edge and a step beyond.
constexpr float kReachHeight = 1.5f;  // Metres up or down.
constexpr float kPanelDelay = 2;
constexpr float kWhiteOutSeconds = 2.05f;  // Just past the panel's arrival, which it hides.
constexpr float kLeaveFadeSeconds = 2;
constexpr float kLeaveDelay = 0.4f;
constexpr int kGoalReachedStep = 6;
constexpr int kTrainingCompletedStep = 7;
constexpr int kMenuHintRuns = 5;
constexpr int kTrainingPostKind = 0;
constexpr char kPanelPrefab[] = "training/completion_panel";
constexpr char kRewardSound[] = "sounds/purchase";
constexpr char kStarterEgg[] = "egg_starter";

// Pays on the listed platforms alone. Elsewhere the test stops before the key is asked about, so
// nothing is recorded there.
void GrantStartRewardsOnce() {
  const bool paysHere = Application::platform() == RuntimePlatform::IPhonePlayer ||
                        Application::platform() == RuntimePlatform::Android ||
                        Application::platform() == RuntimePlatform::WSAPlayerX64;
  // Asking records the key, so this passes only once.
  if (!paysHere || Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey)) return;
  TrainingGoal::PayReward();
}

// A missing definition is logged and skipped, so the rest of the completion still goes through.
void GrantStarterEgg() {
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  if (const EggDefinition* egg = eggs->FindDefinition(kStarterEgg)) {
    eggs->AddEgg(egg);
  } else {
    Log::Warning("There is no egg {} to start with", kStarterEgg);
  }
}

// Finds the named part of the panel and writes to the first label under it, so 50 reads "+50".
// None of the lookups is checked: the prefab must hold a descendant of each name passed here, with
// a label in it.
void ShowAmount(const Ref<Transform>& panel, std::string_view reward, int amount) {
  panel->FindDescendant(reward)->GetComponentInChildren<UILabel>()->set_text(fmt::format("+{}", amount));
}

}  // namespace

QUENZO_REGISTER(TrainingGoal);

std::string TrainingGoal::TutorialSceneName() {
  return SceneNames::kTraining;
}

void TrainingGoal::OnEnable() {
  // Covers a player who appears only when the set-up ends. OnDisable takes the subscription back.
  MatchSceneInitializer::setupFinished.Add(this, &TrainingGoal::FindActors);
  FindActors();  // The goal may be switched on long after the set-up.
}

void TrainingGoal::OnDisable() {
  MatchSceneInitializer::setupFinished.Remove(this, &TrainingGoal::FindActors);
  // The HUD may already be gone, for instance when the scene is being torn down.
  if (MatchHud::Instance) MatchHud::Instance->modes->SetMarkerVisible(false);
}

void TrainingGoal::FindActors() {
  // May find nobody; Update then idles until a later call finds the player.
  playerObject = GameObject::FindWithTag(PlayerController::kPlayerTag);
}

void TrainingGoal::Update() {
  if (reached || !playerObject) return;
  // Anywhere on the goal's ring counts, whatever the height of the player's middle over the ground.
  Vector3 apart = playerObject->transform()->position() - transform()->position();
  if (std::abs(apart.y) > kReachHeight) return;
  apart.y = 0;
  // Compares squares to spare a root: 1.8 squared is 3.24, so a player 1 along and 1.4 across
  // (2.96) has arrived, while one 1.5 along and 1 across (3.25) has not.
  if (apart.sqrMagnitude() >= kReach * kReach) return;
  // Never cleared, so the arrival is handled once for this goal, however long the player stays on
  // the ring.
  reached = true;
  OnGoalReached();
  if (MatchHud::Instance) MatchHud::Instance->modes->SetMarkerVisible(true);
}

void TrainingGoal::OnGoalReached() {
  backButton = BackButtonStack::get_Instance()->Register(this, &TrainingGoal::OnBackPressed, "Training goal");
  // Either condition marks a replay, which gets no panel, no reward and no progress event.
  if (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() != TrainingStep::TrainingLevel) {
    FadeToNextScene();
    return;
  }
  AnalyticsEvents::LogProgressStep(kGoalReachedStep);
  Invoke(&TrainingGoal::ShowCompletionPanel, kPanelDelay);
  ScreenFader::FadeIn(kWhiteOutSeconds, 0, 0, Color::white);
}

void TrainingGoal::ShowCompletionPanel() {
  if (MatchHud::Instance) MatchHud::Instance->gameObject()->SetActive(false);
  // Written before the Continue button exists, and so ahead of the GrantStarterArmour call that
  // the button leads to.
  if (ExperimentCohort::UseVariant) Storage::SetInt(ItemGrants::kStarterItemKey, 1);

  const Ref<Transform> panel = Instantiate(Resources::Load<GameObject>(kPanelPrefab))->transform();
  const PriceRules& rules = PriceRules::Get();
  ShowAmount(panel, "Coins", rules.trainingRewardCoins);
  ShowAmount(panel, "Gems", rules.trainingRewardGems);
  ShowAmount(panel, "Experience", rules.trainingRewardExperience);
  panel->FindDescendant("Share")->GetComponent<UIButton>()->onClick.Add(this, &TrainingGoal::Share);
  panel->FindDescendant("Continue")->GetComponent<UIButton>()->onClick.Add(this, &TrainingGoal::Continue);
}

void TrainingGoal::Share() {
  FacebookManager::PostStory("complete", "training", kTrainingPostKind, {});
}

void TrainingGoal::Continue() {
  // A second tap would bring a second egg.
  if (IsInvoking(&TrainingGoal::LoadLoadingScene)) return;
  // Queued before the rewards are given, so the check above already turns away another tap during
  // the 0.4 seconds until the load.
  Invoke(&TrainingGoal::LoadLoadingScene, kLeaveDelay);
  CompleteTraining();
  BusyOverlay::Show(true);
}

// Has no guard of its own: each call pays again, and GrantStartRewardsOnce is what limits the
// training to one payment. Experience is left out when there is no PlayerExperience, while the
// currencies are still added.
void TrainingGoal::PayReward() {
  const PriceRules& rules = PriceRules::Get();
  CurrencyShop::AddGems(rules.trainingRewardGems);
  CurrencyShop::AddCoins(rules.trainingRewardCoins);
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(Resources::Load<AudioClip>(kRewardSound));
  if (PlayerExperience::Instance) PlayerExperience::Instance->AddExperience(rules.trainingRewardExperience);
}

void TrainingGoal::CompleteTraining() {
  TrainingState::set_TrainingStep(TrainingStep::ArmouryVisit);
  AnalyticsEvents::LogProgressStep(kTrainingCompletedStep);
  Storage::SetInt(ProgressKeys::get_MenuHintRunsKey(), kMenuHintRuns);
  // Saves the progress before anything is granted; the save at the end picks up preferences
  // changed by the grants.
  PlayerPrefs::Save();
  // LoadLoadingScene opens the transition scene without naming a destination, so it is named here.
  SceneTransition::nextSceneName = SceneNames::kMainMenu;

  GrantStartRewardsOnce();
  ItemGrants::GrantStarterArmour();
  GrantStarterEgg();
  AnalyticsFacade::LogEventWithObject("Training complete", {});
  PlayerPrefs::Save();
}

void TrainingGoal::FadeToNextScene() {
  SceneTransition::pendingValue = 0;
  // Replaces any destination left from before, and has to precede the fade that opens the
  // transition scene.
  SceneTransition::nextSceneName = SceneNames::kResults;
  ScreenFader::FadeOut(LoadingSceneNames::kTransition, kLeaveFadeSeconds, 0, Color::white);
}

void TrainingGoal::LoadLoadingScene() {
  // The training listed its own few weapons; the menu's armoury visit that follows lists the shop's.
  MatchState::Reset();
  // Comes after the reset, so the items are not listed under the training's match state. Without a
  // manager there is no list to reload.
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  SceneLoader::get_Instance()->LoadScene(LoadingSceneNames::kTransition);
}

}  // namespace quenzo
