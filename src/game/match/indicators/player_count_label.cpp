/*
 * Awake settles from the match mode which number the label counts and whether its object shows;
 * Update then rewrites the text each frame through a localized format.
 */
#include "game/match/indicators/player_count_label.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kFormatTerm[] = "hud.playerCount";

}  // namespace

QUENZO_REGISTER(PlayerCountLabel);

void PlayerCountLabel::Describe(Schema<PlayerCountLabel>& schema) {
  schema.Required("label", &PlayerCountLabel::label);
}

void PlayerCountLabel::Awake() {
  countPlayers = MatchHud::MatchMode() == GameMode::kLastStanding;
  gameObject()->SetActive(MatchHud::InOfflineArena() || MatchHud::MatchMode() == GameMode::kCoop ||
                          MatchHud::MatchMode() == GameMode::kLastStanding);
}

void PlayerCountLabel::Update() {
  // The list counts the local player too, so 10 entries read as 9, and an empty list gives 0
  // rather than -1.
  const int value = countPlayers ? RivalsOf(static_cast<int>(MatchSceneInitializer::players.size()))
                                 : MatchScores::Current().get_MatchScore();
  label->set_text(Text::Format(Localizer::Get(kFormatTerm), value));
}

}  // namespace quenzo
