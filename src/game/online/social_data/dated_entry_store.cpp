/*
 * Keeps the player's private messages: the history by partner, an outbox of messages the server
 * has not confirmed, and the ids of messages received. A server reply moves confirmed messages
 * from the outbox to the history, adds new ones and drops the history of people who are no longer
 * friends; if anything changed, the lot is saved and the open chat window rebuilt. The lists are
 * static and shared with the helpers here, and the unread count must be kept in step with each
 * entry added or removed.
 */
#include "game/online/social_data/dated_entry_store.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/util/game_util.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/scene/audio/click_sound.h"
#include "game/storage/storage.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

namespace key = protocol::key;

constexpr char kEntriesKey[] = "messages.history";
constexpr char kOutboxKey[] = "messages.outbox";
constexpr char kStoredIdsKey[] = "messages.stored";
constexpr char kReadMember[] = "read";
constexpr char kDeliveredMember[] = "delivered";

// The shortest text that reads back as the same number, since a confirmation must match its stamp exactly.
std::string TimeText(double time) {
  return fmt::to_string(time);
}

double TimeOrNow(const std::string& text) {
  // A bad time does not lose the message; it is dated now instead.
  if (const std::optional<double> time = TryParse<double>(text)) return *time;
  Log::Warning("A message's time is no number: {}", text);
  return static_cast<double>(GameUtil::NowUnixSeconds());
}

const char* FlagText(bool flag) {
  return flag ? "True" : "False";
}

JsonValue ToStored(const DatedEntry& entry) {
  return JsonObject{{key::kSender, entry.authorId},
                    {key::kText, entry.text},
                    {key::kTime, TimeText(entry.time)},
                    {kReadMember, FlagText(entry.isRead)},
                    {kDeliveredMember, FlagText(entry.isDelivered)}};
}

DatedEntry FromStored(const JsonValue& stored) {
  // A missing or unreadable flag counts as true, so such an entry does not show up as unread.
  const auto flag = [&](const char* member) { return TryParse<bool>(stored.Get(member).ToText()).value_or(true); };
  return {stored.Get(key::kSender).ToText(), stored.Get(key::kText).ToText(),
          TimeOrNow(stored.Get(key::kTime).ToText()), flag(kReadMember), flag(kDeliveredMember)};
}

// Moves the first outbox entry with that stamp into the history.
bool Confirm(const std::string& stamp, const JsonValue& serverTime) {
  const std::optional<double> time = TryParse<double>(stamp);
  if (!time) {
    Log::Warning("A confirmation's stamp is no number: {}", stamp);
    return false;
  }
  for (auto& [partner, waiting] : DatedEntryStore::outbox) {
    // The stamp is the only link between a confirmation and its message, so the times must be
    // exactly equal; a rounded one would leave the message in the outbox.
    const auto match = std::ranges::find(waiting, *time, &DatedEntry::time);
    if (match == waiting.end()) continue;
    // Added before the erase below, which would invalidate the match that the text is read from.
    // The server's time replaces the device's where it is a number.
    DatedEntryStore::AddEntry(partner, {.authorId = OnlineServices::Instance->AccountId,
                                        .text = match->text,
                                        .time = TryParse<double>(serverTime.ToText()).value_or(*time),
                                        .isRead = true,
                                        .isDelivered = true});
    waiting.erase(match);
    return true;
  }
  return false;
}

// Answers whether the message is new.
bool Receive(const std::string& time, const JsonValue& message) {
  const std::string id = message.Get(key::kId).ToText();
  // The server may deliver a message again; a known id keeps it from being added and counted
  // twice.
  if (HasId(DatedEntryStore::storedIds, id)) return false;
  // A message without an id is still accepted, but leaves nothing to recognise a repeat by.
  if (!id.empty()) DatedEntryStore::storedIds.push_back(id);
  const std::string& author = message.Get(key::kSender).AsString();
  // Counted before the entry is added, because AddEntry takes one off for each unread entry it
  // drops, which may be this one if the limit is 0.
  ++DatedEntryStore::unreadCount;
  DatedEntryStore::AddEntry(
      author,
      {.authorId = author, .text = message.Get(key::kText).ToText(), .time = TimeOrNow(time), .isDelivered = true});
  if (PrivateChatWindow::Instance) PrivateChatWindow::Instance->RebuildFriendList();
  return true;
}

bool ForgetFormerFriends() {
  bool forgotAny = false;
  for (const std::string& partner : DatedEntryStore::entries.Keys()) {
    if (SocialQueries::IsFriend(partner)) continue;
    // The unread entries leave the count along with the history, so this must come before the
    // erase.
    DatedEntryStore::unreadCount -=
        std::ranges::count(DatedEntryStore::entries.at(partner), false, &DatedEntry::isRead);
    DatedEntryStore::entries.erase(partner);
    forgotAny = true;
  }
  return forgotAny;
}

}  // namespace

QUENZO_REGISTER(DatedEntryStore);

void DatedEntryStore::Start() {
  instance = this;
  Load();
}

void DatedEntryStore::OnDestroy() {
  instance = nullptr;
}

void DatedEntryStore::Load() {
  // Everything is emptied first, so that loading again does not double the entries or the count.
  entries.clear();
  outbox.clear();
  unreadCount = 0;
  const JsonValue history = Json::ParseOrNull(PlayerPrefs::GetString(kEntriesKey));
  for (const auto& [partner, list] : MembersOf(history)) {
    for (const JsonValue& stored : ElementsOf(list)) {
      DatedEntry entry = FromStored(stored);
      // Counted first here too, since AddEntry may trim a stored history that is longer than the
      // present limit.
      if (!entry.isRead) ++unreadCount;
      AddEntry(partner, std::move(entry));
    }
  }
  storedIds = ToIdList(Json::ParseOrNull(PlayerPrefs::GetString(kStoredIdsKey)));
  const JsonValue waiting = Json::ParseOrNull(GetStoredOutboxText());
  for (const JsonValue& stored : ElementsOf(waiting)) {
    // The outbox is stored as one flat list, so the entries are grouped by recipient again. The
    // author is not stored with them and is taken from the saved account id.
    outbox[stored.Get(key::kRecipient).ToText()].push_back(
        {.authorId = Storage::GetString(OnlineServices::accountIdKey),
         .text = stored.Get(key::kText).ToText(),
         .time = TimeOrNow(stored.Get(key::kTime).ToText()),
         .isRead = true});
  }
}

void DatedEntryStore::Save() {
  JsonObject history;
  for (const auto& [partner, list] : entries) {
    JsonList stored;
    std::ranges::transform(list, std::back_inserter(stored), &ToStored);
    history[partner] = std::move(stored);
  }
  JsonList waiting;
  for (const auto& [partner, list] : outbox) {
    for (const DatedEntry& entry : list)
      waiting.push_back(
          JsonObject{{key::kRecipient, partner}, {key::kText, entry.text}, {key::kTime, TimeText(entry.time)}});
  }
  PlayerPrefs::SetString(kEntriesKey, Json::Serialize(history));
  PlayerPrefs::SetString(kOutboxKey, Json::Serialize(waiting));
  PlayerPrefs::SetString(kStoredIdsKey, SerializeIds(storedIds));
  PlayerPrefs::Save();
}

void DatedEntryStore::AddEntry(const std::string& partnerId, DatedEntry entry) {
  std::vector<DatedEntry>& list = entries[partnerId];
  list.push_back(std::move(entry));
  // The oldest go first: with a limit of 3, a fourth entry pushes out the first. A negative limit
  // is treated as 0, which ends the loop at an empty list.
  while (std::ssize(list) > std::max(0, OnlineTuning::maxEntriesPerPartner)) {
    if (!list.front().isRead) --unreadCount;
    list.erase(list.begin());
  }
}

std::string DatedEntryStore::GetStoredOutboxText() {
  // The text as last saved, not the outbox in memory; with nothing saved it is an empty JSON list.
  return PlayerPrefs::GetString(kOutboxKey, "[]");
}

void DatedEntryStore::ForgetStoredIds(const IdList& reported) {
  if (reported.empty()) return;
  // From here on a message with one of these ids would be taken as new if it came again.
  std::erase_if(storedIds, [&](const std::string& id) { return HasId(reported, id); });
  Save();
}

void DatedEntryStore::ApplyServerReply(const std::string& replyText) {
  const JsonValue reply = Json::ParseOrNull(replyText);
  // A reply that is not JSON, or has no members, changes nothing, and no former friends are
  // dropped on its account.
  if (MembersOf(reply).empty()) return;
  bool changed = false;
  // The compound assignment still calls Confirm when something has already changed; a
  // short-circuiting or would skip the remaining stamps.
  for (const auto& [stamp, serverTime] : MembersOf(reply.Get(key::kConfirmed)))
    changed |= Confirm(stamp, serverTime);
  for (const JsonValue& batch : ElementsOf(reply.Get(key::kReceived))) {
    for (const auto& [time, message] : MembersOf(batch))
      changed |= Receive(time, message);
  }
  // Runs after the new messages are in, so one from somebody who is not a friend is removed again.
  changed |= ForgetFormerFriends();
  if (!changed) return;
  // Saved before the window is rebuilt, and in one go for the whole reply rather than for each
  // message.
  Save();
  if (PrivateChatWindow::Instance) PrivateChatWindow::Instance->RebuildMessages();
}

void DatedEntryStore::Show(std::function<void()> closeCallback) {
  gameObject()->SetActive(true);
  onClose = std::move(closeCallback);
}

void DatedEntryStore::OnBackPressed() {
  ClickSound::Play();
  // Whoever opened the screen with a callback decides where to go; without one it returns to the
  // main menu.
  if (onClose) {
    onClose();
  } else {
    SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
  }
}

}  // namespace quenzo
