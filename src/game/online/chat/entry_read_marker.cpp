/*
 * Shows a message on the own or the other side of a row and marks it as read once the row is in
 * view. PrivateChatWindow fills the row and gives it the key of its message; Update compares the
 * row's place with the panel's clip region and, on a hit, changes the entry in DatedEntryStore,
 * lowers the unread count and saves.
 */
#include "game/online/chat/entry_read_marker.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/menus/social/notification_badge.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/social_data/dated_entry_store.h"

namespace quenzo {

QUENZO_REGISTER(EntryReadMarker);

void EntryReadMarker::Describe(Schema<EntryReadMarker>& schema) {
  schema.Required("ownBubble", &EntryReadMarker::ownBubble)
      .Required("ownText", &EntryReadMarker::ownText)
      .Required("ownSticker", &EntryReadMarker::ownSticker)
      .Required("ownTime", &EntryReadMarker::ownTime)
      .Required("otherBubble", &EntryReadMarker::otherBubble)
      .Required("otherText", &EntryReadMarker::otherText)
      .Required("otherSticker", &EntryReadMarker::otherSticker)
      .Required("otherTime", &EntryReadMarker::otherTime);
}

void EntryReadMarker::Start() {
  ownSide = {ownBubble, ownText, ownSticker, ownTime};
  otherSide = {otherBubble, otherText, otherSticker, otherTime};
  // The scroll panel is expected two levels up, on the parent of the row's parent.
  const Ref<Transform> parent = transform()->parent();
  if (parent && parent->parent()) scrollPanel = parent->parent()->GetComponent<UIPanel>();
}

void EntryReadMarker::SetOwn(bool own) {
  // The window may fill a row before its Start has run. Start only assigns fields, so running
  // twice changes nothing.
  if (!ownSide.bubble) Start();
  ownBubble->gameObject()->SetActive(own);
  otherBubble->gameObject()->SetActive(!own);
}

void EntryReadMarker::SetBubbleWidth(int width) {
  otherBubble->set_width(width);
  ownBubble->set_width(width);
}

void EntryReadMarker::Update() {
  const Ref<PrivateChatWindow> window = PrivateChatWindow::Instance;
  if (done || !scrollPanel || !window) return;
  // Where the row stands in the panel.
  const float y = scrollPanel->transform()->InverseTransformPoint(transform()->position()).y;
  const Vector4 clip = scrollPanel->finalClipRegion();
  const float center = clip.y;  // The region already follows the clip offset.
  const float half = clip.w / 2;
  // With a center of -300 and a height of 600 the band is -600 to 0, so a row at -650 has to wait.
  if (y < center - half || y > center + half) return;
  auto& entries = DatedEntryStore::entries;
  const std::string& partner = window->get_SelectedFriendId();
  if (!entries.contains(partner)) return;
  for (DatedEntry& entry : entries.at(partner)) {
    // The key is the time turned to text the same way as in the window's FillMessageRow, or no
    // entry would match.
    if (entry.isRead || fmt::to_string(entry.time) != entryKey) continue;
    done = true;
    entry.isRead = true;
    // Counted down once per message, as an entry already read was skipped above.
    --DatedEntryStore::unreadCount;
    if (const Ref<NotificationBadge> badge = window->get_SelectedRow()) badge->Refresh();
    DatedEntryStore::Save();
    return;
  }
}

}  // namespace quenzo
