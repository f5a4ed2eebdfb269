/*
 * Prepares what the results screen can post: the text, label and story callback of two share
 * windows, and the two direct share buttons. Awake fills the record window at once, since its
 * callback looks up the arena only when a post is made. The reward window is filled by
 * SetUpRewardSharing, which reads screen->outcome and so has to run after the level has been
 * evaluated. The buttons are polled: AllowPosts stores one flag for each service, and Update
 * combines the flags with login and quota. A click is dropped while the exits report an open
 * window.
 */
#include "game/menus/results/results_sharing.h"

#include <fmt/format.h>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/level_evaluation.h"
#include "game/menus/results/results_exits.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {
namespace {

constexpr char kNoShareText[] = "Quenzo: blocks, blasters and best friends";
// The stories posted from the two panels, and the parameters that name what they are about.
constexpr char kRecordStory[] = "beat";
constexpr char kBoxStory[] = "clear";
constexpr char kArenaKey[] = "arena";
constexpr char kLevelKey[] = "level";
constexpr char kBoxKey[] = "box";
constexpr char kRecordPostText[] = "A new arena record in Quenzo!";
constexpr char kRecordContext[] = "Arena record";
// The number comes first and the title second, in the order SetUpRewardSharing passes them.
constexpr char kLevelShareFormat[] = "I cleared level {} {} in Quenzo!";
// Of the three finales in order: what is posted, and the name of the window to the analytics.
constexpr std::pair<const char*, const char*> kFinaleShares[] = {
    {"I saved Harvest Hollow in Quenzo!", "Box one complete"},
    {"I silenced the Rustworks in Quenzo!", "Box two complete"},
    {"I took back the stars in Quenzo!", "Campaign complete"}};

// The result indexes kFinaleShares, so the tests must keep the order of that table. Outside a
// finale it is -1, which callers must rule out before indexing.
int FinaleIndex() {
  if (LevelEvaluation::IsBoxOneFinale()) return 0;
  if (LevelEvaluation::IsBoxTwoFinale()) return 1;
  if (LevelEvaluation::IsBoxThreeFinale()) return 2;
  return -1;
}

}  // namespace

QUENZO_REGISTER(ResultsSharing);

// Only the screen is required. The panels and buttons may be unset, so Update and the two set-up
// methods test them before use.
void ResultsSharing::Describe(Schema<ResultsSharing>& schema) {
  schema.Required("screen", &ResultsSharing::screen)
      .Field("rewardSharePanel", &ResultsSharing::rewardSharePanel)
      .Field("scoreSharePanel", &ResultsSharing::scoreSharePanel)
      .Field("feedShareButton", &ResultsSharing::feedShareButton)
      .Field("microblogShareButton", &ResultsSharing::microblogShareButton);
}

void ResultsSharing::Awake() {
  SetUpScoreSharing();
}

// Changes only the flags; the buttons follow at the next Update. The platform test is folded in,
// so allowing posts on a Windows Store build still leaves both flags false.
void ResultsSharing::AllowPosts(bool allowed) {
  feedShareAllowed = allowed && FacebookManager::IsNotWindowsStore();
  microblogShareAllowed = allowed && PlatformBridge::IsNotWindowsStore();
}

void ResultsSharing::WireButtons() {
  ScreenController::AddClickHandler(feedShareButton, this, &ResultsSharing::OnFeedShareClicked);
  ScreenController::AddClickHandler(microblogShareButton, this, &ResultsSharing::OnMicroblogShareClicked);
}

// A share button shows while its service is signed in to and its day's posts are not used up.
void ResultsSharing::Update() {
  if (feedShareButton) {
    // The chain stops at the first false, so quota and login are asked about only while the
    // platform and the flag permit a post.
    feedShareButton->SetActive(FacebookManager::IsNotWindowsStore() && feedShareAllowed &&
                               !FacebookManager::IsQuotaUsedOrInMatchRoom() && FacebookManager::IsLoggedIn());
  }
  if (microblogShareButton) {
    microblogShareButton->SetActive(PlatformBridge::IsNotWindowsStore() && microblogShareAllowed &&
                                    !PlatformBridge::IsQuotaUsed() && PlatformBridge::IsLoggedIn());
  }
}

// The record panel's share window: the arena's own post kinds, and the arena that was played.
void ResultsSharing::SetUpScoreSharing() {
  if (!scoreSharePanel) return;
  scoreSharePanel->SetPostKinds(1);
  scoreSharePanel->set_MicroblogPostKind(3);
  // Captures nothing and reads the arena position when the story is posted, not when the window is
  // set up.
  scoreSharePanel->onSocialPost = [] {
    const auto& arenas = MapGroups::SoloMapSequence();
    const int index = OfflinePlay::SoloMapPosition;
    // A position outside the sequence gives an empty name instead of reading past the end: with
    // four arenas, 0 to 3 name one, while -1 and 4 do not.
    const std::string arena = index >= 0 && index < std::ssize(arenas) ? arenas[index] : "";
    FacebookManager::PostStory(kRecordStory, kArenaKey, 1, {{kArenaKey, arena}});
  };
  scoreSharePanel->useAlternateLayout = false;
  scoreSharePanel->postTextProvider = [] { return std::string(kRecordPostText); };
  scoreSharePanel->contextName = kRecordContext;
}

// The reward panel's share window: the level, or the box that its last level completes.
void ResultsSharing::SetUpRewardSharing() {
  if (!rewardSharePanel) return;
  // GetLevelTitle sets this pointer besides returning the title, so it must run before the text is
  // formatted. If it stays null, the number is left empty.
  const CampaignLevel* level = nullptr;
  const std::string title = LevelEvaluation::GetLevelTitle(level);
  std::string text = fmt::format(kLevelShareFormat, level ? level->numberText : "", title);
  std::string label = ScreenController::kContextText;
  if (screen->outcome.lastLevelOfBox) {
    // Text and label are replaced together: index 1 gives the Rustworks line and "Box two
    // complete". A box end that is none of the three finales keeps the level's text and the
    // default label.
    if (const int finale = FinaleIndex(); finale >= 0) std::tie(text, label) = kFinaleShares[finale];
  }
  const int rewardKind = screen->outcome.lastLevelOfBox ? 0 : 1;
  rewardSharePanel->SetPostKinds(rewardKind);
  rewardSharePanel->postTextProvider = [text] { return text; };
  rewardSharePanel->contextName = label;
  rewardSharePanel->useAlternateLayout = true;
  // The box flag and kind are copied, so the callback does not depend on the screen's outcome when
  // it runs. The box or level name is still read from CampaignLevelState at that moment.
  rewardSharePanel->onSocialPost = [box = screen->outcome.lastLevelOfBox, rewardKind] {
    if (box) {
      FacebookManager::PostStory(kBoxStory, kBoxKey, 0, {{kBoxKey, CampaignLevelState::currentBoxName}});
    } else {
      FacebookManager::PostStory(kRecordStory, kLevelKey, rewardKind,
                                 {{kLevelKey, CampaignLevelState::currentLevelName}});
    }
  };
}

void ResultsSharing::OnFeedShareClicked() {
  if (screen->exits->IsWindowOpen()) return;
  FacebookManager::ShareGameFeed();
}

void ResultsSharing::OnMicroblogShareClicked() {
  if (screen->exits->IsWindowOpen()) return;
  // In the editor the text is only logged. Elsewhere a missing bridge makes the click do nothing.
  if (Application::isEditor()) {
    Log::Info("Posting: {}", BuildShareText());
  } else if (PlatformBridge::Instance) {
    PlatformBridge::Instance->LoginAndPost(BuildShareText(), nullptr);
  }
}

// Picks one of four texts: arena run, unknown map, defeat or cleared level. The arena test comes
// first because the map lookup uses the campaign's level name.
std::string ResultsSharing::BuildShareText() const {
  std::string text;
  if (ScreenController::IsArena()) {
    // The pattern is known only at run time, so fmt cannot check it while compiling: a translation
    // that asks for a fourth value would throw. The values go in as hub counter, last arena score,
    // match score.
    text = fmt::format(fmt::runtime(Localizer::GetWithFallback("results.shareArena")), HubCounter::get_Value(),
                       PlayerPrefs::GetInt(PreferenceKeys::get_ArenaLastScorePrefKey()),
                       MatchScores::Current().get_MatchScore());
  } else {
    const Ref<MapEntry> map =
        MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(CampaignLevelState::currentLevelName) : nullptr;
    // Reached both without a catalogue and when the catalogue does not find the level's name.
    if (!map) {
      text = kNoShareText;
    } else if (screen->outcome.failed) {
      text = fmt::format(fmt::runtime(Localizer::GetWithFallback("results.shareDefeat")), map->get_DisplayName());
    } else {
      // The star count is used twice: once to choose the wording for that number, and once as the
      // second value put into it.
      text = fmt::format(fmt::runtime(Localizer::GetForCount("results.shareLevel", screen->outcome.stars)),
                         map->get_DisplayName(), screen->outcome.stars);
    }
  }
  Log::Info("Share text: {}", text);
  return text;
}

}  // namespace quenzo
