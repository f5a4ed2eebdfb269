#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// The last known friends and records of `OnlineServices`, kept in the preferences so that the screens have something
// to show at once; and when the player last followed each friend into a match.
class SavedSocialData {
 public:
  // A little in each frame, since the records carry pictures.
  static Routine LoadSocialData();
  static void SaveSocialData();
  static bool HasSavedFriendIds();
  static void MarkFriendJoined(const std::string& friendId);
  // When the player last followed that friend into a match; the earliest date if never.
  static DateTime GetFriendJoinTime(const std::string& friendId);
  // Forgets the times of those who are no longer friends.
  static void PruneFriendJoinTimes();

 private:
  static void SaveFriendJoinTimes();

  static inline TextMap friendJoinTimes;
};

}  // namespace quenzo
