#pragma once

#include <functional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/json_utility.h"

namespace quenzo {

// What a notification asked the game to do at its next start, kept in the preferences as JSON: the launch text, when
// it was stored, and a tag of the creator's.
struct PendingLaunchRecord {
  // Read back with DateTime::Parse.
  static constexpr char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";

  static void Describe(Schema<PendingLaunchRecord>& schema) {
    schema.Field("launchText", &PendingLaunchRecord::LaunchText)
        .Field("savedAt", &PendingLaunchRecord::SavedAt)
        .Field("tag", &PendingLaunchRecord::Tag);
  }

  PendingLaunchRecord() = default;
  PendingLaunchRecord(const std::string* launchText, DateTime savedAt, const std::string* tag)
      : LaunchText(launchText ? *launchText : std::string()),
        SavedAt(savedAt.ToString(kDateFormat)),
        Tag(tag ? *tag : std::string()) {}

  const std::string& get_LaunchText() const { return LaunchText; }
  const std::string& get_SavedAt() const { return SavedAt; }
  const std::string& get_Tag() const { return Tag; }

  bool Equals(const PendingLaunchRecord& other) const {
    return SavedAt == other.SavedAt && Tag == other.Tag && LaunchText == other.LaunchText;
  }
  bool operator==(const PendingLaunchRecord& other) const { return Equals(other); }
  std::size_t GetHashCode() const {
    const std::hash<std::string> hash;
    return hash(SavedAt) ^ hash(Tag) ^ hash(LaunchText);
  }
  std::string ToJson() const { return JsonUtility::ToJson(*this); }

  std::string LaunchText;
  std::string SavedAt;
  std::string Tag;
};

}  // namespace quenzo
