/*
 * Presents what a finished match gave the player and passes control on to the table's result.
 * There are two ways in: ShowTableRewards fills the labels and shows the result at once, while
 * ShowRewardWindow parks the title and team outcome on the screen and opens a window first.
 * Closing that window leads through OnRewardWindowClosed to ApplyResultOnce, which reads the
 * parked values back, so they must be set before it runs. `resultApplied` links the two ends:
 * opening a window clears it, applying the result sets it. Sharing and the league's egg and
 * pictures stand apart from this path.
 */
#include "game/match/results/result_rewards.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/show.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/ui_label.h"
#include "game/core/platform/platform_info.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/results/reward_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// The table's labels carry a plus sign and the window's do not: 15 coins read "+15 coins" in the
// table and "15 coins" in the window.
constexpr char kRewardFormat[] = "+{} {}";
constexpr char kWindowRewardFormat[] = "{} {}";
constexpr char kMultiplierPrefix[] = "x";
constexpr char kShareEvent[] = "Result Shared";
constexpr char kShareSourceKey[] = "source";
constexpr char kShareNetworkKey[] = "network";
constexpr char kSocialValue[] = "social";
constexpr char kMicroblogValue[] = "microblog";
constexpr char kStoryAction[] = "share";
constexpr char kStoryObject[] = "match_result";
constexpr char kModeKey[] = "mode";
constexpr char kLeagueSkinPicture[] = "items/rewards/league_skin_";
constexpr int kSocialKind = 1;
constexpr int kMicroblogKind = 2;
constexpr int kWindowsStore = 19;

// Posts name the mode in lower case.
std::string ModeName(int mode) {
  std::string name = GameMode::Name(mode);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Handed over as a function rather than a finished string, so the text is looked up when the post
// is made.
std::string ShareText() {
  return Localizer::Get(ResultRewards::kShareText);
}

void PostToSocialNetwork(int kind) {
  FacebookManager::PostStory(kStoryAction, kStoryObject, kind,
                             {{kModeKey, ModeName(MatchModeState::get_CurrentMode())}});
}

// The modes in which the remote multiplier offer counts. In any other mode only an active premium
// account can raise the multipliers in ShowRewardWindow.
bool IsRewardedMode(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kTeamFight || mode == GameMode::kCaptureTheFlag ||
         mode == GameMode::kCapturePoints;
}

}  // namespace

QUENZO_REGISTER(ResultRewards);

void ResultRewards::Describe(Schema<ResultRewards>& schema) {
  schema.Required("screen", &ResultRewards::screen)
      .Field("currencyLabels", &ResultRewards::currencyLabels)
      .Field("experienceLabels", &ResultRewards::experienceLabels)
      .Method("ShareResult", &ResultRewards::ShareResult)
      .Method("OnRewardWindowClosed", &ResultRewards::OnRewardWindowClosed);
}

// The labels show the amounts passed in even when `noRewards` is set; only the awards drop to 0.
// With 15 coins and `noRewards`, the label still reads 15 while `currencyAward` is 0.
void ResultRewards::ShowTableRewards(const std::string& title, int currency, int experience, bool noRewards,
                                     TeamOutcome teamResult) {
  currencyAward = noRewards ? 0 : currency;
  experienceAward = noRewards ? 0 : experience;
  SetTexts(currencyLabels, fmt::format(kRewardFormat, currency, Localizer::GetForCount("common.coins", currency)));
  SetTexts(experienceLabels, fmt::format(kRewardFormat, experience, Localizer::get_TermExperienceText()));
  Show(screen->rewardsPanel, true);
  screen->ShowMatchResult(title, teamResult, false);
}

// Runs once per result: repeated calls return at the guard until AwaitResult or ShowRewardWindow
// clears the flag.
void ResultRewards::ApplyResultOnce() {
  if (resultApplied) return;
  rewardWindow = nullptr;
  screen->ShowMatchResult(screen->pendingTitle, screen->pendingTeamResult, false);
  if (const Ref<MatchNetworkPlayer> own =
          ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr) {
    // Clears the local player's mark for this result, so it is no longer set when the next one
    // comes.
    own->rewardsGranted = false;
  } else {
    // Without a local network player there is no match left to serve, and the object goes. The
    // table screen and its other parts are components of the same object, so they go with it.
    Destroy(gameObject());
  }
  resultApplied = true;
}

void ResultRewards::OnRewardWindowClosed() {
  // Stops the calls the window still has scheduled before the result is applied. On a second call
  // the reference is already null and ApplyResultOnce returns early.
  if (rewardWindow) rewardWindow->CancelInvoke();
  ApplyResultOnce();
}

void ResultRewards::ShowRewardWindow(const std::string& title, int currency, int experience, bool noRewards,
                                     bool hideExtra, TeamOutcome teamResult) {
  // Must be cleared before the window can close, or ApplyResultOnce would take the result as
  // already shown and return.
  resultApplied = false;
  currencyAward = noRewards ? 0 : currency;
  experienceAward = noRewards ? 0 : experience;
  const std::string currencyText =
      fmt::format(kWindowRewardFormat, currency, Localizer::GetForCount("common.coins", currency));
  const std::string experienceText = fmt::format(kWindowRewardFormat, experience, Localizer::get_TermExperienceText());

  const int mode = MatchModeState::get_CurrentMode();
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  const bool offerActive = IsRewardedMode(mode) && config && config->get_IsMultiplierActive();
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  // `linked` holds whether the premium account is active for this match; together with
  // `offerActive` it picks both the multipliers and the window's row.
  const bool linked = premium && premium->get_IsActiveForMatch();
  int experienceMultiplier = 1;
  int currencyMultiplier = 1;
  if (offerActive || linked) {
    // The offer never counts in these two modes, so here the factor comes from the premium account
    // alone. In the other modes both multipliers come from the reward tables, where true asks for
    // the currency's and false for the experience's.
    const bool accountModes = mode == GameMode::kCoop || mode == GameMode::kLastStanding;
    const int factor = premium ? premium->get_RewardFactor() : 1;
    experienceMultiplier = accountModes ? factor : MatchRewardTables::GetMultiplier(false);
    currencyMultiplier = accountModes ? factor : MatchRewardTables::GetMultiplier(true);
  }

  // The window becomes a sibling of the table's body, so hiding the body does not hide the window.
  rewardWindow = CreateRewardWindow(hideExtra, screen->tableBody->transform()->parent());
  // The captured `screen` is this component, not the table screen, and it is tested when the
  // window closes rather than when it opens.
  rewardWindow->onClosed = [screen = Ref<ResultRewards>(this)] {
    if (screen) screen->OnRewardWindowClosed();
  };
  if (const Ref<RewardWindowContent> content = rewardWindow->content) {
    // Row 0 is for offer and premium together, 1 for premium alone, 2 for the offer alone and 3
    // for neither. A cooperative match with premium active therefore always gets row 1.
    const int row = offerActive && linked ? 0 : linked ? 1 : offerActive ? 2 : 3;
    content->Present(row, experienceMultiplier, currencyMultiplier, currency, currencyText, experienceText,
                     kMultiplierPrefix);
  }

  Show(screen->rewardsPanel, true);
  Show(screen->titlePanel, false);
  Show(screen->nextMatchButton, false);
  Show(screen->shareGroup, PlatformInfo::get_Platform() != kWindowsStore);
  // Kept on the screen until the window closes, when ApplyResultOnce passes both to
  // ShowMatchResult.
  screen->pendingTeamResult = teamResult;
  screen->pendingTitle = title;

  // The match's end has saved what the window shows.
  if (experienceAward > 0 && PlayerExperience::Instance)
    PlayerExperience::Instance->ShowGain(screen->result->experienceShown);
  // Tests the award and not the amount shown, so a match that pays nothing announces no coins
  // although the window names a sum.
  if (currencyAward > 0) StartCoroutine(CurrencyShop::TellCoinsGranted());
}

// Builds and places the window but leaves `onClosed` to the caller, since a static method has no
// result to apply.
Ref<RewardWindow> ResultRewards::CreateRewardWindow(bool hideExtra, Ref<Transform> parent) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kRewardWindowPrefab);
  const Ref<GameObject> object = Instantiate(prefab);
  const Ref<RewardWindow> window = object->GetComponent<RewardWindow>();
  window->socialPostKind = 1;
  window->microblogPostKind = 1;
  window->microblogPostKind = 2;
  window->onShare = [] { PostToSocialNetwork(kSocialKind); };
  window->showExtra = !hideExtra;
  window->textFactory = ShareText;
  window->sourceText = kShareSource;
  object->transform()->SetParent(parent, false);
  // Covers the children too, as a layer belongs to each object and is not inherited from the
  // parent.
  object->SetLayerRecursively(LayerMask::NameToLayer(MatchTableScreen::kUiLayer));
  object->transform()->set_localPosition({0, 0, -130});
  object->transform()->set_localRotation(Quaternion::identity);
  object->transform()->set_localScale(Vector3::one);
  // Comes after the callbacks, texts and flags are set, so the window has them all when it binds.
  window->Bind();
  return window;
}

// Tries both networks independently: each needs its own login and its own limit not yet reached,
// so one call can make two posts, one or none. An event is logged only for a network that was
// posted to.
void ResultRewards::ShareResult() {
  socialShareKind = kSocialKind;
  microblogShareKind = kMicroblogKind;
  shareTextFactory = ShareText;
  shareSource = kShareSource;
  const Ref<PlatformBridge> bridge = PlatformBridge::Instance;
  if (bridge && PlatformBridge::IsNotWindowsStore() && PlatformBridge::IsLoggedIn() &&
      bridge->IsBelowLimit(microblogShareKind)) {
    bridge->PostAndRecord(shareTextFactory(), microblogShareKind);
    AnalyticsFacade::LogEvent(kShareEvent, {{kShareSourceKey, shareSource}, {kShareNetworkKey, kMicroblogValue}});
  }
  const Ref<FacebookManager> social = FacebookManager::Instance;
  if (social && FacebookManager::IsNotWindowsStore() && FacebookManager::IsLoggedIn() &&
      social->IsBelowLimit(socialShareKind)) {
    PostToSocialNetwork(socialShareKind);
    AnalyticsFacade::LogEvent(kShareEvent, {{kShareSourceKey, shareSource}, {kShareNetworkKey, kSocialValue}});
  }
}

std::string ResultRewards::LeagueEggKey(int league) {
  // The enumerator's name is part of the stored key, so renaming a league would make its egg count
  // as not yet given.
  return kLeagueEggKeyPrefix + EnumName(static_cast<League>(league));
}

// The egg of a league is given once, the first time the player reaches it; a league without one is not asked again.
std::string ResultRewards::AwardLeagueEgg() {
  try {
    // The stored league is one below the number used for the key and the egg definitions: a stored
    // 2 looks for the egg of league 3.
    const int league = RankProgress::get_Instance()->league + 1;
    const std::string key = LeagueEggKey(league);
    if (Storage::GetInt(key) != 0) return {};
    std::string result;
    const Ref<EggsManager> eggs = EggsManager::get_Instance();
    const std::vector<EggDefinition> definitions = eggs ? eggs->GetDefinitions() : std::vector<EggDefinition>{};
    const auto found =
        std::ranges::find_if(definitions, [&](const EggDefinition& egg) { return egg.league == league; });
    if (found != definitions.end()) {
      // An egg that could not be laid yet, for want of the server's clock, is given at the next promotion's result.
      if (!eggs->AddEggById(found->id)) {
        Log::Warning("The egg {} waits for the server's clock", found->id);
        return {};
      }
      result = found->id;
    } else {
      Log::Error("No egg is given for reaching the league {}", EnumName(static_cast<League>(league)));
    }
    // Written last, so a failed or throwing AddEggById leaves the key at 0 and the egg is tried
    // again. A league with no egg defined is marked here too, and returns an empty id.
    Storage::SetInt(key, 1);
    return result;
  } catch (const std::exception& error) {
    Log::Error("The league's egg could not be given: {}", error.what());
    return {};
  }
}

// The pictures of what the new league brings: its weapon skins, its hats, its character skins and its egg.
std::vector<Ref<Texture2D>> ResultRewards::CollectLeagueRewardPrefabs(const std::string& eggId) {
  std::vector<Ref<Texture2D>> prefabs;
  const int league = RankProgress::get_CurrentRank();
  for (const ItemSkin* skin : ItemSkinCatalogue::GetUnlockedAtRank(league))
    prefabs.push_back(ItemRegistry::LoadPrefab(skin->skinId, ItemCategory::kItemSkin, {}, true));
  ItemCategoryTable::TagsByRank unowned = ItemCategoryTable::GetUnownedTagsByRank();
  // Asked first because the subscript would insert an empty entry for a league that has none.
  if (unowned.contains(league)) {
    for (const std::string& tag : unowned[league])
      prefabs.push_back(ItemRegistry::GetUpgradeResult(tag));
  }
  for (const auto& [id, skin] : SkinsStore::definitions) {
    // The picture belongs to the league, not to the single skin, and is numbered one higher: rank
    // 2 loads "items/rewards/league_skin_3".
    if (skin.requiredRank == league)
      prefabs.push_back(Resources::Load<Texture2D>(kLeagueSkinPicture + std::to_string(league + 1)));
  }
  // Has its own handler so that an egg without a picture does not cost the player the pictures
  // gathered so far.
  try {
    if (!eggId.empty()) prefabs.push_back(ItemRegistry::LoadPrefab(eggId, ItemCategory::kEgg, {}, true));
  } catch (const std::exception& error) {
    Log::Error("The league's egg has no picture: {}", error.what());
  }
  // Pictures that failed to load are dropped, so callers get no null entries; the list may end up
  // empty.
  std::erase_if(prefabs, [](const Ref<Texture2D>& picture) { return !picture; });
  return prefabs;
}

}  // namespace quenzo
