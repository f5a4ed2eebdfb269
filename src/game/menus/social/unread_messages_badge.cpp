/*
 * Keeps a chat button's badge in step with the unread messages of its row's friend. Start finds
 * the row once; Refresh then recounts on each Update and touches the widgets only where they
 * differ.
 */
#include "game/menus/social/unread_messages_badge.h"

#include <algorithm>

#include "engine/ui/ui_label.h"
#include "game/menus/social/player_details_window.h"
#include "game/online/social_data/dated_entry_store.h"

namespace quenzo {

QUENZO_REGISTER(UnreadMessagesBadge);

void UnreadMessagesBadge::Describe(Schema<UnreadMessagesBadge>& schema) {
  schema.Required("badge", &UnreadMessagesBadge::badge).Required("countLabel", &UnreadMessagesBadge::countLabel);
}

int UnreadMessagesBadge::UnreadFrom(const std::string& partnerId) {
  const auto& entries = DatedEntryStore::entries;
  if (partnerId.empty() || !entries.contains(partnerId)) return 0;
  return static_cast<int>(std::ranges::count(entries.at(partnerId), false, &DatedEntry::isRead));
}

void UnreadMessagesBadge::Start() {
  row = GetComponentInParent<PlayerDetailsWindow>();
  Refresh();
}

void UnreadMessagesBadge::Refresh() {
  const int unread = row ? UnreadFrom(row->playerId) : 0;
  const bool show = unread > 0;
  if (badge->activeSelf() != show) badge->SetActive(show);
  const std::string text = std::to_string(unread);
  // The label keeps its old number while the badge is hidden; the refresh that shows the badge
  // again also corrects it.
  if (show && countLabel->text() != text) countLabel->set_text(text);
}

}  // namespace quenzo
