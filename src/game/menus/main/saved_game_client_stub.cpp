/*
 * Answers saved-game requests with invented results so that callers can run their whole callback
 * path. Each request writes a log line and, given a callback, hands a closure to a coroutine that
 * runs it one frame later. The closures hold copies of the callback and the metadata, not the stub
 * itself, so an answer does not depend on the stub still existing.
 */
#include "game/menus/main/saved_game_client_stub.h"

#include "engine/base/log.h"
#include "game/core/flow/coroutine_host.h"

namespace quenzo {
namespace {

// The wait guarantees that the caller has returned from its request before the answer arrives, as
// with a real asynchronous client.
Routine AnswerNextFrame(std::function<void()> answer) {
  co_await NextFrame();
  answer();
}

}  // namespace

ConflictResolverStub& ConflictResolverStub::Instance() {
  static ConflictResolverStub resolver;
  return resolver;
}

void ConflictResolverStub::ResolveWithMetadata(const SavedGameMetadataStub* metadata) const {
  Log::Info("ConflictResolverStub resolves with {}", metadata ? metadata->filename : "");
}

// A null name becomes an empty one. `metadata` copies `recordName`, so that member must stay
// declared before it.
SavedGameClientStub::SavedGameClientStub(const char* name)
    : recordName(name ? name : ""), metadata{recordName, DateTime::Now()} {}

void SavedGameClientStub::Note(const char* operation) const {
  Log::Info("SavedGameClientStub {} of \"{}\"", operation, recordName);
}

// The view stops at the terminating zero, so "{}" gives two bytes, not three.
std::vector<uint8_t> SavedGameClientStub::MadeUpData() {
  const std::string_view text = kMadeUpData;
  return {text.begin(), text.end()};
}

void SavedGameClientStub::Later(std::function<void()> answer) {
  CoroutineHost::get_Instance()->StartCoroutine(AnswerNextFrame(std::move(answer)));
}

void SavedGameClientStub::LogOnly() const {
  Note("a call");
}

void SavedGameClientStub::FetchAll(ListCallback callback) const {
  Note("fetch all");
  if (callback) Later([callback] { callback(kSuccess, {}); });
}

void SavedGameClientStub::OpenAutomatic(MetadataCallback callback) const {
  Note("open");
  if (callback) Later([callback, record = metadata] { callback(kSuccess, record); });
}

void SavedGameClientStub::OpenManual(ConflictCallback onConflict, MetadataCallback onCompleted) {
  // Counts 0, 2, 4 give a conflict and 1, 3, 5 a completion. An open without the callback its turn
  // needs returns before the increment, so the next open gets the same turn.
  const bool conflict = callCount % 2 == 0;
  Log::Info("SavedGameClientStub open with a choice of \"{}\": conflict {}", recordName, conflict);
  if (conflict) {
    if (!onConflict) return;
    Later([onConflict, record = metadata] {
      onConflict(ConflictResolverStub::Instance(), record, MadeUpData(), record, MadeUpData());
    });
  } else {
    if (!onCompleted) return;
    Later([onCompleted, record = metadata] { onCompleted(kSuccess, record); });
  }
  ++callCount;
}

void SavedGameClientStub::ReadBinary(DataCallback callback) const {
  Note("read");
  if (callback) Later([callback] { callback(kSuccess, MadeUpData()); });
}

void SavedGameClientStub::ShowSelectUi(MetadataCallback callback) const {
  Note("choice");
  if (callback) Later([callback, record = metadata] { callback(kSuccess, record); });
}

}  // namespace quenzo
