/*
 * Keeps a map in memory and makes it durable on disk. A change is first appended to the journal
 * and then applied to the map; loading reads the snapshot, or the backup if that fails, and
 * replays the journal over it. Folding writes the snapshot, the backup and an empty journal in
 * that order, so wherever it stops, a full base and the changes after it remain.
 */
#include "engine/device/key_value_file.h"

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr const char* kSnapshot = "values.json";
constexpr const char* kBackup = "backup.json";
// One JSON list a line: [key, value] sets, [key] removes and [] clears. Replaying it twice does no harm, so dying
// between writing a snapshot and emptying the journal is safe.
constexpr const char* kJournal = "journal";
constexpr std::size_t kMaxJournalSize = 512 * 1024;

void SetAsideDamaged(const std::filesystem::path& path) {
  Log::Warning("{} is damaged and was kept as {}", path.string(), Files::SetAside(path).filename().string());
}

}  // namespace

KeyValueFile::KeyValueFile(std::filesystem::path folder) : folder_(std::move(folder)) {
  Load();
}

const JsonValue& KeyValueFile::Get(std::string_view key) const {
  static const JsonValue kAbsent;
  const auto found = values_.find(key);
  return found == values_.end() ? kAbsent : found->second;
}

std::vector<std::string> KeyValueFile::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : values_)
    keys.push_back(entry.first);
  return keys;
}

void KeyValueFile::Set(std::string_view key, JsonValue value) {
  // An unchanged value writes nothing, so the journal does not grow. Has comes first because a
  // stored null and an absent key both read as null.
  if (!Has(key) || Get(key) != value) Record({key, std::move(value)});
}

void KeyValueFile::Remove(std::string_view key) {
  if (Has(key)) Record({key});
}

void KeyValueFile::Clear() {
  Record({});
  WriteSnapshots();
}

void KeyValueFile::Sync() {
  if (!synced_) journal_->Sync();
  synced_ = true;
}

void KeyValueFile::Refresh() {
  // Record counts the bytes this process appends, so another size, or a replaced file, means that
  // someone else wrote.
  if (journal_->IsReplaced() || journal_->Size() != journalSize_) Load();
}

void KeyValueFile::Load() {
  Files::CreateFolders(folder_);
  values_.clear();
  // The backup may be one fold older than the snapshot. The journal is emptied after both are
  // written, so replaying it brings either up to date.
  const bool restoredBackup = !LoadSnapshot(folder_ / kSnapshot) && LoadSnapshot(folder_ / kBackup);
  const bool journalIntact = ReplayJournal();
  if (!journalIntact) {
    // What could be read goes into the snapshot before the journal is moved away; dying between
    // the two then loses none of it.
    Files::WriteAtomically(folder_ / kSnapshot, JsonValue::ObjectOf(values_).ToString(), FileAccess::OwnerOnly);
    SetAsideDamaged(folder_ / kJournal);
  }
  if (restoredBackup || !journalIntact) WriteSnapshots();
  OpenJournal();
}

bool KeyValueFile::LoadSnapshot(const std::filesystem::path& path) {
  const std::optional<std::string> text = Files::TryReadText(path);
  if (!text) return false;
  const std::optional<JsonValue> snapshot = JsonValue::Parse(*text);
  if (!snapshot || !snapshot->IsObject()) {
    SetAsideDamaged(path);
    return false;
  }
  values_.insert(snapshot->AsObject().begin(), snapshot->AsObject().end());
  return true;
}

// Applies every line that can be read, and answers whether all could.
bool KeyValueFile::ReplayJournal() {
  bool intact = true;
  const std::string text = Files::TryReadText(folder_ / kJournal).value_or("");
  for (const std::string& line : Text::Split(text, '\n', Text::Empty::Remove)) {
    // An unreadable line becomes null, which Apply refuses; &= still runs Apply for the lines
    // after it.
    intact &= Apply(JsonValue::Parse(line).value_or(nullptr));
  }
  return intact;
}

bool KeyValueFile::Apply(const JsonValue& change) {
  if (!change.IsList()) return false;
  const JsonList& fields = change.AsList();
  if (fields.empty()) {
    values_.clear();
  } else if (!fields[0].IsString()) {
    return false;
  } else if (fields.size() == 1) {
    values_.erase(fields[0].AsString());
  } else {
    values_.insert_or_assign(fields[0].AsString(), fields[1]);
  }
  return true;
}

void KeyValueFile::Record(JsonList change) {
  // Folding happens before the append, so the journal may pass 524288 bytes by one line until the
  // next change.
  if (journalSize_ > kMaxJournalSize) WriteSnapshots();
  const JsonValue entry(std::move(change));
  // The line break goes first, so that a half-written line never swallows the next one.
  const std::string line = "\n" + entry.ToString();
  // Appending comes before Apply: if it throws, the map and the counted size stay as they were.
  journal_->Append(line);
  journalSize_ += line.size();
  synced_ = false;
  Apply(entry);
}

void KeyValueFile::WriteSnapshots() {
  const std::string text = JsonValue::ObjectOf(values_).ToString();
  Files::WriteAtomically(folder_ / kSnapshot, text, FileAccess::OwnerOnly);
  Files::WriteAtomically(folder_ / kBackup, text, FileAccess::OwnerOnly);
  Files::WriteAtomically(folder_ / kJournal, "", FileAccess::OwnerOnly);
  OpenJournal();
}

void KeyValueFile::OpenJournal() {
  journal_ = std::make_unique<OpenFile>(folder_ / kJournal, FileAccess::OwnerOnly);
  journalSize_ = journal_->Size();
}

}  // namespace quenzo
