#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/errors.h"
#include "engine/base/task.h"
#include "game/progression/quests/quest_progress.h"
#include "game/storage/records/campaign_progress_memento.h"

// The answers of the platform's saved-games service, turned into the result of the task that the syncing code waits
// on. Every callback runs inside a named, silent log scope, so that a profiler or a debugger can tell them apart.

namespace quenzo {

// What a request to the saved-games service came to.
QUENZO_ENUM(SavedGameStatus, Success = 1, TimeoutError = -1, InternalError = -2, AuthenticationError = -3,
            BadInputError = -4);

// A saved game as the service describes it.
struct SavedGameEntry {
  std::string name;
  DateTime lastModified;

  std::string ToText() const;
};

// The answer to a load or save: the status code, and the record when there is one. A player who is not signed in
// gets code -3, with a record that can be merged.
template <class Record>
struct CloudSaveAnswer {
  int status = 0;
  std::optional<Record> record;
};

// The service's failures reach the waiting code as one or more failures in one.
class AggregateError : public Error {
 public:
  explicit AggregateError(std::exception_ptr inner);
  std::exception_ptr get_Inner() const { return inner; }

 private:
  static std::string MessageOf(std::exception_ptr inner);

  std::exception_ptr inner;
};

// Settles a conflict between two saved copies of the quest progress, and reads one copy's bytes.
class QuestCloudSaveAdapter {
 public:
  explicit QuestCloudSaveAdapter(std::optional<QuestProgressSet> local = std::nullopt) : local(std::move(local)) {}

  void OnConflict(const SavedGameEntry* original, const SavedGameEntry* unmerged) const;
  // The local copy merged with `record`, or `record` when there is no local copy.
  QuestProgressSet MergeWithLocal(const QuestProgressSet& record, bool markChanged) const;
  // The empty set for no bytes and, with two log lines, for bytes that are no quest record.
  static QuestProgressSet ParseSavedData(ByteView bytes);

 private:
  std::optional<QuestProgressSet> local;
};

// The callbacks of one load or save of a record, all ending in the same task.
template <class Record>
class CloudSaveCallbacks {
 public:
  using Answer = CloudSaveAnswer<Record>;

  explicit CloudSaveCallbacks(std::optional<TaskCompletionSource<Answer>> source)
      : source(source ? *source : TaskCompletionSource<Answer>()) {}
  virtual ~CloudSaveCallbacks() = default;

  Task<Answer> get_Task() const { return source.task(); }

  // Signed in: the request goes on. Not signed in: the task ends with code -3.
  void OnAuthenticated(bool signedIn);
  // Ends the task with the failure, as one aggregate failure.
  void OnFailed(std::exception_ptr failure);
  void OnOpened(SavedGameStatus status, const SavedGameEntry* entry);

 protected:
  virtual const char* className() const = 0;
  virtual const char* syncName() const = 0;
  // What a player who is not signed in gets.
  virtual std::optional<Record> signedOutRecord() const = 0;
  std::string ScopeName(const char* callback, const std::string& arguments) const;

  TaskCompletionSource<Answer> source;
};

class QuestCloudLoadCallbacks : public CloudSaveCallbacks<QuestProgressSet> {
 public:
  explicit QuestCloudLoadCallbacks(std::optional<TaskCompletionSource<Answer>> source = std::nullopt)
      : CloudSaveCallbacks(source) {}
  void OnDataRead(SavedGameStatus status, const Bytes* data);

 private:
  const char* className() const override { return "QuestCloudLoadCallbacks"; }
  const char* syncName() const override { return "QuestProgressSync"; }
  std::optional<QuestProgressSet> signedOutRecord() const override { return QuestProgressSet(); }
};

class QuestCloudSaveCallbacks : public CloudSaveCallbacks<QuestProgressSet> {
 public:
  // Throws ArgumentError without a record to write.
  explicit QuestCloudSaveCallbacks(std::shared_ptr<const QuestProgressSet> record,
                                   std::optional<TaskCompletionSource<Answer>> source = std::nullopt);
  void OnWritten(SavedGameStatus status, const SavedGameEntry* entry);
  const QuestProgressSet& get_Record() const { return *record; }

 private:
  const char* className() const override { return "QuestCloudSaveCallbacks"; }
  const char* syncName() const override { return "QuestProgressSync"; }
  std::optional<QuestProgressSet> signedOutRecord() const override { return std::nullopt; }

  std::shared_ptr<const QuestProgressSet> record;
};

class CampaignCloudLoadCallbacks : public CloudSaveCallbacks<CampaignProgressMemento> {
 public:
  explicit CampaignCloudLoadCallbacks(std::optional<TaskCompletionSource<Answer>> source = std::nullopt)
      : CloudSaveCallbacks(source) {}
  void OnDataRead(SavedGameStatus status, const Bytes* data);
  bool get_IsReady() const { return true; }

 private:
  const char* className() const override { return "CampaignCloudLoadCallbacks"; }
  const char* syncName() const override { return "CampaignProgressSync"; }
  std::optional<CampaignProgressMemento> signedOutRecord() const override { return CampaignProgressMemento(); }
};

class CampaignCloudSaveCallbacks : public CloudSaveCallbacks<CampaignProgressMemento> {
 public:
  explicit CampaignCloudSaveCallbacks(CampaignProgressMemento record,
                                      std::optional<TaskCompletionSource<Answer>> source = std::nullopt)
      : CloudSaveCallbacks(source), record(std::move(record)) {}
  void OnWritten(SavedGameStatus status, const SavedGameEntry* entry);
  bool get_IsReady() const { return true; }
  const CampaignProgressMemento& get_Record() const { return record; }

 private:
  const char* className() const override { return "CampaignCloudSaveCallbacks"; }
  const char* syncName() const override { return "CampaignProgressSync"; }
  std::optional<CampaignProgressMemento> signedOutRecord() const override { return std::nullopt; }

  CampaignProgressMemento record;
};

}  // namespace quenzo
