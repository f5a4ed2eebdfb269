/*
 * Decides once, in Start, whether the label belongs in the match and switches its object off if
 * not. After that each frame writes either the time left, as the HUD words it, or the kill count.
 */
#include "game/match/indicators/kills_or_time_label.h"

#include "engine/ui/ui_label.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/match_scores.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(KillsOrTimeLabel);

bool KillsOrTimeLabel::IsWanted(bool multiplayer, int mode, bool peaceful) {
  return multiplayer && (mode == GameMode::kDuel || mode == GameMode::kFreeForAll || peaceful);
}

void KillsOrTimeLabel::Start() {
  gameObject()->SetActive(
      IsWanted(MatchHud::IsMultiplayer(), MatchModeState::get_CurrentMode(), MatchHud::OnPeacefulMap()));
  label = GetComponent<UILabel>();
}

void KillsOrTimeLabel::Update() {
  const Ref<MatchHud>& hud = MatchHud::Instance;
  if (!label || !hud) return;
  // Of the matches that Start lets through, this leaves the free-for-all off the peaceful map.
  if (!MatchHud::OnPeacefulMap() && MatchModeState::get_CurrentMode() != GameMode::kDuel) {
    if (hud->timeLeftText) label->set_text(hud->timeLeftText());
    return;
  }
  // The text is made again only when the number changes.
  const int kills = MatchScores::Current().get_MatchKills();
  // The cache starts as 0 and "0", so a match without kills converts nothing.
  if (kills != cachedValue) {
    cachedValue = kills;
    cachedText = std::to_string(kills);
  }
  label->set_text(cachedText);
}

}  // namespace quenzo
