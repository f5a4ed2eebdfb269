#pragma once

#include <string>

#include "game/core/generic/cached_value.h"

// Single preferences as typed, remembered values.

namespace quenzo {

class PrefBoolValue : public CachedValue<bool> {
 public:
  explicit PrefBoolValue(const std::string& key);
};

class PrefIntValue : public CachedValue<int> {
 public:
  explicit PrefIntValue(const std::string& key);
};

class PrefTextValue : public CachedValue<std::string> {
 public:
  explicit PrefTextValue(const std::string& key);
};

// A stored mark that one of the popup queue's popups is due.
template <const char* kKey>
class PrefsStateHolder {
 public:
  static bool IsReady() { return DueMark().get_Value(); }
  static void Set(bool due) { DueMark().set_Value(due); }

 private:
  static PrefBoolValue& DueMark() {
    static PrefBoolValue mark(kKey);
    return mark;
  }
};

inline constexpr char kTopLeaguePopupKey[] = "popup.topLeagueDue";
inline constexpr char kLeagueResultPopupKey[] = "popup.leagueResultDue";
inline constexpr char kLeagueRewardPopupKey[] = "popup.leagueRewardDue";

using TopLeaguePopupDue = PrefsStateHolder<kTopLeaguePopupKey>;        // Popup kind 16.
using LeagueResultPopupDue = PrefsStateHolder<kLeagueResultPopupKey>;  // Kind 18.
using LeagueRewardPopupDue = PrefsStateHolder<kLeagueRewardPopupKey>;  // Kind 17.

}  // namespace quenzo
