// A durable map from text to JSON values, kept in a folder of its own and readable by its owner only.
//
// The game changes thousands of single keys, so each change is one line appended to a journal; from time to time the
// journal is folded into a snapshot and its backup, both replaced atomically. A change that has returned survives the
// death of the process. A damaged file is set aside, and the rest is used.
#pragma once

#include <map>
#include <memory>

#include "engine/base/files.h"
#include "engine/base/json.h"

namespace quenzo {

class KeyValueFile {
 public:
  explicit KeyValueFile(std::filesystem::path folder);

  // A null value for an absent key.
  const JsonValue& Get(std::string_view key) const;
  bool Has(std::string_view key) const { return values_.contains(key); }
  std::vector<std::string> Keys() const;

  // These throw IoError, and change nothing, when the disk refuses.
  void Set(std::string_view key, JsonValue value);
  void Remove(std::string_view key);
  void Clear();

  // Makes the changes so far survive a power cut as well.
  void Sync();
  // Takes in what other processes wrote. They must keep one another out with a lock.
  void Refresh();

 private:
  void Load();
  bool LoadSnapshot(const std::filesystem::path& path);
  bool ReplayJournal();
  bool Apply(const JsonValue& change);
  void Record(JsonList change);
  void WriteSnapshots();
  void OpenJournal();

  std::filesystem::path folder_;
  std::map<std::string, JsonValue, std::less<>> values_;
  std::unique_ptr<OpenFile> journal_;
  std::size_t journalSize_ = 0;
  bool synced_ = true;
};

}  // namespace quenzo
