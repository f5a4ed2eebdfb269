/*
 * Turns saved-game callbacks into the outcome of a task, and reads and merges quest progress from
 * saved bytes. OnAuthenticated and OnFailed, shared by the quest and the campaign callbacks
 * through one template, complete the waiting source: a refused sign-in as an ordinary answer, a
 * failure as an exception. The adapter parses bytes into a quest set and joins a set with the
 * local one.
 */
#include "game/services/saved_games/cloud_save_callbacks.h"

#include <fmt/format.h>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/core/timing/timed_log_scope.h"

namespace quenzo {
namespace {

std::string EntryText(const SavedGameEntry* entry) {
  return entry ? entry->ToText() : std::string();
}

std::string StatusName(SavedGameStatus status) {
  return EnumName(status);
}

std::string ByteCount(const Bytes* data) {
  return fmt::format("{}", data ? data->size() : 0);
}

}  // namespace

std::string SavedGameEntry::ToText() const {
  return fmt::format("{} ({})", name, lastModified.ToString("yyyy-MM-dd HH:mm:ss"));
}

// An exception_ptr can be looked into only by rethrowing it, hence the throw and catch. Null, or
// something thrown that is no std::exception, ends at the plain text; an inner "timeout" gives
// "One or more errors occurred (timeout)".
std::string AggregateError::MessageOf(std::exception_ptr inner) {
  try {
    if (inner) std::rethrow_exception(inner);
  } catch (const std::exception& error) {
    return fmt::format("One or more errors occurred ({})", error.what());
  } catch (...) {
  }
  return "One or more errors occurred";
}

AggregateError::AggregateError(std::exception_ptr inner) : Error(MessageOf(inner)), inner(inner) {}

void QuestCloudSaveAdapter::OnConflict(const SavedGameEntry* original, const SavedGameEntry* unmerged) const {
  const TimedLogScope scope(fmt::format("QuestProgressSync.QuestCloudSaveAdapter.OnConflict({}, {})",
                                        EntryText(original), EntryText(unmerged)),
                            false);
}

QuestProgressSet QuestCloudSaveAdapter::MergeWithLocal(const QuestProgressSet& record, bool markChanged) const {
  // Without a local set the given record stands as it is.
  QuestProgressSet result = local ? QuestProgressRecord::MergeSets(*local, record) : record;
  if (markChanged) result.RequestSave();
  return result;
}

QuestProgressSet QuestCloudSaveAdapter::ParseSavedData(ByteView bytes) {
  if (bytes.empty()) return {};
  const std::string text = BytesToText(bytes);
  if (text.empty()) return {};
  // Checks that the text is a JSON object before Parse reads it again. Broken JSON or a text such
  // as "[1]" is logged and yields an empty set, just as missing data does, so the result alone
  // does not tell the two apart.
  const std::optional<JsonValue> parsed = JsonValue::Parse(text);
  if (!parsed || !parsed->IsObject()) {
    Log::Error("Saved data is no QuestProgressSet: {}", text);
    Log::Error("ArgumentError: a QuestProgressSet text must be a JSON object");
    return {};
  }
  return QuestProgressSet::Parse(text);
}

template <class Record>
std::string CloudSaveCallbacks<Record>::ScopeName(const char* callback, const std::string& arguments) const {
  return fmt::format("{}.{}.{}({})", syncName(), className(), callback, arguments);
}

template <class Record>
void CloudSaveCallbacks<Record>::OnAuthenticated(bool signedIn) {
  const TimedLogScope scope(ScopeName("OnAuthenticated", signedIn ? "True" : "False"), false);
  // Success settles nothing yet, so the source stays open; a refusal completes it, with the
  // signed-out record as its data.
  if (signedIn) return;
  source.TrySetResult(Answer{static_cast<int>(SavedGameStatus::AuthenticationError), signedOutRecord()});
}

template <class Record>
void CloudSaveCallbacks<Record>::OnFailed(std::exception_ptr failure) {
  const TimedLogScope scope(ScopeName("OnFailed", ""), false);
  try {
    // Rethrown only to learn its type: an AggregateError is passed on as it is, so it is not
    // wrapped twice, while any other failure, a null one included, is wrapped below.
    if (failure) std::rethrow_exception(failure);
  } catch (const AggregateError&) {
    source.TrySetException(failure);
    return;
  } catch (...) {
  }
  source.TrySetException(std::make_exception_ptr(AggregateError(failure)));
}

template <class Record>
void CloudSaveCallbacks<Record>::OnOpened(SavedGameStatus status, const SavedGameEntry* entry) {
  const TimedLogScope scope(ScopeName("OnOpened", StatusName(status) + ", " + EntryText(entry)), false);
}

// The template's members are defined in this source file, so each record type needs a line here;
// without it, other files that use the callbacks would fail to link.
template class CloudSaveCallbacks<QuestProgressSet>;
template class CloudSaveCallbacks<CampaignProgressMemento>;

void QuestCloudLoadCallbacks::OnDataRead(SavedGameStatus status, const Bytes* data) {
  const TimedLogScope scope(ScopeName("OnDataRead", StatusName(status) + ", " + ByteCount(data)), false);
}

QuestCloudSaveCallbacks::QuestCloudSaveCallbacks(std::shared_ptr<const QuestProgressSet> record,
                                                 std::optional<TaskCompletionSource<Answer>> source)
    : CloudSaveCallbacks(source), record(std::move(record)) {
  // The plain name would be the parameter, which the move has left null, so testing it without
  // this-> would throw for every record.
  if (!this->record) throw ArgumentError("record");
}

void QuestCloudSaveCallbacks::OnWritten(SavedGameStatus status, const SavedGameEntry* entry) {
  const TimedLogScope scope(ScopeName("OnWritten", StatusName(status) + ", " + EntryText(entry)), false);
}

void CampaignCloudLoadCallbacks::OnDataRead(SavedGameStatus status, const Bytes* data) {
  const TimedLogScope scope(ScopeName("OnDataRead", StatusName(status) + ", " + ByteCount(data)), false);
}

void CampaignCloudSaveCallbacks::OnWritten(SavedGameStatus status, const SavedGameEntry* entry) {
  const TimedLogScope scope(ScopeName("OnWritten", StatusName(status) + ", " + EntryText(entry)), false);
}

}  // namespace quenzo
