#pragma once

#include <functional>

#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

// One private message.
struct DatedEntry {
  std::string authorId;
  std::string text;
  double time = 0;  // Unix seconds. In the outbox it is the stamp by which the server confirms the message.
  bool isRead = false;
  bool isDelivered = false;
};

// The messages exchanged with friends, kept in the preferences. To send one, append it to `outbox`, `Save`, and ask
// `OnlineServices` for a refresh: each friends poll carries the outbox until the server has confirmed it.
class DatedEntryStore : public MonoBehaviour {
 public:
  using EntriesByPartner = OrderedMap<std::string, std::vector<DatedEntry>>;

  static inline Ref<DatedEntryStore> instance;
  static inline EntriesByPartner entries;  // Received and confirmed messages, oldest first.
  static inline EntriesByPartner outbox;
  static inline int unreadCount = 0;  // Whoever marks an entry as read lowers it.

  static void Load();
  static void Save();
  // Drops the partner's oldest entries beyond the limit.
  static void AddEntry(const std::string& partnerId, DatedEntry entry);
  static std::string GetStoredOutboxText();
  // Takes the messages part of a poll's reply, and forgets the history of whoever is no longer a friend.
  static void ApplyServerReply(const std::string& replyText);

  void Show(std::function<void()> closeCallback);
  void OnBackPressed();

 private:
  void Start() override;
  void OnDestroy() override;

  std::function<void()> onClose;
};

}  // namespace quenzo
