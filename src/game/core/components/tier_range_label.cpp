/*
 * Uses the player's tier as an index into the thresholds and writes that tier's range once, at
 * start.
 */
#include "game/core/components/tier_range_label.h"

#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

QUENZO_REGISTER(TierRangeLabel);

void TierRangeLabel::Describe(Schema<TierRangeLabel>& schema) {
  schema.Field("label", &TierRangeLabel::label);
}

void TierRangeLabel::Start() {
  const auto& thresholds = ExperienceController::tierThresholds();
  const int tier = ExperienceController::GetTierFromStoredLevel();
  if (!label || tier >= std::ssize(thresholds)) return;
  const int from = At(thresholds, tier);
  // The upper end is the next tier's threshold, and -1 marks the last tier. With thresholds 1, 5,
  // 10, tier 1 reads "5-10" and tier 2 reads "10+".
  const int to = tier + 1 < std::ssize(thresholds) ? At(thresholds, tier + 1) : -1;
  // Without a positive threshold the label keeps the text it had.
  if (from <= 0) return;
  const std::string levels = Localizer::Get("common.tierLevels");
  label->set_text(to > 0 ? fmt::format("{} {}-{}", levels, from, to) : fmt::format("{} {}+", levels, from));
}

}  // namespace quenzo
