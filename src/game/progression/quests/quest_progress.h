#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

class QuestProgressSet;

// The saved form of one quest's progress. Records are shared between a quest and the sets it is saved in.
class QuestProgressRecord {
 public:
  static constexpr char kIdKey[] = "id";
  static constexpr char kCountKey[] = "count";
  static constexpr char kStageKey[] = "stage";
  static constexpr char kExtraKey[] = "extra";

  QuestProgressRecord() = default;
  explicit QuestProgressRecord(int id) : id(id) {}

  // Null for no object.
  static std::shared_ptr<QuestProgressRecord> FromDictionary(const JsonValue* object);
  static std::shared_ptr<QuestProgressRecord> FromJson(const std::string& text);
  JsonObject ToDictionary() const;
  // Empty for an empty text; an element that is no object gives a null record in its place.
  static std::vector<std::shared_ptr<QuestProgressRecord>> ParseArray(const std::string& text);

  bool Equals(const QuestProgressRecord* other) const;

  // The higher stage wins, then the higher count; extra values are combined value by value. The result is a new
  // record, so neither side changes.
  static std::shared_ptr<QuestProgressRecord> Merge(const std::shared_ptr<QuestProgressRecord>& a,
                                                    const std::shared_ptr<QuestProgressRecord>& b);
  // Record by record, in the first set's order, then the second set's records of other quests.
  static QuestProgressSet MergeSets(const QuestProgressSet& first, const QuestProgressSet& second);
  static std::string MergeJson(const std::string& oneArrayText, const std::string& otherArrayText);

  int id = 0;
  int count = 0;
  int stage = 0;
  JsonObject extra;
};

using QuestRecordPtr = std::shared_ptr<QuestProgressRecord>;

// The progress of many quests, as it is kept in the cloud.
class QuestProgressSet {
 public:
  static constexpr char kListKey[] = "records";

  QuestProgressSet() = default;
  explicit QuestProgressSet(std::vector<QuestRecordPtr> records) : records(std::move(records)) {}

  const std::vector<QuestRecordPtr>& get_Records() const { return records; }
  std::vector<QuestRecordPtr>& get_Records() { return records; }

  static QuestProgressSet Parse(const std::string& text);
  static std::string ToJson(const QuestProgressSet* set);
  bool Equals(const QuestProgressSet* other) const;

  bool get_SaveRequested() const { return saveRequested; }
  void RequestSave() { saveRequested = true; }

 private:
  std::vector<QuestRecordPtr> records;
  bool saveRequested = false;
};

// One quest's live count and stage, and the record they are written back into.
class QuestProgress {
 public:
  explicit QuestProgress(QuestRecordPtr record) { set_Record(std::move(record)); }

  int get_Count() const { return count; }
  int get_Stage() const { return stage; }
  void AddCount(int delta) { count += delta; }
  void AddStage(int delta) { stage += delta; }

  void set_Record(QuestRecordPtr value);
  // Brings the record up to date first.
  const QuestRecordPtr& get_Record();

  bool HasExtra(const std::string& key) const;
  const JsonValue* GetExtra(const std::string& key) const;
  void SetExtra(const std::string& key, const JsonValue* value);
  bool RemoveExtra(const std::string& key);

 private:
  int count = 0;
  int stage = 0;
  QuestRecordPtr record;
};

}  // namespace quenzo
