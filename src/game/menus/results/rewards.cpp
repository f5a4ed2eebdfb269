// The reward panel after a good campaign result, the arena's record panel, and the final buttons.
#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_scores.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/localization/localizer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/progression/campaign/campaign_boxes.h"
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
// Indexed by FinaleIndex, as are kBoxRewardTerms and kFinaleShares: the three tables must keep the
// same order and length.
constexpr const char* kBoxCompleteTerms[] = {"results.boxOneComplete", "results.boxTwoComplete",
                                             "results.boxThreeComplete"};
constexpr const char* kBoxRewardTerms[] = {"results.boxOneReward", "results.boxTwoReward", "results.boxThreeReward"};
constexpr const char* kAchievementIosBoxOne = "quenzo.campaign.box1";
constexpr const char* kAchievementBoxOne = "quenzo_campaign_box1";
constexpr const char* kAchievementBoxTwo = "quenzo.campaign.box2";

// The stories posted from the two panels, and the parameters that name what they are about.
constexpr char kRecordStory[] = "beat";
constexpr char kBoxStory[] = "clear";
constexpr char kArenaKey[] = "arena";
constexpr char kLevelKey[] = "level";
constexpr char kBoxKey[] = "box";
constexpr char kRecordPostText[] = "A new arena record in Quenzo!";
constexpr char kRecordContext[] = "Arena record";
constexpr char kLevelShareFormat[] = "I cleared level {} {} in Quenzo!";
// Of the three finales in order: what is posted, and the name of the window to the analytics.
constexpr std::pair<const char*, const char*> kFinaleShares[] = {
    {"I saved Harvest Hollow in Quenzo!", "Box one complete"},
    {"I silenced the Rustworks in Quenzo!", "Box two complete"},
    {"I took back the stars in Quenzo!", "Campaign complete"}};

// Without a premium account the factor is 1, so callers can multiply without a test of their own.
int Multiplier() {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  return premium ? premium->get_RewardFactor() : 1;
}

bool HasProfileMultiplier() {
  return PremiumAccount::get_Instance() && Multiplier() > 1;
}

// The order of the tests is the order of the three finale tables. -1 means no finale and must
// never reach an index.
int FinaleIndex() {
  if (ScreenController::IsBoxOneFinale()) return 0;
  if (ScreenController::IsBoxTwoFinale()) return 1;
  if (ScreenController::IsBoxThreeFinale()) return 2;
  return -1;
}

// The scale is written on hidden icons too, so an icon does not keep one from an earlier call.
void ShowIcon(const Ref<UIWidget>& icon, bool shown, float scale) {
  if (!icon) return;
  icon->gameObject()->SetActive(shown);
  icon->transform()->set_localScale(Vector3::one * scale);
}

// An amount of 5 gives "+5 " and the unit's wording for five. Zero is written as "+0" as well;
// hiding an empty reward is left to the caller.
void ShowAmount(const std::vector<Ref<UILabel>>& labels, int amount, std::string_view unitTerm) {
  for (const Ref<UILabel>& label : labels) {
    label->set_text(fmt::format("{}{} {}", kAmountLead, amount, Localizer::GetForCount(unitTerm, amount)));
  }
}

// The labels get their text, such as "x2", whether or not the marker is shown. The marker may be
// missing.
void ShowMultiplier(const Ref<GameObject>& marker, bool shown, const std::vector<Ref<UILabel>>& labels, int factor) {
  if (marker) marker->SetActive(shown);
  for (const Ref<UILabel>& label : labels)
    label->set_text(fmt::format("{}{}", kMultiplierLead, factor));
}

}  // namespace

// The record panel's share window: the arena's own post kinds, and the arena that was played.
void ScreenController::SetUpScoreSharing() {
  if (!scoreSharePanel) return;
  scoreSharePanel->SetPostKinds(1);
  scoreSharePanel->set_MicroblogPostKind(3);
  // The arena is looked up when the story is posted, so the callback holds no copy from set-up
  // time.
  scoreSharePanel->onSocialPost = [] {
    const auto& arenas = MapGroups::SoloMapSequence();
    const int index = OfflinePlay::SoloMapPosition;
    // The bounds test covers a negative position as well as one past the last arena; both post an
    // empty name.
    const std::string arena = index >= 0 && index < std::ssize(arenas) ? arenas[index] : "";
    FacebookManager::PostStory(kRecordStory, kArenaKey, 1, {{kArenaKey, arena}});
  };
  scoreSharePanel->useAlternateLayout = false;
  scoreSharePanel->postTextProvider = [] { return std::string(kRecordPostText); };
  scoreSharePanel->contextName = kRecordContext;
}

// The reward panel's share window: the level, or the box that its last level completes.
void ScreenController::SetUpRewardSharing() {
  if (!rewardSharePanel) return;
  const CampaignLevel* level = nullptr;
  // Also sets level, which the next line reads, so the two lines cannot be swapped.
  const std::string title = GetLevelTitle(level);
  std::string text = fmt::format(kLevelShareFormat, level ? level->numberText : "", title);
  std::string label = kContextText;
  if (lastLevelOfBox) {
    // Both strings are assigned from one table row. With -1 the level's text and the default label
    // stand.
    if (const int finale = FinaleIndex(); finale >= 0) std::tie(text, label) = kFinaleShares[finale];
  }
  const int rewardKind = lastLevelOfBox ? 0 : 1;
  rewardSharePanel->SetPostKinds(rewardKind);
  rewardSharePanel->postTextProvider = [text] { return text; };
  rewardSharePanel->contextName = label;
  rewardSharePanel->useAlternateLayout = true;
  // Copies the flag and the kind, because the post may come long after this method has returned.
  // The same kind goes to SetPostKinds and to the story: 0 for a box, 1 for a level.
  rewardSharePanel->onSocialPost = [box = lastLevelOfBox, rewardKind] {
    if (box) {
      FacebookManager::PostStory(kBoxStory, kBoxKey, 0, {{kBoxKey, CampaignLevelState::currentBoxName}});
    } else {
      FacebookManager::PostStory(kRecordStory, kLevelKey, rewardKind,
                                 {{kLevelKey, CampaignLevelState::currentLevelName}});
    }
  };
}

// Pays for reaching three stars only when the earlier best was lower: 3 after 2 pays, 3 after 3
// gives 0. It is also 0 at the top level or without a PlayerExperience. The multiplier is not
// applied here; ShowRewards does that.
int ScreenController::ThreeStarExperience(int stars, int previousStars) {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  const bool earned =
      stars == 3 && previousStars <= 2 && experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel;
  return earned ? RulesOfPlay::Get().threeStarExperience : 0;
}

// Works out the rewards, pays them, then fills the panel from the same numbers. The evaluation
// must have set stars, previousStars, improved and boxCompletedNow beforehand. Nothing here clears
// those flags, so a second call would pay again.
void ScreenController::ShowRewards() {
  const int factor = Multiplier();
  int coins = 0;
  int gems = 0;
  if (boxCompletedNow || improved) {
    // Only the star coins are multiplied; the box's coins are added afterwards as they are. With a
    // cap of 3, 3 stars, factor 2 and a box worth 10 coins, the total is 3 * 2 + 10 = 16. The
    // box's gems are not multiplied either.
    coins = std::min(GetStarCap(), stars) * factor;
    if (boxCompletedNow) {
      gems = GetBoxCompletionGems();
      coins += GetBoxCompletionCoins();
      ReportBoxAchievement();
    }
    if (coins > 0) CurrencyShop::AddCoins(coins, true, CurrencyGrantSource::Earned);
    if (gems > 0) CurrencyShop::AddGems(gems, true, CurrencyGrantSource::Earned);
  }

  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // Decided separately from the coins, by star counts and level rather than by the improved flag.
  int gained = ThreeStarExperience(stars, previousStars);
  // The box bonus may be absent, so it is tested before it is read, and at the top level it is
  // dropped.
  if (boxExperienceBonus && experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel)
    gained += *boxExperienceBonus;
  // Unlike the coins, the whole sum is multiplied: 10 for the stars and 20 for the box at factor 2
  // pay 60.
  gained *= factor;
  // Without the level bar the experience still goes to the player.
  if (gained != 0 && experience) experience->AddExperience(gained);

  // Experience on its own neither starts this sound nor sets the two flags.
  if (coins > 0 || gems > 0) {
    StartCoroutine(RewardSoundRoutine());
    gemsGranted = gems > 0;
    coinsGranted = coins > 0;
  }
  // The finale of box three shows an extra icon, and the whole set is drawn at 0.8 of its size.
  const float scale = boxCompletedNow && IsBoxThreeFinale() ? kFinaleIconScale : 1.0f;
  SetUpRewardSharing();
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  const bool linked = premium && premium->get_IsActive();
  const RewardPanelView& view = *rewardView;
  if (view.linkHint) view.linkHint->SetActive(!linked);
  if (view.linkedMark) view.linkedMark->SetActive(linked);
  // A win short of three stars pays no experience: the panel says what would, while it still can.
  if (view.experienceHint) {
    const bool couldEarn =
        experience && experience->get_CurrentLevel() < PlayerExperience::kMaxLevel && previousStars <= 2;
    // Two stars after one, below the top level, show the hint. A box bonus makes gained non-zero
    // and hides it, and so does an earlier three-star result, since that reward is then no longer
    // open.
    const bool shown = gained == 0 && stars < 3 && couldEarn;
    view.experienceHint->SetActive(shown);
    // The label is looked up by its object's name, so renaming the child would leave the hint with
    // its old text.
    const Ref<Transform> label = view.experienceHint->transform()->Find("Label");
    if (shown && label) {
      label->GetComponent<UILabel>()->set_text(
          fmt::format(fmt::runtime(Localizer::Get(kThreeStarsTerm)), RulesOfPlay::Get().threeStarExperience));
    }
  }
  const int finale = FinaleIndex();
  // Both label lists follow the same rule, each paired with its own table of terms.
  for (const auto& [labels, terms] :
       {std::pair{&view.boxCompleteLabels, kBoxCompleteTerms}, std::pair{&view.boxRewardLabels, kBoxRewardTerms}}) {
    for (const Ref<UILabel>& label : *labels) {
      label->gameObject()->SetActive(boxCompletedNow);
      // A completed box that is no known finale shows the labels with the text they already have.
      if (boxCompletedNow && finale >= 0) label->set_text(Localizer::Get(terms[finale]));
    }
  }
  for (const Ref<UILabel>& label : view.ordinaryLabels)
    label->gameObject()->SetActive(!boxCompletedNow);

  ShowIcon(view.coinIcon, coins > 0, scale);
  ShowAmount(view.coinAmountLabels, coins, "results.coins");
  // Hidden on a completed box, where the coin total includes a part that the factor did not touch.
  ShowMultiplier(view.coinMultiplierMarker, HasProfileMultiplier() && !boxCompletedNow, view.coinMultiplierLabels,
                 factor);
  ShowIcon(view.gemIcon, gems > 0, scale);
  ShowAmount(view.gemAmountLabels, gems, "results.gems");
  ShowMultiplier(view.gemMultiplierMarker, HasProfileMultiplier() && !boxCompletedNow, view.gemMultiplierLabels,
                 factor);
  ShowIcon(view.experienceIcon, gained > 0, scale);
  ShowAmount(view.experienceAmountLabels, gained, "results.experience");
  // This marker depends on the factor alone, because all of the experience was multiplied.
  ShowMultiplier(view.experienceMultiplierMarker, factor > 1, view.experienceMultiplierLabels, factor);
  ShowIcon(view.boxThreeIcon, boxCompletedNow && IsBoxThreeFinale(), scale);
  // Comes after the last icon has been switched, so that the grid lays out the final set.
  if (view.grid) view.grid->Reposition();
}

// Only displays: the experience passed in is already multiplied and paid by the caller. Without an
// arena view it does nothing.
void ScreenController::ShowArenaRun(int experience, bool record) {
  if (!arenaView) return;
  const ArenaRunView& view = *arenaView;
  const auto show = [](const std::vector<Ref<UILabel>>& labels, const std::string& text) {
    for (const Ref<UILabel>& label : labels)
      label->set_text(text);
  };
  // Takes a preference key, not a value, and puts the stored number into the localized pattern.
  const auto best = [](const std::string& key) {
    return fmt::format(fmt::runtime(Localizer::Get("results.arena.best")), PlayerPrefs::GetInt(key));
  };
  show(view.pointsLabels, std::to_string(MatchScores::get_MatchScore()));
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
    // The hint with the score needed for experience is shown only for a run that earned none,
    // though its text is written in either case.
    label->gameObject()->SetActive(experience == 0);
    label->set_text(
        fmt::format(fmt::runtime(Localizer::Get("results.arena.experienceHint")), GetArenaExperienceThreshold()));
  }
}

// ShowRewards calls this once a box has been completed. Box one has its own id on iOS, while box
// two uses one id on all platforms.
void ScreenController::ReportBoxAchievement() {
  std::string id;
  if (IsBoxOneFinale()) {
    id = PlatformInfo::get_Platform() == PlatformInfo::kIos ? kAchievementIosBoxOne : kAchievementBoxOne;
  } else if (IsBoxTwoFinale()) {
    id = kAchievementBoxTwo;
  }
  // The finale of box three ends here too, as no id is assigned to it above.
  if (id.empty()) {
    Log::Warning("No achievement belongs to the end of {}", CampaignLevelState::currentLevelName);
    return;
  }
  // Tested after the id, so a box without an achievement is logged in this edition as well, but
  // nothing is reported.
  if (BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore) return;
  Log::Info("Achievement {} reached", id);
  AchievementsService::get_Instance().ReportAchievementProgress(id, 100);
}

Routine ScreenController::RewardSoundRoutine() {
  // After the level bar's own sound.
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // Three cases: no PlayerExperience waits half a second, one with a gain sound waits for the
  // length of that clip, and one without a sound does not wait.
  const float wait = !experience                   ? kGainSoundSeconds
                     : experience->get_GainSound() ? experience->get_GainSound()->length()
                                                   : 0;
  co_await WaitForSeconds(wait);
  // The sound option is read after the wait, so switching sound off in the meantime still silences
  // it.
  if (rewardSound && SoundOptions::SoundEnabled) NGUITools::PlaySound(rewardSound);
}

void ScreenController::OnRewardPanelContinue() {
  ClickSound::Play();
  actionsRoot->SetActive(true);
  rewardPanel->SetActive(false);
  // Campaign results go on to the stars, but only if both star templates exist.
  if (!MatchType::InOfflineArena && filledStarTemplate && emptyStarTemplate) StartCoroutine(StarsRoutine());
}

// Unlike the reward panel's button, this goes straight to the final buttons, with no stars in
// between.
void ScreenController::OnScorePanelContinue() {
  ClickSound::Play();
  actionsRoot->SetActive(true);
  if (scorePanel) scorePanel->SetActive(false);
  ShowActions();
}

// Alone in the row, menu and retry stand one step apart about its middle; the step is the row's own, from the back
// button to the next one (two steps), which stay where they were placed.
void ScreenController::CentreMenuAndRetry() {
  if (!finalButtonsRoot) return;
  const Ref<UIWidget> row = finalButtonsRoot->GetComponent<UIWidget>();
  if (!row) return;
  // Corners 0 and 2 lie diagonally opposite, so the mean of their x values is the middle of the
  // row.
  const Corners corners = row->worldCorners();
  const float middle = (corners[0].x + corners[2].x) / 2;
  // Buttons 0 and 2 are two steps apart, so a quarter of their distance is half a step. With the
  // row from 0 to 10 and those buttons at 1 and 9, half is 2: button 1 goes to 3 and button 3 to
  // 7, one step of 4 apart.
  const float half =
      (actionButtons.at(2)->transform()->position().x - actionButtons.at(0)->transform()->position().x) / 4;
  for (const auto& [button, offset] : {std::pair{actionButtons.at(1), -half}, std::pair{actionButtons.at(3), half}}) {
    const Ref<Transform> place = button->transform();
    // Only x changes; each button keeps its own height and depth.
    place->set_position(Vector3{middle + offset, place->position().y, place->position().z});
  }
}

void ScreenController::ShowActions() {
  // Marks the screen as busy while the buttons change. It has to be lowered on every way out,
  // hence the catch that resets it and throws on.
  showingActions = true;
  try {
    // Everything is hidden first, so that only buttons 1 and 3 end up visible, whatever was shown
    // before.
    for (const Ref<GameObject>& button : actionButtons)
      button->SetActive(false);
    if (windowButton) windowButton->SetActive(false);
    if (finalButtonsRoot) finalButtonsRoot->SetActive(true);
    // at() throws on a list that is too short, which leads to the catch below instead of reading
    // past the end.
    actionButtons.at(1)->SetActive(true);
    actionButtons.at(3)->SetActive(true);
    CentreMenuAndRetry();
    if (windowButton) windowButton->SetActive(true);
    // The flag covers only the start of this routine: it is lowered as soon as the call returns,
    // not when the routine has finished.
    StartCoroutine(FollowUpRoutine());
  } catch (...) {
    showingActions = false;
    throw;
  }
  showingActions = false;
}

}  // namespace quenzo
