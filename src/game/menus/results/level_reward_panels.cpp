/*
 * Pays what a finished campaign level earned and fills the reward panel from the same sums; for an
 * arena run it only fills the panel. ShowRewards reads the screen's outcome, so the evaluation has
 * to come first, and one call per result is the rule because each call pays again. It grants the
 * coins, gems and experience before it sets the labels and icons. The continue handlers connected
 * in Awake then pass control on, to the stars or to the action buttons.
 */
#include "game/menus/results/level_reward_panels.h"

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/localization/localizer.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/arena_run_view.h"
#include "game/menus/results/level_evaluation.h"
#include "game/menus/results/level_outcome.h"
#include "game/menus/results/results_exits.h"
#include "game/menus/results/results_sharing.h"
#include "game/menus/results/reward_panel_view.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/results/star_animation.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {
namespace {

constexpr char kThreeStarsTerm[] = "results.threeStarsForExperience";
constexpr float kFinaleIconScale = 0.8f;
constexpr float kGainSoundSeconds = 0.5f;
constexpr char kAmountLead[] = "+";
constexpr char kMultiplierLead[] = "x";
constexpr const char* kBoxCompleteTerms[] = {"results.boxOneComplete", "results.boxTwoComplete",
                                             "results.boxThreeComplete"};
constexpr const char* kBoxRewardTerms[] = {"results.boxOneReward", "results.boxTwoReward", "results.boxThreeReward"};
constexpr const char* kAchievementIosBoxOne = "quenzo.campaign.box1";
constexpr const char* kAchievementBoxOne = "quenzo_campaign_box1";
constexpr const char* kAchievementBoxTwo = "quenzo.campaign.box2";

int Multiplier() {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  return premium ? premium->get_RewardFactor() : 1;
}

bool HasProfileMultiplier() {
  return PremiumAccount::get_Instance() && Multiplier() > 1;
}

// The result indexes both kBoxCompleteTerms and kBoxRewardTerms, so the two tables must keep the
// same box order. It is -1 when the level ends none of the three boxes.
int FinaleIndex() {
  if (LevelEvaluation::IsBoxOneFinale()) return 0;
  if (LevelEvaluation::IsBoxTwoFinale()) return 1;
  if (LevelEvaluation::IsBoxThreeFinale()) return 2;
  return -1;
}

void ShowIcon(const Ref<UIWidget>& icon, bool shown, float scale) {
  if (!icon) return;
  icon->gameObject()->SetActive(shown);
  icon->transform()->set_localScale(Vector3::one * scale);
}

// The localizer picks the unit's form for the number, so 3 gives "+3", a space and that form. An
// amount of 0 is written too; hiding the icon is left to ShowIcon.
void ShowAmount(const std::vector<Ref<UILabel>>& labels, int amount, std::string_view unitTerm) {
  for (const Ref<UILabel>& label : labels) {
    label->set_text(fmt::format("{}{} {}", kAmountLead, amount, Localizer::GetForCount(unitTerm, amount)));
  }
}

void ShowMultiplier(const Ref<GameObject>& marker, bool shown, const std::vector<Ref<UILabel>>& labels, int factor) {
  if (marker) marker->SetActive(shown);
  for (const Ref<UILabel>& label : labels)
    label->set_text(fmt::format("{}{}", kMultiplierLead, factor));
}

}  // namespace

QUENZO_REGISTER(LevelRewardPanels);

void LevelRewardPanels::Describe(Schema<LevelRewardPanels>& schema) {
  schema.Required("screen", &LevelRewardPanels::screen)
      .Required("rewardView", &LevelRewardPanels::rewardView)
      .Field("arenaView", &LevelRewardPanels::arenaView)
      .Field("rewardSound", &LevelRewardPanels::rewardSound);
}

void LevelRewardPanels::Awake() {
  const Ref<GameObject> rewardPanel = screen->rewardPanel;
  if (const Ref<Transform> button = rewardPanel->transform()->FindDescendant("Continue")) {
    ScreenController::AddClickHandler(button->gameObject(), this, &LevelRewardPanels::OnRewardPanelContinue);
  }
  const Ref<GameObject> scorePanel = screen->scorePanel;
  if (const Ref<Transform> button = scorePanel ? scorePanel->transform()->FindDescendant("Continue") : nullptr) {
    ScreenController::AddClickHandler(button->gameObject(), this, &LevelRewardPanels::OnScorePanelContinue);
  }
}

void LevelRewardPanels::ShowRewards() {
  const LevelOutcome& outcome = screen->outcome;
  const int factor = Multiplier();
  int coins = 0;
  int gems = 0;
  if (outcome.boxCompletedNow || outcome.improved) {
    // The factor applies to the stars alone, since the box's coins are added after it: with a cap
    // of 3, three stars, a factor of 2 and box coins of 10, the sum is 3 * 2 + 10 = 16. The stars
    // count in full, so going from one star to three pays for three.
    coins = std::min(LevelEvaluation::GetStarCap(), outcome.stars) * factor;
    if (outcome.boxCompletedNow) {
      gems = LevelEvaluation::GetBoxCompletionGems();
      coins += LevelEvaluation::GetBoxCompletionCoins();
      ReportBoxAchievement();
    }
    if (coins > 0) CurrencyShop::AddCoins(coins, true, CurrencyGrantSource::Earned);
    if (gems > 0) CurrencyShop::AddGems(gems, true, CurrencyGrantSource::Earned);
  }

  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  int gained = LevelEvaluation::ThreeStarExperience(outcome.stars, outcome.previousStars);
  // The bonus joins before the factor is applied, so unlike the box's coins it is multiplied: 20
  // for the stars and 50 for the box at a factor of 2 give 140. At the top level the bonus is left
  // out.
  if (outcome.boxExperienceBonus && experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel)
    gained += *outcome.boxExperienceBonus;
  gained *= factor;
  // Without the level bar the experience still goes to the player.
  if (gained != 0 && experience) experience->AddExperience(gained);

  if (coins > 0 || gems > 0) {
    // Only currency starts this sound; a result that pays experience alone does not.
    StartCoroutine(RewardSoundRoutine());
    gemsGranted = gems > 0;
    coinsGranted = coins > 0;
  }
  // Box three's finale shows an icon of its own as well, and the icons set below shrink to 0.8
  // there.
  const float scale = outcome.boxCompletedNow && LevelEvaluation::IsBoxThreeFinale() ? kFinaleIconScale : 1.0f;
  screen->sharing->SetUpRewardSharing();
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  const bool linked = premium && premium->get_IsActive();
  const RewardPanelView& view = *rewardView;
  if (view.linkHint) view.linkHint->SetActive(!linked);
  if (view.linkedMark) view.linkedMark->SetActive(linked);
  // A win short of three stars pays no experience: the panel says what would, while it still can.
  if (view.experienceHint) {
    // The level is read after experience may have been added, but the hint also needs gained to be
    // 0, and then nothing was added. Below the top level, two stars after a best of one show the
    // hint; two stars after a best of three do not.
    const bool couldEarn =
        experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel && outcome.previousStars <= 2;
    const bool shown = gained == 0 && outcome.stars < 3 && couldEarn;
    view.experienceHint->SetActive(shown);
    const Ref<Transform> label = view.experienceHint->transform()->Find("Label");
    if (shown && label) {
      // The format string is a translation, unknown at compile time, so fmt::runtime is needed to
      // pass it. A translation whose placeholders do not fit the argument makes fmt throw here.
      label->GetComponent<UILabel>()->set_text(
          fmt::format(fmt::runtime(Localizer::Get(kThreeStarsTerm)), PriceRules::Get().threeStarExperience));
    }
  }
  const int finale = FinaleIndex();
  // The term arrays decay to pointers inside std::pair, which gives both pairs the one type that a
  // braced list in a range for needs.
  for (const auto& [labels, terms] :
       {std::pair{&view.boxCompleteLabels, kBoxCompleteTerms}, std::pair{&view.boxRewardLabels, kBoxRewardTerms}}) {
    for (const Ref<UILabel>& label : *labels) {
      label->gameObject()->SetActive(outcome.boxCompletedNow);
      // An index of -1 would read before the table, so without a finale the label keeps the text
      // it had.
      if (outcome.boxCompletedNow && finale >= 0) label->set_text(Localizer::Get(terms[finale]));
    }
  }
  for (const Ref<UILabel>& label : view.ordinaryLabels)
    label->gameObject()->SetActive(!outcome.boxCompletedNow);

  ShowIcon(view.coinIcon, coins > 0, scale);
  ShowAmount(view.coinAmountLabels, coins, "results.coins");
  // The marker is hidden for a completed box, because the coins then include a bonus that the
  // factor did not touch: x2 beside a sum of 16 would mislead when only 6 of it was doubled.
  ShowMultiplier(view.coinMultiplierMarker, HasProfileMultiplier() && !outcome.boxCompletedNow,
                 view.coinMultiplierLabels, factor);
  ShowIcon(view.gemIcon, gems > 0, scale);
  ShowAmount(view.gemAmountLabels, gems, "results.gems");
  ShowMultiplier(view.gemMultiplierMarker, HasProfileMultiplier() && !outcome.boxCompletedNow, view.gemMultiplierLabels,
                 factor);
  ShowIcon(view.experienceIcon, gained > 0, scale);
  ShowAmount(view.experienceAmountLabels, gained, "results.experience");
  // The factor covers the whole of the experience, box bonus included, so this marker needs no
  // exception for a completed box.
  ShowMultiplier(view.experienceMultiplierMarker, factor > 1, view.experienceMultiplierLabels, factor);
  ShowIcon(view.boxThreeIcon, outcome.boxCompletedNow && LevelEvaluation::IsBoxThreeFinale(), scale);
  if (view.grid) view.grid->Reposition();
}

// Displays the experience it is given without adding it to the player. The best values come from
// the stored preferences, so a new record appears in them only if it was stored before this call.
void LevelRewardPanels::ShowArenaRun(int experience, bool record) {
  if (!arenaView) return;
  const ArenaRunView& view = *arenaView;
  const auto show = [](const std::vector<Ref<UILabel>>& labels, const std::string& text) {
    for (const Ref<UILabel>& label : labels)
      label->set_text(text);
  };
  const auto best = [](const std::string& key) {
    return fmt::format(fmt::runtime(Localizer::Get("results.arena.best")), PlayerPrefs::GetInt(key));
  };
  show(view.pointsLabels, std::to_string(MatchScores::Current().get_MatchScore()));
  show(view.bestPointsLabels, best(PreferenceKeys::get_BestArenaRunScorePrefKey()));
  show(view.bestKillsLabels, best(PreferenceKeys::get_ArenaBestScorePrefKey()));
  show(view.bestWavesLabels, best(PreferenceKeys::get_ArenaBestWavePrefKey()));
  if (view.recordMarker) view.recordMarker->SetActive(record);
  // At the top level a run earns nothing, and the panel says nothing of experience.
  const bool canEarn =
      PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() < PlayerExperience::kMaxLevel;
  if (view.rewardRoot) view.rewardRoot->SetActive(canEarn);
  ShowAmount(view.experienceLabels, experience, "results.experience");
  for (const Ref<UILabel>& label : view.experienceHintLabels) {
    label->gameObject()->SetActive(experience == 0);
    label->set_text(fmt::format(fmt::runtime(Localizer::Get("results.arena.experienceHint")),
                                LevelEvaluation::GetArenaExperienceThreshold()));
  }
}

void LevelRewardPanels::ReportBoxAchievement() {
  std::string id;
  // Box one has a separate id on iOS, and box two has one id whatever the platform. Box three has
  // none here, so its finale ends at the warning.
  if (LevelEvaluation::IsBoxOneFinale()) {
    id = PlatformInfo::get_Platform() == PlatformInfo::kIos ? kAchievementIosBoxOne : kAchievementBoxOne;
  } else if (LevelEvaluation::IsBoxTwoFinale()) {
    id = kAchievementBoxTwo;
  }
  if (id.empty()) {
    Log::Warning("No achievement belongs to the end of {}", CampaignLevelState::currentLevelName);
    return;
  }
  if (BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore) return;
  Log::Info("Achievement {} reached", id);
  AchievementsService::get_Instance().ReportAchievementProgress(id, 100);
}

Routine LevelRewardPanels::RewardSoundRoutine() {
  // After the level bar's own sound.
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // With no PlayerExperience the wait is the fixed 0.5 seconds; with one it is the length of its
  // gain sound, or 0 if it has none.
  const float wait = !experience                   ? kGainSoundSeconds
                     : experience->get_GainSound() ? experience->get_GainSound()->length()
                                                   : 0;
  co_await WaitForSeconds(wait);
  if (rewardSound && SoundOptions::SoundEnabled) NGUITools::PlaySound(rewardSound);
}

void LevelRewardPanels::OnRewardPanelContinue() {
  ClickSound::Play();
  screen->actionsRoot->SetActive(true);
  screen->rewardPanel->SetActive(false);
  // Outside the arena the stars play next, if they have templates. Unlike the score panel's
  // handler, this one does not call ShowActions itself.
  if (!ScreenController::IsArena() && screen->stars->HasTemplates()) screen->stars->Play();
}

void LevelRewardPanels::OnScorePanelContinue() {
  ClickSound::Play();
  screen->actionsRoot->SetActive(true);
  if (screen->scorePanel) screen->scorePanel->SetActive(false);
  screen->exits->ShowActions();
}

}  // namespace quenzo
