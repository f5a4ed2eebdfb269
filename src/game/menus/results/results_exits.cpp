/*
 * Runs the buttons and the back key of the results screen, up to the load of the next scene.
 * WireButtons connects the buttons by their position in screen->actionButtons; ShowActions later
 * shows home and retry, centres them and hands over to the offers. The ways out share the flag
 * leaving: the first one taken sets it, later ones are ignored, and no method here clears it.
 * Opening the armoury sets openWindow, and OnWindowClosed, called back through the lobby, ends
 * that state.
 */
#include "game/menus/results/results_exits.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/device/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/maps/map_entry.h"
#include "game/match/state/match_scores.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/results/follow_up_offers.h"
#include "game/menus/results/screen_controller.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_levels.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/ads/ad_gates.h"
#include "game/services/social/platform_bridge.h"
#include "game/services/social/social_network_manager.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {
namespace {

constexpr float kHomeDelay = 0.1f;

}  // namespace

QUENZO_REGISTER(ResultsExits);

void ResultsExits::Describe(Schema<ResultsExits>& schema) {
  schema.Required("screen", &ResultsExits::screen)
      .Field("windowButton", &ResultsExits::windowButton)
      .Field("finalButtonsRoot", &ResultsExits::finalButtonsRoot)
      .Field("hiddenWhenLeaving", &ResultsExits::hiddenWhenLeaving)
      .Field("windowOpenSound", &ResultsExits::windowOpenSound);
}

void ResultsExits::OnEnable() {
  // Releasing the old handle first keeps one registration at a time, however often the screen is
  // enabled.
  backHandle.Dispose();
  backHandle =
      BackButtonStack::get_Instance()->Register(this, &ResultsExits::OnBackClicked, ScreenController::kContextText);
}

void ResultsExits::OnDisable() {
  backHandle.Dispose();
}

void ResultsExits::WireButtons() {
  const auto& buttons = screen->actionButtons;
  // The positions are fixed: 0 is back, 1 home, 2 next and 3 retry. ShowActions and
  // CentreMenuAndRetry rely on the same order.
  ScreenController::AddClickHandler(buttons.at(0), this, &ResultsExits::OnBackClicked);
  ScreenController::AddClickHandler(buttons.at(1), this, &ResultsExits::OnHomeClicked);
  ScreenController::AddClickHandler(buttons.at(2), this, &ResultsExits::OnNextClicked);
  ScreenController::AddClickHandler(buttons.at(3), this, &ResultsExits::OnRetryClicked);
  ScreenController::AddClickHandler(windowButton, this, &ResultsExits::OnWindowButtonClicked);
}

void ResultsExits::HideFinalButtons() {
  if (finalButtonsRoot) finalButtonsRoot->SetActive(false);
  if (windowButton) windowButton->SetActive(false);
}

// Back and home may be followed by an advert on the way out, as the ad settings decide. The player's death counts as
// the run's outcome: the state that reported it has been consumed by the start of the screen.
void ResultsExits::ExitInterstitialStep(bool home) {
  const bool failed = screen->outcome.failed;
  // An empty reason means that the advert may be requested; home and back ask different gates for
  // it.
  const std::string objection =
      home ? SceneAdRequests::GetLeavingAfterRoundsBlockReason(failed) : SceneAdRequests::GetLeavingBlockReason(failed);
  if (objection.empty()) {
    if (Application::isEditor()) Log::Info("An exit advert is requested");
    // Nothing here holds the request once this statement ends, so only references it takes itself
    // can keep it alive.
    std::make_shared<SceneAdRequests>()->RequestInterstitial();
  } else {
    Log::Info("No exit advert: {}", objection);
  }
}

void ResultsExits::OnBackClicked() {
  if (openWindow || leaving) return;
  ExitInterstitialStep(false);
  leaving = true;
  if (ScreenController::IsArena()) {
    LoadMainMenu();
  } else {
    LoadCampaignMap();
  }
}

void ResultsExits::OnHomeClicked() {
  if (leaving) return;
  ExitInterstitialStep(true);
  leaving = true;
  BusyOverlay::Show(true);
  if (screen->leavingIndicator) screen->leavingIndicator->SetActive(true);
  if (hiddenWhenLeaving) hiddenWhenLeaving->SetActive(false);
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(false);
  // The load waits 0.1 seconds, so the overlay and the indicator are switched on before it starts.
  Invoke(&ResultsExits::GoHome, kHomeDelay);
}

void ResultsExits::GoHome() {
  LoadMainMenu();
}

void ResultsExits::OnRetryClicked() {
  if (openWindow || leaving) return;
  if (ScreenController::IsArena()) {
    if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(0);
  } else {
    RefillWeaponAmmo();
  }
  MatchScores::Current().set_MatchScore(0);
  leaving = true;
  if (ScreenController::IsArena()) {
    const auto& arenas = MapGroups::SoloMapSequence();
    // The draw covers the whole sequence, so a retry may lead to another arena than the one just
    // played. Storing the position first keeps SoloMapPosition in step with the scene loaded.
    OfflinePlay::SoloMapPosition = Random::Range(0, static_cast<int>(arenas.size()));
    SceneLoader::get_Instance()->LoadScene(arenas.at(OfflinePlay::SoloMapPosition));
    return;
  }
  CampaignLevels::Play(CampaignLevelState::currentLevelName);
}

void ResultsExits::OnNextClicked() {
  if (openWindow || leaving) return;
  leaving = true;
  // This tests the level's place in the box, not whether the box was completed just now, so
  // replaying its last level leads to the box choice too.
  if (screen->outcome.lastLevelOfBox) {
    // The box is done: the choice of boxes shows what its stars have opened.
    CampaignSceneFlags::boxJustCompleted = true;
    SceneLoader::get_Instance()->LoadScene(SceneNames::kChooseBox);
    return;
  }
  CampaignLevelState::currentLevelName = screen->outcome.nextLevelName;
  RefillWeaponAmmo();
  CampaignSceneFlags::boxJustCompleted = false;
  CampaignLevels::Play(screen->outcome.nextLevelName);
}

void ResultsExits::RefillWeaponAmmo() {
  if (!ItemManager::sharedManager) return;
  for (const ItemManager::Entry& entry : ItemManager::sharedManager->get_OwnedWeapons()) {
    if (!entry) continue;
    const Ref<ItemPrefab> item = entry->get_Item();
    if (!item) continue;
    const int clip = entry->get_ClipAmmo();
    const int reserve = entry->get_ReserveAmmo();
    const int size = item->get_ClipSize();
    const int full = item->GetScaledMaxAmmo();
    // A weapon short of its full load is filled up; one that holds as much or more keeps its total
    // and only tops up the clip. With a clip size of 30 and a full reserve of 90, 10 + 50 becomes
    // 30 + 90, while 10 + 130 is above 120, so 20 rounds move and it becomes 30 + 110.
    if (clip + reserve < size + full) {
      entry->set_ClipAmmo(size);
      entry->set_ReserveAmmo(full);
    } else if (clip < size) {
      const int moved = std::min(size - clip, reserve);
      entry->set_ClipAmmo(clip + moved);
      entry->set_ReserveAmmo(reserve - moved);
    }
  }
}

void ResultsExits::OnWindowButtonClicked() {
  if (openWindow) return;
  openWindow = LobbyHub::Instance ? LobbyHub::Instance->gameObject() : nullptr;
  if (openWindow) {
    ArmouryVisibility::SetLobbyShown(true);
    // The callback captures nothing and looks up the current screen when it runs, so it holds no
    // pointer to this object and does nothing if no screen is left.
    LobbyHub::Instance->returnAction = [] {
      if (ScreenController::Current) ScreenController::Current->exits->OnWindowClosed();
    };
    if (windowOpenSound && SoundOptions::SoundEnabled) NGUITools::PlaySound(windowOpenSound);
    const Ref<GameObject> panel = ScreenController::IsArena() ? screen->arenaPanel : screen->campaignPanel;
    if (panel) panel->SetActive(false);
  }
  if (windowButton) windowButton->SetActive(false);
}

void ResultsExits::OnWindowClosed() {
  if (!openWindow) return;
  ArmouryVisibility::SetLobbyShown(false);
  if (LobbyHub::Instance) LobbyHub::Instance->returnAction = nullptr;
  openWindow = nullptr;
  // Once the armoury closes, its button comes back only in the arena; in the campaign it stays
  // hidden until ShowActions shows it.
  if (windowButton) windowButton->SetActive(ScreenController::IsArena());
  if (screen->levelBar) screen->levelBar->SetLevelBarVisible(true);
  const Ref<GameObject> panel = ScreenController::IsArena() ? screen->arenaPanel : screen->campaignPanel;
  if (panel) panel->SetActive(true);
}

void ResultsExits::LoadMainMenu() {
  const std::string menu = SceneNames::kMainMenu;
  if (SceneManager::Exists(menu)) SceneLoader::get_Instance()->LoadSceneAsync(menu);
}

void ResultsExits::LoadCampaignMap() {
  SceneLoader::get_Instance()->LoadScene(SceneNames::kChooseLevel);
}

// Alone in the row, menu and retry stand one step apart about its middle; the step is the row's own, from the back
// button to the next one (two steps), which stay where they were placed.
void ResultsExits::CentreMenuAndRetry() {
  const auto& buttons = screen->actionButtons;
  if (!finalButtonsRoot) return;
  const Ref<UIWidget> row = finalButtonsRoot->GetComponent<UIWidget>();
  if (!row) return;
  const Corners corners = row->worldCorners();
  const float middle = (corners[0].x + corners[2].x) / 2;
  // Back to next is two steps, so a quarter of it is half a step. With back at 0, next at 400 and
  // the row's middle at 300, home goes to 200 and retry to 400. Buttons 0 and 2 are not moved, so
  // a repeated call does not make the row drift.
  const float half = (buttons.at(2)->transform()->position().x - buttons.at(0)->transform()->position().x) / 4;
  for (const auto& [button, offset] : {std::pair{buttons.at(1), -half}, std::pair{buttons.at(3), half}}) {
    const Ref<Transform> place = button->transform();
    place->set_position(Vector3{middle + offset, place->position().y, place->position().z});
  }
}

void ResultsExits::ShowActions() {
  const auto& buttons = screen->actionButtons;
  // The flag covers the layout and the start of the offers. It is cleared on both paths, after the
  // block and in the handler that rethrows, because an exception would otherwise leave it set.
  screen->set_ShowingActions(true);
  try {
    // Hiding the whole row first leaves only home and retry on when the offers begin, whatever was
    // shown before.
    for (const Ref<GameObject>& button : buttons)
      button->SetActive(false);
    if (windowButton) windowButton->SetActive(false);
    if (finalButtonsRoot) finalButtonsRoot->SetActive(true);
    buttons.at(1)->SetActive(true);
    buttons.at(3)->SetActive(true);
    CentreMenuAndRetry();
    if (windowButton) windowButton->SetActive(true);
    screen->offers->Begin();
  } catch (...) {
    screen->set_ShowingActions(false);
    throw;
  }
  screen->set_ShowingActions(false);
}

}  // namespace quenzo
