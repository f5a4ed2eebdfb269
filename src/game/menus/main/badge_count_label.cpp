/*
 * Copies the armoury's new-item count into the badge when the component is enabled and then at
 * intervals, with `lastRefresh` as the clock that both paths share.
 */
#include "game/menus/main/badge_count_label.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "game/core/util/common_utils.h"
#include "game/menus/armoury/new_item_badges.h"

namespace quenzo {

QUENZO_REGISTER(BadgeCountLabel);

void BadgeCountLabel::Describe(Schema<BadgeCountLabel>& schema) {
  schema.Required("label", &BadgeCountLabel::label);
}

void BadgeCountLabel::Refresh() {
  const int count = NewItemBadges::GetMenuCount();
  CommonUtils::SetActiveIfChanged(label->gameObject(), count > 0);
  if (count > 0) label->set_text(std::to_string(count));
  // Set last, so a refresh that throws does not reach it; `Update` then sets it in its handler,
  // and a failure waits half a second instead of repeating every frame.
  lastRefresh = Time::realtimeSinceStartup();
}

void BadgeCountLabel::Update() {
  if (Time::realtimeSinceStartup() - kRefreshSeconds < lastRefresh) return;
  try {
    Refresh();
  } catch (const std::exception& error) {
    // The next refresh tries again.
    lastRefresh = Time::realtimeSinceStartup();
    Log::Error("The new items' badge could not be refreshed: {}", error.what());
  }
}

}  // namespace quenzo
