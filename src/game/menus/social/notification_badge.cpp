/*
 * Shows on a conversation entry how many of that player's messages are unread, and opens his
 * private chat when the entry is clicked; both go by `playerKey`, so that has to be set first.
 */
#include "game/menus/social/notification_badge.h"

#include <algorithm>

#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(NotificationBadge);

void NotificationBadge::Describe(Schema<NotificationBadge>& schema) {
  schema.Required("nameLabel", &NotificationBadge::nameLabel)
      .Field("levelLabel", &NotificationBadge::levelLabel)
      .Field("avatarTexture", &NotificationBadge::avatarTexture)
      .Field("rankSprite", &NotificationBadge::rankSprite)
      .Field("toggle", &NotificationBadge::toggle)
      .Required("badgeObject", &NotificationBadge::badgeObject)
      .Required("badgeLabel", &NotificationBadge::badgeLabel);
}

void NotificationBadge::Refresh() {
  const auto& entries = DatedEntryStore::entries;
  // The key is tested before `at`, so a player with no stored messages counts as 0. Entries whose
  // `isRead` is false, true, false give 2.
  const int count = entries.contains(playerKey)
                        ? static_cast<int>(std::ranges::count(entries.at(playerKey), false, &DatedEntry::isRead))
                        : 0;
  unreadCount = count;
  badgeObject->SetActive(count != 0);
  if (count != 0) badgeLabel->set_text(std::to_string(count));
}

void NotificationBadge::OnClick() {
  const Ref<PrivateChatWindow> window = PrivateChatWindow::Instance;
  // A click on the conversation that is already selected ends here, with no sound and no second
  // selection.
  if (!window || window->get_SelectedFriendId() == playerKey) return;
  ClickSound::Play();
  window->SelectConversation(playerKey);
}

}  // namespace quenzo
