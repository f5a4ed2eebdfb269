#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/base/time_span.h"

namespace quenzo {

// When each key (a player's id, say) last happened, so that social actions cannot be repeated too soon; and which keys
// the player has been told about.
class CooldownRegistry {
 public:
  static CooldownRegistry* get_Instance();

  // The time is `Time::realtimeSinceStartup()`.
  void Record(const std::string& key, float time) { recordedTimes[key] = time; }
  std::optional<float> GetRecordedTime(const std::string& key) const;
  // True for a key never recorded, false for the empty one.
  bool IsCooldownOver(const std::string& key) const;

  // 15 minutes, unless the server has set another.
  TimeSpan GetCooldown() const;
  void SetCooldown(std::optional<TimeSpan> value) { cooldown = value; }

  // Marks the key and shows the message as a notice; does nothing if either is empty.
  void MarkAndNotify(const std::string& key, const std::string& message);
  const std::set<std::string>& get_MarkedKeys() const { return markedKeys; }
  int get_MarkedCount() const { return static_cast<int>(markedKeys.size()); }
  void ClearMarkedKeys() { markedKeys.clear(); }

 private:
  std::set<std::string> markedKeys;
  std::map<std::string, float> recordedTimes;
  std::optional<TimeSpan> cooldown;
};

}  // namespace quenzo
