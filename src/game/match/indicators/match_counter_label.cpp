/*
 * Reads the kill count each frame and writes the label only when its text would differ, which
 * spares the label needless changes.
 */
#include "game/match/indicators/match_counter_label.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "game/match/state/match_scores.h"

namespace quenzo {

QUENZO_REGISTER(MatchCounterLabel);

void MatchCounterLabel::Describe(Schema<MatchCounterLabel>& schema) {
  schema.Required("label", &MatchCounterLabel::label);
}

void MatchCounterLabel::Update() {
  const std::string text = std::to_string(Shown(MatchScores::Current().get_MatchKills()));
  if (label->text() != text) label->set_text(text);
}

}  // namespace quenzo
