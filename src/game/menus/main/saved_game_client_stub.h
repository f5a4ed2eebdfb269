#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"

namespace quenzo {

// The made-up description of a saved record.
struct SavedGameMetadataStub {
  std::string filename;
  DateTime lastModified;
};

// The resolver that the stub's conflicts carry; it resolves nothing.
class ConflictResolverStub {
 public:
  static ConflictResolverStub& Instance();
  void ResolveWithMetadata(const SavedGameMetadataStub* metadata) const;
};

// Stands in for a platform's saved-game client where there is none: every call is logged, and every call with a
// callback is answered one frame later with success (1) and made-up data. Manual opens alternate between a conflict and
// a completion, beginning with a conflict.
class SavedGameClientStub {
 public:
  static constexpr int kSuccess = 1;
  static constexpr char kMadeUpData[] = "{}";

  using MetadataCallback = std::function<void(int status, const SavedGameMetadataStub& metadata)>;
  using ListCallback = std::function<void(int status, const std::vector<SavedGameMetadataStub>& records)>;
  using DataCallback = std::function<void(int status, const std::vector<uint8_t>& data)>;
  using ConflictCallback = std::function<void(
      const ConflictResolverStub& resolver, const SavedGameMetadataStub& first, const std::vector<uint8_t>& firstData,
      const SavedGameMetadataStub& second, const std::vector<uint8_t>& secondData)>;

  explicit SavedGameClientStub(const char* name);

  const std::string& get_RecordName() const { return recordName; }

  void LogOnly() const;
  void FetchAll(ListCallback callback) const;
  void OpenAutomatic(MetadataCallback callback) const;
  void OpenManual(ConflictCallback onConflict, MetadataCallback onCompleted);
  void ReadBinary(DataCallback callback) const;
  void ShowSelectUi(MetadataCallback callback) const;

 private:
  void Note(const char* operation) const;
  static std::vector<uint8_t> MadeUpData();
  static void Later(std::function<void()> answer);

  int callCount = 0;
  std::string recordName;
  SavedGameMetadataStub metadata;
};

}  // namespace quenzo
