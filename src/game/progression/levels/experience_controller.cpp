/*
 * Drives the level bar and the windows that open when a level is gained. PlayerExperience holds
 * the values and the view draws them, while the code here clamps, formats and times what passes
 * between the two. A gain enters through AnimateExperienceGain, which either fills the bar within
 * the level or starts LevelUpSequence. That coroutine waits until the match table or results
 * screen lets go, and then asks the view for the window. Closing the window leads to a bonus
 * window, to an item in the armoury, or back to the screens behind, whose input stays off until
 * then.
 */
#include "game/progression/levels/experience_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/content_node.h"
#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/pending_item_offers.h"
#include "game/items/inventory/trial_offer_groups.h"
#include "game/items/registry/item_registry.h"
#include "game/items/rewards/level_up_card.h"
#include "game/items/rewards/level_up_item_cell.h"
#include "game/localization/localizer.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/dimmer.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

// The experience that completes the player's current level. This table is indexed by the level
// itself, while the reward tables in DescribeLevel are indexed by level - 1. Callers must have
// checked that PlayerExperience::Instance exists.
int LiveThreshold() {
  return At(PlayerExperience::experienceThresholds(), PlayerExperience::Instance->get_CurrentLevel());
}

bool IsAtMaxLevel() {
  return PlayerExperience::Instance->get_CurrentLevel() == PlayerExperience::kMaxLevel;
}

// The main menu has a top bar of its own, until a full-screen window covers it.
bool NeedsBackground() {
  if (SceneLoader::get_ActiveSceneName() != SceneNames::kMainMenu || ArmouryVisibility::IsLobbyShown()) return true;
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (menu && menu->mainPage && menu->mainPage->activeInHierarchy()) return true;
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  return profile && profile->get_IsOpen();
}

}  // namespace

QUENZO_REGISTER(ExperienceController);

void ExperienceController::Describe(Schema<ExperienceController>& schema) {
  schema.Required("view", &ExperienceController::view);
}

void ExperienceController::Awake() {
  if (Instance) Log::Warning("A second level display replaces the first");
  Instance = this;
}

void ExperienceController::Start() {
  // The bar starts hidden, and stays so until UpdateLevelBar is called with true.
  UpdateLevelBar(false);
  Localizer::LanguageChanged.Add(this, &ExperienceController::RefreshFromPlayer);
  SceneLoader::get_Instance()->BeforeLoad.Add(this, &ExperienceController::RestoreRequestedBar);
}

// The bar stands over every screen; a window dimmed below it dims the bar as it dims the rest. The level-up windows
// are the bar's own, and leave it lit.
void ExperienceController::Update() {
  if (!view || !view->barRoot || !view->barCamera || !view->barRoot->gameObject()->activeInHierarchy()) return;
  const Ref<UIWidget> bar = view->barRoot->GetComponent<UIWidget>();
  if (!bar) return;
  const float alpha = Dimmer::AnyShownBelow(view->barCamera->depth, transform()) ? Dimmer::kLetThrough : 1;
  // Written only when it differs, as this runs every frame.
  if (bar->alpha() != alpha) bar->set_alpha(alpha);
}

// Puts the bar back to what PlayerExperience asks for before a scene loads, whatever the old scene
// had done with it.
void ExperienceController::RestoreRequestedBar() {
  if (PlayerExperience::Instance) UpdateLevelBar(PlayerExperience::Instance->get_ShowLevelBar());
}

const std::vector<int>& ExperienceController::tierThresholds() {
  return PlayerExperience::tierFirstLevels();
}

// Counts the tiers after the first whose opening level has been reached. With first levels 1, 3
// and 7, level 2 gives 0, level 6 gives 1 and level 7 gives 2. The list must have at least one
// entry, and the result is then a valid index into it, which TierBegunAt relies on.
int ExperienceController::TierOfLevel(int level) {
  const std::vector<int>& firstLevels = tierThresholds();
  return static_cast<int>(
      std::count_if(firstLevels.begin() + 1, firstLevels.end(), [level](int first) { return first <= level; }));
}

// Without a level display the stored level is used, so the tier can be asked for before the
// display exists.
int ExperienceController::GetCurrentTier() {
  return Instance ? GetTierFromLiveLevel() : GetTierFromStoredLevel();
}

int ExperienceController::GetTierFromLiveLevel() {
  return PlayerExperience::Instance ? TierOfLevel(PlayerExperience::Instance->get_CurrentLevel()) : 0;
}

int ExperienceController::GetTierFromStoredLevel() {
  return TierOfLevel(PlayerExperience::GetStoredLevel());
}

void ExperienceController::UpdateLevelBar(bool show) {
  if (!view) return;
  // Done before the early return below, because the screen under a bar that is already shown may
  // have changed and with it the need for a background.
  if (show) CommonUtils::SetActiveIfChanged(view->barBackground, NeedsBackground());
  if (IsLevelBarShown() == show) return;

  if (!show) view->StopFillAnimations();
  // The view is brought up to date before the bar becomes active, so it does not appear with old
  // numbers.
  RefreshFromPlayer();
  view->barRoot->gameObject()->SetActive(show);
}

bool ExperienceController::IsLevelBarShown() const {
  return view && view->barRoot->gameObject()->activeInHierarchy();
}

void ExperienceController::ShowLevelNumber(int level) {
  if (view) view->SetLevelNumber(Mathf::Clamp(level, 1, PlayerExperience::kMaxLevel));
}

// Sets both fills to the same value, so no gain is left waiting to be caught up. The threshold is
// that of the live level: 40 of 100 gives a fill of 0.4. At the top level the bar is full whatever
// the experience is.
void ExperienceController::ShowExperienceProgress(int experience) {
  if (!view || !PlayerExperience::Instance) return;
  view->SetProgressText(FormatProgress(Mathf::Clamp(experience, 0, LiveThreshold()), LiveThreshold()));
  const float fraction = IsAtMaxLevel() ? 1 : ProgressFraction(experience);
  view->SetGainedFill(fraction);
  view->SetHeldFill(fraction);
}

void ExperienceController::RefreshFromPlayer() {
  if (!PlayerExperience::Instance) return;
  ShowLevelNumber(PlayerExperience::Instance->get_CurrentLevel());
  ShowExperienceProgress(PlayerExperience::Instance->get_Experience());
}

// Shows a level and experience given by the caller, which need not be the player's own. It
// therefore does its own formatting and division, since FormatProgress and ProgressFraction both
// look at the live level. With a threshold of 200, an experience of 50 fills a quarter, and 250 is
// cut to 200 and shown with the text for the maximum.
void ExperienceController::ShowStanding(int level, int experience) {
  if (!view || !PlayerExperience::Instance) return;
  const int shownLevel = Mathf::Clamp(level, 1, PlayerExperience::kMaxLevel);
  const int threshold = At(PlayerExperience::experienceThresholds(), shownLevel);
  ShowLevelNumber(shownLevel);
  const int shown = Mathf::Clamp(experience, 0, threshold);
  view->SetProgressText(shownLevel == PlayerExperience::kMaxLevel || shown == threshold
                            ? Localizer::Get("level.max")
                            : Text::Format(Localizer::Get("level.progress"), shown, threshold));
  // A threshold of zero or less counts as a full bar, which also avoids dividing by zero.
  const float fraction = shownLevel == PlayerExperience::kMaxLevel || threshold <= 0
                             ? 1
                             : Mathf::Clamp01(static_cast<float>(shown) / static_cast<float>(threshold));
  view->SetGainedFill(fraction);
  view->SetHeldFill(fraction);
}

// The test for a missing camera keeps a null component from matching a null camera.
bool ExperienceController::IsBarCamera(const Ref<Component>& component) const {
  return view && view->barCamera && view->barCamera == component;
}

float ExperienceController::ProgressFraction(int experience) {
  if (!PlayerExperience::Instance) return 0;
  return Mathf::Clamp01(static_cast<float>(experience) / static_cast<float>(LiveThreshold()));
}

float ExperienceController::CurrentProgressFraction() {
  return PlayerExperience::Instance ? ProgressFraction(PlayerExperience::Instance->get_Experience()) : 0;
}

// Equality with the threshold is enough for the maximum text; AnimateExperienceGain passes the
// threshold twice to get it at the top level.
std::string ExperienceController::FormatProgress(int experience, int threshold) {
  if (experience == threshold || IsAtMaxLevel()) return Localizer::Get("level.max");
  return Text::Format(Localizer::Get("level.progress"), experience, threshold);
}

std::string ExperienceController::CurrentProgressText() {
  return FormatProgress(PlayerExperience::Instance->get_Experience(), LiveThreshold());
}

std::string ExperienceController::LevelText(int level) {
  return fmt::format("{} {}", Localizer::get_TermLevelText(), level);
}

}  // namespace quenzo

namespace quenzo {

namespace {

// Shared by HoldBusy and LevelUpSequence, so the busy flag covers the same span as the wait before
// the bar is redrawn.
constexpr float kFillSeconds = 1.2f;
constexpr size_t kShownUnlocks = 4;

// The tier that begins at this level; 0 when none does.
int TierBegunAt(int level) {
  // With first levels 1, 3 and 7, level 7 is in tier 2 and opens it, so the result is 2; level 8
  // is also in tier 2 but gives 0. Level 1 gives 0 too, so the first tier never counts as newly
  // begun.
  const int tier = ExperienceController::TierOfLevel(level);
  return ExperienceController::tierThresholds()[tier] == level ? tier : 0;
}

void MarkTierItemsAsNew(int tier) {
  if (!RemoteConfig::Instance) {
    Log::Warning("The items of tier {} cannot be marked as new", tier);
    return;
  }
  Guard(nullptr, "marking a tier's items as new", [tier] {
    std::vector<std::string> tags = TrialOfferGroups::ChainHeadTagsOfTier(tier);
    // The tier's new weapons are also offered after the coming matches, at a discount of their own.
    if (PendingItemOffers::Instance) PendingItemOffers::Instance->AddPendingOffers(tags);
    // Appended after the pending offers were added, so these upgrades are marked as new without
    // being offered at a discount.
    std::ranges::copy(UpgradeCatalogue::ChainStartsOfTier(tier), std::back_inserter(tags));
    RemoteConfig::Instance->SetNewItems(tags);
  });
}

// The reward tables start at level 1, so level 5 reads index 4. Only a level that begins a tier
// lists items.
LevelUpInfo DescribeLevel(int level, int newTier) {
  LevelUpInfo info{.hasNewItems = newTier > 0,
                   .level = level,
                   .coinReward = At(PlayerExperience::coinRewards(), level - 1),
                   .gemReward = At(PlayerExperience::gemRewards(), level - 1)};
  if (!info.hasNewItems) return info;
  const ContentNode unlocks = ContentFiles::Load("tables/levels.yaml").Require("tierUnlocks");
  // Tier 0 has no list of unlocks, so tier 2 reads the second list, at index 1. Tags beyond the
  // first four are passed over.
  for (const ContentNode& tag : unlocks[newTier - 1].Items()) {
    if (info.newItems.size() < kShownUnlocks) info.newItems.push_back(ExperienceController::ResolveItemTag(tag.Text()));
  }
  return info;
}

// Between the match's table and the next screen that is up: the match being left, a scene loading or the cover
// shown meanwhile, or the menu still starting.
bool IsScreenChanging() {
  if (MatchTableScreen::IsLeaving() || SceneManager::IsLoading()) return true;
  const std::string scene = SceneLoader::get_ActiveSceneName();
  if (scene == LoadingSceneNames::kLoading || scene == LoadingSceneNames::kTransition ||
      scene == LoadingSceneNames::kLoader)
    return true;
  const Ref<MainMenuController>& menu = MainMenuController::instance;
  // A menu object that does not exist yet counts as still starting, so the window keeps waiting
  // for it.
  return scene == SceneNames::kMainMenu && (!menu || menu->IsStartupCoverShown());
}

void EnableScreensBehind(bool enabled) {
  MenuGuards::SetMenuInputEnabled(enabled);
  ScreenController::SetInputBehaviourEnabled(enabled);
}

// A new level may have put more weapons on offer.
void ReloadItems() {
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(ExperienceController::SceneItemSetting());
}

// A scene without an item set allows everything, even a missing cell, so GoToItem has to check the
// cell again. Elsewhere the item's allowed modes must include the scene's set, and a tag unknown
// to the registry passes.
bool IsUsableHere(const Ref<LevelUpItemCell>& cell) {
  const int itemSet = ExperienceController::SceneItemSetting();
  if (itemSet == 0) return true;
  if (!cell || cell->tag.empty()) return false;
  return !ItemRegistry::GetByTag(cell->tag) ||
         std::ranges::count(ItemRegistry::GetAllowedModes(cell->tag), itemSet) > 0;
}

}  // namespace

// Plays a gain from the standing before it, moving up by one level at most. With a threshold of
// 100, going from 80 by 10 gives a surplus of -10 and stays in the level. Going from 80 by 50
// gives a surplus of 30, which becomes the experience shown in the next level. A surplus of
// exactly 0 already completes the level.
void ExperienceController::AnimateExperienceGain(int levelBefore, int experienceBefore, int amount,
                                                 Ref<AudioClip> barSound, Ref<AudioClip> levelUpSound,
                                                 Ref<AudioClip> tierUpSound) {
  if (!view || !PlayerExperience::Instance) return;
  const std::vector<int>& thresholds = PlayerExperience::experienceThresholds();
  const int sum = experienceBefore + amount;
  const int surplus = sum - At(thresholds, levelBefore);

  view->SetGainedFill(surplus < 0 ? ProgressFraction(sum) : 1);
  view->BlinkGainedFill();
  if (surplus < 0) {
    view->CatchUpHeldFill(barSound);
    view->SetProgressText(FormatProgress(sum, thresholds[levelBefore]));
    // Nobody sees the catch-up while the bar is hidden, so the held fill goes straight to its
    // final value.
    if (!IsLevelBarShown()) view->SetHeldFill(ProgressFraction(sum));
  } else {
    const int level = std::min(levelBefore + 1, PlayerExperience::kMaxLevel);
    const int threshold = At(thresholds, level);
    // The top level has nothing further to fill, so the full threshold is shown instead of the
    // surplus.
    const int shown = level == PlayerExperience::kMaxLevel ? threshold : surplus;
    const Ref<AudioClip> sound = tierUpSound && TierBegunAt(level) > 0 ? tierUpSound : levelUpSound;
    StartCoroutine(LevelUpSequence(level, shown, threshold, level > levelBefore, sound));
  }
  StartCoroutine(&ExperienceController::HoldBusy);
}

Routine ExperienceController::HoldBusy() {
  isBusy = true;
  co_await WaitForSeconds(kFillSeconds);
  isBusy = false;
}

// Shows the new level at once, then holds back the window until the fill has played and the
// current screen is done. At the top level `levelGained` is false: the screen waits and the window
// are skipped, and only the sound follows the fill.
Routine ExperienceController::LevelUpSequence(int level, int experience, int threshold, bool levelGained,
                                              Ref<AudioClip> sound) {
  view->SetLevelNumber(level);
  view->SetProgressText(FormatProgress(experience, threshold));
  isSequenceRunning = levelGained;
  const int newTier = TierBegunAt(level);
  // Done before any waiting, so the items are marked even if the window is later called off.
  if (newTier > 0) MarkTierItemsAsNew(newTier);
  co_await WaitForSeconds(kFillSeconds);

  // Uses the live level's threshold, so PlayerExperience must have reached the new level by now.
  ShowExperienceProgress(experience);
  bool called = true;
  if (levelGained && MatchTableScreen::instance) {
    isWindowDeferred = true;
    // The table is looked up anew on each check, as it may go away during the wait.
    co_await WaitWhile([] { return MatchTableScreen::instance && MatchTableScreen::instance->resultHasRewards; });
    // The window is dropped if the deferral was cleared meanwhile or the table has gone.
    called = isWindowDeferred && MatchTableScreen::instance;
  } else if (levelGained && SceneLoader::get_ActiveSceneName() == SceneNames::kResults) {
    isWindowDeferred = true;
    // Clearing `isWindowDeferred` from elsewhere ends this wait early and cancels the window.
    co_await WaitWhile([this] { return isWindowDeferred && ScreenController::IsBusy(); });
    called = isWindowDeferred;
  }

  // A window that falls due as the player leaves the match waits for the screen that he goes to, rather than
  // standing over the way there and the menu's start-up.
  if (called && levelGained) co_await WaitWhile([] { return IsScreenChanging(); });

  isSequenceRunning = false;
  if (!called) {
    // No window will come to release the balance labels.
    CurrencyShop::staticsReady = true;
    co_return;
  }
  if (levelGained) {
    // Filled in before the window is requested, and only after the waits.
    view->levelUpInfo = DescribeLevel(level, newTier);
    view->ShowLevelUpWindowNow();
  }
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(sound);
}

// The flag is set before the event is raised, so listeners already find it true. Input to the
// screens behind is turned off even when no controller exists, and HideLevelUpWindow is what turns
// it on again.
void ExperienceController::ShowLevelUpWindow(Ref<GameObject> window) {
  if (!window) return;
  window->SetActive(true);
  if (Instance) {
    Instance->isLevelUpWindowShown = true;
    LevelUpWindowShown.Raise();
  }
  EnableScreensBehind(false);
}

void ExperienceController::HideLevelUpWindow(Ref<GameObject> window) {
  if (!window) return;
  window->SetActive(false);
  if (Instance) Instance->isLevelUpWindowShown = false;
  EnableScreensBehind(true);
}

void ExperienceController::CloseLevelUpWindow() {
  if (view && view->IsAnyWindowOpen()) HideLevelUpWindow(view->GetOpenWindow()->gameObject());
  // Needed as well when no window was open, since HideLevelUpWindow did not run then.
  isLevelUpWindowShown = false;
}

// Runs once for the level-up window and again for the bonus window. At the bonus level the first
// close turns the flag on and shows the bonus, leaving the input behind disabled. The second close
// finds the flag on, turns it off and hides the window.
void ExperienceController::OnLevelUpWindowClosed(Ref<GameObject> window) {
  ReloadItems();
  isLevelTwoBonusShown = !isLevelTwoBonusShown && RemoteSettings::LevelUpBonusEnabled &&
                         PlayerExperience::Instance->get_CurrentLevel() == PriceRules::Get().levelUpBonusLevel;
  if (isLevelTwoBonusShown) {
    view->ShowLevelTwoBonus(RemoteSettings::LevelUpBonusGems, RemoteSettings::LevelUpBonusCoins);
  } else {
    HideLevelUpWindow(window);
  }
}

void ExperienceController::GoToItem(Ref<GameObject> window, Ref<LevelUpItemCell> cell) {
  if (ModeFlags::Current().isLastStanding) return;
  if (!IsUsableHere(cell)) {
    ReturnToLobby(window);
  } else if (!LobbyHub::Instance || !cell) {
    Log::Warning("The unlocked item cannot be shown in the armoury");
    ReturnToLobby(window);
  } else {
    StartCoroutine(OpenItemInLobbyRoutine(window, cell->tag, cell->category));
  }
}

void ExperienceController::ReturnToLobby(Ref<GameObject> window) {
  StartCoroutine(ReturnToLobbyRoutine(window));
}

// The window is hidden last, a frame after the lobby is shown, so it covers the change and the
// screens behind get no input until it is over.
Routine ExperienceController::ReturnToLobbyRoutine(Ref<GameObject> window) {
  ReloadItems();
  co_await NextFrame();
  ArmouryVisibility::SetLobbyShown(true);
  co_await NextFrame();
  HideLevelUpWindow(window);
}

// The tag is taken by value because the coroutine goes on using it after the caller has returned,
// when the cell may be gone.
Routine ExperienceController::OpenItemInLobbyRoutine(Ref<GameObject> window, std::string tag, int category) {
  // A weapon is replaced by the one that ChainOwnership names for its chain; an empty answer keeps
  // the unlocked tag.
  if (ArmouryCategories::IsWeaponCategory(category)) {
    if (const std::string next = ChainOwnership::NextInChainOrGranted(tag); !next.empty()) tag = next;
  }
  // Must come before the lobby is shown, as the choice applies to its next showing.
  LobbyHub::Instance->get_Choice()->ChooseForNextShow({tag, category});
  co_await ReturnToLobbyRoutine(window);
  LobbyHub::Instance->LayoutCategoryColumns();
}

// Gives 0 for a scene that is not in the table, which IsUsableHere takes as no restriction.
int ExperienceController::SceneItemSetting() {
  const auto& itemSets = MapGroups::MapItemSets();
  const auto found = itemSets.find(SceneLoader::get_ActiveSceneName());
  return found == itemSets.end() ? 0 : found->second;
}

// Looks up once only: a replacement that has a replacement of its own is not followed further.
std::string ExperienceController::ResolveItemTag(const std::string& tag) {
  const auto& replacements = ItemLinks::SlotSubstitutions();
  const auto found = replacements.find(tag);
  return found == replacements.end() ? tag : found->second;
}

}  // namespace quenzo
