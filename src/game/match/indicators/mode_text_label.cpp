/*
 * The goal text is looked up each time its object is enabled, while the points are polled every
 * frame and written just when they differ from the number last shown.
 */
#include "game/match/indicators/mode_text_label.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/state/match_scores.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(ModeTextLabel);
QUENZO_REGISTER(MatchScoreLabel);

void ModeTextLabel::Describe(Schema<ModeTextLabel>& schema) {
  schema.Required("label", &ModeTextLabel::label);
}

void ModeTextLabel::OnEnable() {
  const int mode = MatchHud::MatchMode();
  label->set_text(Localizer::Get(TermFor(mode == GameMode::kCoop, mode == GameMode::kCaptureTheFlag)));
}

void MatchScoreLabel::Describe(Schema<MatchScoreLabel>& schema) {
  schema.Required("label", &MatchScoreLabel::label);
}

void MatchScoreLabel::Update() {
  const int score = MatchScores::Current().get_MatchScore();
  // `shown` starts at -1, so a first score of 0 is still written.
  if (score == shown) return;
  shown = score;
  label->set_text(std::to_string(score));
}

}  // namespace quenzo
