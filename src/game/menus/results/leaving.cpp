// The actions that leave the results screen, the armoury over it, and sharing from it.
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_scores.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/results/screen_controller.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_levels.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/ads/ad_gates.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {
namespace {

// Seconds between putting up the busy overlay and starting to load the menu, which leaves time for
// the overlay to be drawn.
constexpr float kHomeDelay = 0.1f;
constexpr char kNoShareText[] = "Quenzo: blocks, blasters and best friends";

bool IsArena() {
  return MatchType::InOfflineArena;
}

}  // namespace

// Back and home may be followed by an advert on the way out, as the ad settings decide. The player's death counts as
// the run's outcome: the state that reported it has been consumed by the start of the screen.
void ScreenController::ExitInterstitialStep(bool home) {
  // An empty text means that nothing speaks against the advert; otherwise the text is the reason,
  // and goes to the log. Leaving for home is judged by a check of its own.
  const std::string objection =
      home ? SceneAdRequests::GetLeavingAfterRoundsBlockReason(failed) : SceneAdRequests::GetLeavingBlockReason(failed);
  if (objection.empty()) {
    if (Application::isEditor()) Log::Info("An exit advert is requested");
    std::make_shared<SceneAdRequests>()->RequestInterstitial();
  } else {
    Log::Info("No exit advert: {}", objection);
  }
}

// The first click sets leaving, and back, home, retry and next all test it, so a second click
// cannot start another load or request another advert. The advert step comes before the load.
void ScreenController::OnBackClicked() {
  if (openWindow || leaving) return;
  ExitInterstitialStep(false);
  leaving = true;
  if (IsArena()) {
    LoadMainMenu();
  } else {
    LoadCampaignMap();
  }
}

// Tests only leaving and not openWindow, so home also works while the armoury lies over the
// screen.
void ScreenController::OnHomeClicked() {
  if (leaving) return;
  ExitInterstitialStep(true);
  leaving = true;
  BusyOverlay::Show(true);
  if (leavingIndicator) leavingIndicator->SetActive(true);
  if (hiddenWhenLeaving) hiddenWhenLeaving->SetActive(false);
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(false);
  // The load is put off rather than called here, so the overlay and the leaving indicator set
  // above can show first.
  Invoke(&ScreenController::GoHome, kHomeDelay);
}

void ScreenController::GoHome() {
  LoadMainMenu();
}

void ScreenController::OnRetryClicked() {
  if (openWindow || leaving) return;
  if (IsArena()) {
    // The arena gets its items loaded again, while a campaign retry keeps the weapons as they are
    // and tops up their rounds.
    if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(0);
  } else {
    RefillWeaponAmmo();
  }
  MatchScores::set_MatchScore(0);
  leaving = true;
  if (IsArena()) {
    const auto& arenas = MapGroups::SoloMapSequence();
    // The upper bound is exclusive: with four arenas the position is 0 to 3, and at() finds each
    // of them. The draw may pick the arena just played.
    OfflinePlay::SoloMapPosition = Random::Range(0, static_cast<int>(arenas.size()));
    SceneLoader::get_Instance()->LoadScene(arenas.at(OfflinePlay::SoloMapPosition));
    return;
  }
  CampaignLevels::Play(CampaignLevelState::currentLevelName);
}

void ScreenController::OnNextClicked() {
  if (openWindow || leaving) return;
  leaving = true;
  // For the last level of a box LevelEvaluation gives that same level as the next one, so this
  // case must be handled before nextLevelName is used.
  if (lastLevelOfBox) {
    // The box is done: the choice of boxes shows what its stars have opened.
    CampaignSceneFlags::boxJustCompleted = true;
    SceneLoader::get_Instance()->LoadScene(SceneNames::kChooseBox);
    return;
  }
  // The stored name has to move on together with the level played, because retry, the share text
  // and the next evaluation all read it.
  CampaignLevelState::currentLevelName = nextLevelName;
  RefillWeaponAmmo();
  CampaignSceneFlags::boxJustCompleted = false;
  CampaignLevels::Play(nextLevelName);
}

// Leaves each weapon with a full clip and never lowers its total rounds. Empty entries, and
// entries without an item, are skipped.
void ScreenController::RefillWeaponAmmo() {
  if (!ItemManager::sharedManager) return;
  for (const ItemManager::Entry& entry : ItemManager::sharedManager->get_OwnedWeapons()) {
    if (!entry) continue;
    const Ref<ItemPrefab> item = entry->get_Item();
    if (!item) continue;
    const int clip = entry->get_ClipAmmo();
    const int reserve = entry->get_ReserveAmmo();
    const int size = item->get_ClipSize();
    const int full = item->GetScaledMaxAmmo();
    // Compares the total and not the two parts. With a clip of 10 and a maximum reserve of 30, 4
    // and 20 make 24, less than 40, so the weapon is set to 10 and 30.
    if (clip + reserve < size + full) {
      entry->set_ClipAmmo(size);
      entry->set_ReserveAmmo(full);
    } else if (clip < size) {
      // The total is already at or above the full load, so rounds only move. With the same sizes,
      // 4 and 50 become 10 and 44; setting the full values would have cost the player 14 rounds.
      const int moved = std::min(size - clip, reserve);
      entry->set_ClipAmmo(clip + moved);
      entry->set_ReserveAmmo(reserve - moved);
    }
  }
}

void ScreenController::OnWindowButtonClicked() {
  if (openWindow) return;
  // While this is set, back, retry, next and both share buttons do nothing. Without a lobby hub it
  // stays null and the panel remains, so those buttons keep working.
  openWindow = LobbyHub::Instance ? LobbyHub::Instance->gameObject() : nullptr;
  if (openWindow) {
    ArmouryVisibility::SetLobbyShown(true);
    // Finds the screen through Current at the time of the call instead of capturing this one, and
    // does nothing if there is none.
    LobbyHub::Instance->returnAction = [] {
      if (Current) Current->OnWindowClosed();
    };
    if (windowOpenSound && SoundOptions::SoundEnabled) NGUITools::PlaySound(windowOpenSound);
    const Ref<GameObject> panel = IsArena() ? arenaPanel : campaignPanel;
    if (panel) panel->SetActive(false);
  }
  if (windowButton) windowButton->SetActive(false);
}

void ScreenController::OnWindowClosed() {
  // A second call finds no open window and changes nothing.
  if (!openWindow) return;
  ArmouryVisibility::SetLobbyShown(false);
  if (LobbyHub::Instance) LobbyHub::Instance->returnAction = nullptr;
  openWindow = nullptr;
  // The button comes back in the arena only; after a campaign level it stays hidden once used.
  if (windowButton) windowButton->SetActive(IsArena());
  if (levelBar) levelBar->SetLevelBarVisible(true);
  const Ref<GameObject> panel = IsArena() ? arenaPanel : campaignPanel;
  if (panel) panel->SetActive(true);
}

void ScreenController::OnFeedShareClicked() {
  if (openWindow) return;
  FacebookManager::ShareGameFeed();
}

void ScreenController::OnMicroblogShareClicked() {
  if (openWindow) return;
  // The editor only logs the text, so nothing is posted from there.
  if (Application::isEditor()) {
    Log::Info("Posting: {}", BuildShareText());
  } else if (PlatformBridge::Instance) {
    PlatformBridge::Instance->LoginAndPost(BuildShareText(), nullptr);
  }
}

void ScreenController::LoadMainMenu() {
  const std::string menu = SceneNames::kMainMenu;
  if (SceneManager::Exists(menu)) SceneLoader::get_Instance()->LoadSceneAsync(menu);
}

void ScreenController::LoadCampaignMap() {
  SceneLoader::get_Instance()->LoadScene(SceneNames::kChooseLevel);
}

// The patterns come from the localizer at run time, hence fmt::runtime, which gives up fmt's check
// at compile time. A translation that asks for more values than are passed here makes fmt throw.
std::string ScreenController::BuildShareText() const {
  std::string text;
  if (IsArena()) {
    text = fmt::format(fmt::runtime(Localizer::GetWithFallback("results.shareArena")), HubCounter::get_Value(),
                       PlayerPrefs::GetInt(PreferenceKeys::get_ArenaLastScorePrefKey()), MatchScores::get_MatchScore());
  } else {
    const Ref<MapEntry> map =
        MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(CampaignLevelState::currentLevelName) : nullptr;
    // Covers both a missing catalogue and a level that the catalogue does not know.
    if (!map) {
      text = kNoShareText;
    } else if (failed) {
      text = fmt::format(fmt::runtime(Localizer::GetWithFallback("results.shareDefeat")), map->get_DisplayName());
    } else {
      // The stars are used twice: to choose the wording for that count, and as the second value
      // put into it.
      text =
          fmt::format(fmt::runtime(Localizer::GetForCount("results.shareLevel", stars)), map->get_DisplayName(), stars);
    }
  }
  Log::Info("Share text: {}", text);
  return text;
}

}  // namespace quenzo
