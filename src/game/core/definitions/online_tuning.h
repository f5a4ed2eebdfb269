#pragma once

#include <string>

namespace quenzo {

// Limits and intervals of the online services, which the server's settings may overwrite. Times are in seconds unless
// noted.
struct OnlineTuning {
  static inline int FriendLimit = 100;  // Friends and sent requests together.
  static inline int clanMemberLimit = 20;
  static inline int maxEntriesPerPartner = 100;
  static inline int ClanFoundingPrice = 0;  // The price of founding a clan.

  static inline float friendsRefreshInterval = 15;
  static inline float presenceInterval = 12;
  static inline float leaderboardRetryDelay = 15;
  static inline float friendsScreenRecheckDelay = 5;
  static inline float serverTimeRetryDelay = 15;
  static inline float signInRetryDelay = 15;
  static inline float leaderboardRequestInterval = 60;  // Minutes.
  static inline float linkOfferInterval = 900;          // Also how often the settings are fetched again.
  static inline float newsRefreshInterval = 1800;

  static inline int ServerBalanceVariant = 0;   // The balance variant that the server chose; 0 for none.
  static inline std::string SettingsSegment;    // The version of the settings document in force.
  static inline bool StoreListingReady = true;  // False while the store listing is being checked.
};

}  // namespace quenzo
