/*
 * Loads the score event rows from a content file when one of the accessors is first called, and
 * serves them read-only from then on. The rows go into a vector first and both lookup maps are
 * then built from it, so all three views come from one load and agree.
 */
#include "game/match/scoring/score_event_table.h"

#include <algorithm>

#include "engine/base/content_node.h"

namespace quenzo {
namespace {

constexpr char kTableFile[] = "tables/score_events.yaml";

struct Tables {
  Tables() {
    FillRecords();
    BuildMaps();
  }

  void FillRecords() {
    const ContentNode rows = ContentFiles::Load(kTableFile);
    for (const auto& [name, row] : rows.Entries()) {
      ScoreEventRecord& record = records.emplace_back();
      // The key goes through the enum and back, so the stored name has the spelling from EnumName
      // that Of searches for.
      record.name = EnumName(ParseEnum<ScoreEvent>(name));
      record.points = row["points"].As<int>();
      if (row["term"]) record.term = row["term"].As<std::string>();
      if (row["icon"]) record.icon = row["icon"].As<std::string>();
      if (row["sound"]) record.iconSound = row["sound"].As<std::string>();
    }
  }

  void BuildMaps() {
    for (const ScoreEventRecord& record : records) {
      points[record.name] = record.points;
      // The first sound wins when records share an icon, whereas a repeated name takes its last
      // points.
      if (!record.iconSound.empty()) sounds.try_emplace(record.icon, record.iconSound);
    }
  }

  std::vector<ScoreEventRecord> records;
  std::map<std::string, int> points;
  ScoreEventTable::Texts sounds;
};

const Tables& Loaded() {
  // Built once, even when several threads get here together.
  static const Tables tables;
  return tables;
}

}  // namespace

const ScoreEventRecord& ScoreEventTable::Of(ScoreEvent event) {
  const auto found = std::ranges::find(records(), EnumName(event), &ScoreEventRecord::name);
  if (found == records().end()) throw KeyNotFound("no score event " + EnumName(event));
  return *found;
}

const std::vector<ScoreEventRecord>& ScoreEventTable::records() {
  return Loaded().records;
}

const std::map<std::string, int>& ScoreEventTable::pointsByName() {
  return Loaded().points;
}

const ScoreEventTable::Texts& ScoreEventTable::soundByIcon() {
  return Loaded().sounds;
}

}  // namespace quenzo
