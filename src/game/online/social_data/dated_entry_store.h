#pragma once

#include <functional>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/social_types.h"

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
class DatedEntryStore : public ScriptBehaviour {
 public:
  using EntriesByPartner = OrderedMap<std::string, std::vector<DatedEntry>>;

  static inline Ref<DatedEntryStore> instance;
  static inline EntriesByPartner entries;  // Received and confirmed messages, oldest first.
  static inline EntriesByPartner outbox;
  static inline int unreadCount = 0;  // Whoever marks an entry as read lowers it.
  // The server's ids of received messages that the server has not yet been told are stored here. It sends each message
  // again until a poll names its id, so that a lost reply loses nothing; a message that comes again is known by its id.
  static inline IdList storedIds;

  static void Load();
  static void Save();
  // Drops the partner's oldest entries beyond the limit.
  static void AddEntry(const std::string& partnerId, DatedEntry entry);
  static std::string GetStoredOutboxText();
  // After a poll that named these ids has been answered.
  static void ForgetStoredIds(const IdList& reported);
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
