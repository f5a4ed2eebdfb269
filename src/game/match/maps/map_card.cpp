/*
 * Keeps a map card's activity text in step with downloaded player counts. While the card is
 * enabled, a coroutine looks up the current mode and then this map in
 * OnlineDownloads::modeSettings, turns the count into a level and writes that level's localized
 * text. Taps are passed on to the connect screen's map grid, which decides what they do.
 */
#include "game/match/maps/map_card.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

constexpr float kStatisticsPollSeconds = 2;

}  // namespace

QUENZO_REGISTER(MapCard);

void MapCard::Describe(Schema<MapCard>& schema) {
  schema.Field("mapId", &MapCard::mapId)
      .Field("mapName", &MapCard::mapName)
      .Required("picture", &MapCard::picture)
      .Field("titleLabels", &MapCard::titleLabels)
      .Field("kindIcons", &MapCard::kindIcons)
      .Field("badge", &MapCard::badge)
      .Field("badgeLabel", &MapCard::badgeLabel)
      .Field("detail", &MapCard::detail)
      .Required("sizing", &MapCard::sizing)
      .Field("activityLabel", &MapCard::activityLabel)
      .Field("selection", &MapCard::selection)
      .Field("lockIcon", &MapCard::lockIcon);
}

// Each upper bound is exclusive: 7 players give 1, 8 give 2, 49 give 4 and 50 give 5.
int MapCard::ActivityLevelFor(int players) {
  if (players <= 0) return 0;
  if (players < 8) return 1;
  if (players < 15) return 2;
  if (players < 35) return 3;
  if (players < 50) return 4;
  return 5;
}

void MapCard::SetActivityLevel(int level) {
  activityLevel = level;
  // The level is stored before this test, so a card without a label still reports it. A negative
  // level leaves the old text standing.
  if (level < 0 || !activityLabel) return;
  activityLabel->set_text(Localizer::Get(At(levelTerms, std::min(level, 5))));
}

void MapCard::SetSelected(bool selected) {
  if (selection) selection->SetActive(selected);
}

void MapCard::OnEnable() {
  SetActivityLevel(activityLevel);
  StartCoroutine(&MapCard::ShowActivity);
}

void MapCard::RestartActivity() {
  // Without the stop, two loops would write the same label. The new loop looks at once instead of
  // sitting out the old one's wait.
  StopCoroutine(&MapCard::ShowActivity);
  StartCoroutine(&MapCard::ShowActivity);
}

Routine MapCard::ShowActivity() {
  bool warned = false;
  while (true) {
    while (OnlineDownloads::modeSettings.empty())
      co_await WaitForSecondsRealtime(kStatisticsPollSeconds);
    // Read afresh in each round, so a change of mode reaches the card at the next poll even
    // without RestartActivity.
    const std::string mode = std::to_string(MatchModeState::get_CurrentMode());
    const auto counts = OnlineDownloads::modeSettings.find(mode);
    if (counts != OnlineDownloads::modeSettings.end()) {
      const auto players = counts->second.find(std::to_string(mapId));
      const bool known = players != counts->second.end();
      // A map without a count and a count that is no number both show level 0.
      SetActivityLevel(known ? ActivityLevelFor(TryParse<int>(players->second).value_or(0)) : 0);
    } else {
      if (!warned) Log::Info("No player counts for mode {}", mode);
      warned = true;
      SetActivityLevel(0);
    }
    // The counts are downloaded again while the screen is open.
    co_await WaitForSecondsRealtime(kStatisticsPollSeconds);
  }
}

void MapCard::OnClick() {
  const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
  if (!screen) return;
  screen->maps->OnMapCardTapped(Ref<MapCard>(this));
}

}  // namespace quenzo
