#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

struct ScoreEventRecord {
  std::string name;  // Of its ScoreEvent.
  int points = 0;
  std::string term;       // The term of the announcer's line; empty for none.
  std::string icon;       // The sprite of its icon; empty for none.
  std::string iconSound;  // The sound of that icon; empty for none.
};

// What each ScoreEvent is worth and how it is announced, from tables/score_events.yaml. The maps are keyed by
// `EnumName(event)`. They hold terms rather than texts, so a change of language leaves them as they are.
class ScoreEventTable {
 public:
  using Texts = std::map<std::string, std::string>;

  // Throws KeyNotFound for ScoreEvent::None.
  static const ScoreEventRecord& Of(ScoreEvent event);

  static const std::vector<ScoreEventRecord>& records();
  static const std::map<std::string, int>& pointsByName();
  // From an icon to its sound.
  static const Texts& soundByIcon();
};

}  // namespace quenzo
