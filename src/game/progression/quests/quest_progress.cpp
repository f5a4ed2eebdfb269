/*
 * Reads, writes, compares and merges the saved progress of quests, and keeps the live count and
 * stage of a running one. There are two text forms: ParseArray and MergeJson work on a bare list
 * of records, while QuestProgressSet puts that list under a key of an object, so the text of one
 * does not suit the reader of the other. Records are shared pointers, and several functions pass
 * them on without copying. A quest's live count and stage reach its record only through
 * get_Record, whereas extra values are changed in the record directly.
 */
#include "game/progression/quests/quest_progress.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/log.h"
#include "game/core/json/json.h"
#include "game/core/json/json_dictionary.h"

namespace quenzo {

namespace {

int ReadInt(const JsonValue& value) {
  return value.ToInt();
}

std::optional<JsonObject> ReadObject(const JsonValue& value) {
  if (!value.IsObject()) return std::nullopt;
  return value.AsObject();
}

// The value of two that the merge keeps; ties go to the second.
const JsonValue& PickMerged(const JsonValue& first, const JsonValue& second) {
  // Null stands for no value here, so whatever the other side holds is kept.
  if (first.IsNull()) return second;
  if (second.IsNull()) return first;
  // Progress should not shrink in a merge, so the larger number stays: 3 and 7 give 7.
  if (first.IsInt() && second.IsInt()) return first.AsInt64() > second.AsInt64() ? first : second;
  if (first.IsDouble() && second.IsDouble()) return first.AsDouble() > second.AsDouble() ? first : second;
  // Length decides, not content: "abcd" wins over "xyz", while "abc" and "xyz" are a tie and give
  // "xyz".
  if (first.IsString() && second.IsString()) return first.AsString().size() > second.AsString().size() ? first : second;
  if (first.IsBool() && second.IsBool()) {
    // Acts as a logical or: true on either side gives true.
    return first.AsBool() ? first : second;
  }
  // Reached by values of different types and by lists or objects. An int 5 against a double 9.5
  // stays 5, so here the order of the arguments matters.
  return first;
}

// Gives the union of the keys; a key on both sides goes through PickMerged, any other keeps its
// value.
JsonObject MergeExtra(const JsonObject& first, const JsonObject& second) {
  JsonObject merged;
  for (const auto& [key, value] : first) {
    const auto other = second.find(key);
    merged.emplace(key, other == second.end() ? value : PickMerged(value, other->second));
  }
  for (const auto& [key, value] : second) {
    if (!merged.contains(key)) merged.emplace(key, value);
  }
  return merged;
}

}  // namespace

QuestRecordPtr QuestProgressRecord::FromDictionary(const JsonValue* object) {
  if (!object || !object->IsObject()) return nullptr;
  const JsonObject& members = object->AsObject();
  auto record = std::make_shared<QuestProgressRecord>();
  record->id = DictionaryGetTyped(members, kIdKey, ReadInt);
  record->count = DictionaryGetTyped(members, kCountKey, ReadInt);
  record->stage = DictionaryGetTyped(members, kStageKey, ReadInt);
  // value_or leaves an empty object when no extras could be read, so the rest of the class need
  // not tell missing extras from empty ones.
  record->extra = DictionaryGetTyped(members, kExtraKey, ReadObject, true).value_or(JsonObject{});
  return record;
}

QuestRecordPtr QuestProgressRecord::FromJson(const std::string& text) {
  if (text.empty()) return nullptr;
  const JsonValue parsed = Json::ParseOrNull(text);
  return FromDictionary(&parsed);
}

JsonObject QuestProgressRecord::ToDictionary() const {
  JsonObject object;
  object.emplace(kIdKey, id);
  object.emplace(kCountKey, count);
  object.emplace(kStageKey, stage);
  if (!extra.empty()) object.emplace(kExtraKey, extra);
  return object;
}

// Null records keep their place, so positions in the result match those in the text and callers
// have to test each pointer.
std::vector<QuestRecordPtr> QuestProgressRecord::ParseArray(const std::string& text) {
  if (text.empty()) return {};
  const JsonValue parsed = Json::ParseOrNull(text);
  if (!parsed.IsList()) {
    Log::Error("The stored quest progress is not a list");
    return {};
  }
  std::vector<QuestRecordPtr> records;
  for (const JsonValue& element : parsed.AsList())
    records.push_back(FromDictionary(&element));
  return records;
}

bool QuestProgressRecord::Equals(const QuestProgressRecord* other) const {
  if (!other) return false;
  if (id != other->id || count != other->count || stage != other->stage) return false;
  // Equal sizes and every key found on the other side together mean the same set of keys. The walk
  // further down also relies on equal sizes, as it tests only its own iterator for the end.
  if (extra.size() != other->extra.size()) return false;
  for (const auto& [key, value] : extra) {
    if (!other->extra.contains(key)) return false;
  }
  // Values are compared by position, each side in its own key order.
  auto mine = extra.begin();
  auto theirs = other->extra.begin();
  for (; mine != extra.end(); ++mine, ++theirs) {
    // Tested apart from the text, so null never equals a real value that happens to have the same
    // text form.
    if (mine->second.IsNull() != theirs->second.IsNull()) return false;
    if (mine->second.ToText() != theirs->second.ToText()) return false;
  }
  return true;
}

QuestRecordPtr QuestProgressRecord::Merge(const QuestRecordPtr& a, const QuestRecordPtr& b) {
  // With one side null, the other record itself is returned and not a copy, so later changes to
  // the result also show in that record.
  if (!a) return b;
  if (!b) return a;
  // Stage 2 with count 1 beats stage 1 with count 9; at equal stages, count 6 beats count 4. When
  // both are equal, a is taken.
  const QuestRecordPtr& winner = a->stage != b->stage ? (a->stage > b->stage ? a : b) : (a->count < b->count ? b : a);
  auto merged = std::make_shared<QuestProgressRecord>(*winner);
  // Replaces the extras copied from the winner, so values that only the losing side holds survive.
  merged->extra = MergeExtra(a->extra, b->extra);
  return merged;
}

QuestProgressSet QuestProgressRecord::MergeSets(const QuestProgressSet& first, const QuestProgressSet& second) {
  std::vector<QuestRecordPtr> merged;
  const auto findIn = [](const std::vector<QuestRecordPtr>& records, int id) -> QuestRecordPtr {
    const auto found = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r && r->id == id; });
    return found == records.end() ? nullptr : *found;
  };
  for (const QuestRecordPtr& record : first.get_Records()) {
    if (!record) continue;
    const QuestRecordPtr other = findIn(second.get_Records(), record->id);
    // A record without a counterpart goes into the result as the same shared object.
    merged.push_back(other ? Merge(record, other) : record);
  }
  for (const QuestRecordPtr& record : second.get_Records()) {
    // The search covers what has been merged so far, so an id repeated within the second set is
    // added once.
    if (record && !findIn(merged, record->id)) merged.push_back(record);
  }
  return QuestProgressSet(std::move(merged));
}

std::string QuestProgressRecord::MergeJson(const std::string& oneArrayText, const std::string& otherArrayText) {
  const QuestProgressSet merged =
      MergeSets(QuestProgressSet(ParseArray(oneArrayText)), QuestProgressSet(ParseArray(otherArrayText)));
  JsonList list;
  for (const QuestRecordPtr& record : merged.get_Records())
    list.emplace_back(record->ToDictionary());
  return Json::Serialize(JsonValue(std::move(list)));
}

QuestProgressSet QuestProgressSet::Parse(const std::string& text) {
  if (text.empty()) return {};
  const JsonValue parsed = Json::ParseOrNull(text);
  const JsonValue* list = parsed.Find(kListKey);
  if (!list || !list->IsList()) return {};
  std::vector<QuestRecordPtr> records;
  for (const JsonValue& element : list->AsList()) {
    // Elements that are no objects are dropped here, not kept as nulls as in ParseArray.
    if (!element.IsObject()) continue;
    // Caught for each element, so one unreadable record does not cost the others.
    try {
      if (QuestRecordPtr record = QuestProgressRecord::FromDictionary(&element)) records.push_back(std::move(record));
    } catch (const std::exception& error) {
      Log::Error("A quest progress record cannot be read: {}", error.what());
    }
  }
  return QuestProgressSet(std::move(records));
}

std::string QuestProgressSet::ToJson(const QuestProgressSet* set) {
  // A null set gives an empty text, an empty set an object with an empty list. Parse turns both
  // into an empty set, so the difference is lost on reading.
  if (!set) return "";
  JsonList list;
  for (const QuestRecordPtr& record : set->records) {
    if (record) list.emplace_back(record->ToDictionary());
  }
  JsonObject object;
  object.emplace(kListKey, JsonValue(std::move(list)));
  return Json::Serialize(JsonValue(std::move(object)));
}

bool QuestProgressSet::Equals(const QuestProgressSet* other) const {
  if (!other) return false;
  const auto holdsEqual = [](const std::vector<QuestRecordPtr>& records, const QuestRecordPtr& wanted) {
    // Comparing the pointers first lets null match null and spares a shared record the full
    // comparison.
    return std::any_of(records.begin(), records.end(),
                       [&](const QuestRecordPtr& r) { return r == wanted || (r && r->Equals(wanted.get())); });
  };
  for (const QuestRecordPtr& record : records) {
    if (!holdsEqual(other->records, record)) return false;
  }
  for (const QuestRecordPtr& record : other->records) {
    if (!holdsEqual(records, record)) return false;
  }
  if (records.size() != other->records.size()) return false;
  // Order counts too: records 1, 2 against 2, 1 pass the membership tests above and fail here. The
  // save request flag takes no part.
  for (size_t i = 0; i < records.size(); ++i) {
    const QuestRecordPtr& mine = records[i];
    const QuestRecordPtr& theirs = other->records[i];
    if (mine != theirs && !(mine && mine->Equals(theirs.get()))) return false;
  }
  return true;
}

void QuestProgress::set_Record(QuestRecordPtr value) {
  // The value must not be null, as it is read at once. Live changes not yet written by get_Record
  // are lost to the old record.
  record = std::move(value);
  count = record->count;
  stage = record->stage;
}

const QuestRecordPtr& QuestProgress::get_Record() {
  // Until this runs, others who share the record see old numbers: after a count of 4 and
  // AddCount(2) the quest has 6, the record still 4.
  record->count = count;
  record->stage = stage;
  return record;
}

bool QuestProgress::HasExtra(const std::string& key) const {
  return !key.empty() && record->extra.contains(key);
}

const JsonValue* QuestProgress::GetExtra(const std::string& key) const {
  if (key.empty()) return nullptr;
  const auto found = record->extra.find(key);
  // Points into the record's own extras, so use it before the extras change or another record is
  // set.
  return found == record->extra.end() ? nullptr : &found->second;
}

void QuestProgress::SetExtra(const std::string& key, const JsonValue* value) {
  if (key.empty()) return;
  // A null value is stored as an empty string, so HasExtra answers true for the key afterwards.
  record->extra.insert_or_assign(key, value ? *value : JsonValue(""));
}

bool QuestProgress::RemoveExtra(const std::string& key) {
  if (key.empty()) return true;
  std::string lowered = key;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  return record->extra.erase(lowered) > 0;
}

}  // namespace quenzo
