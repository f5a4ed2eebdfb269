#pragma once

#include <array>

namespace quenzo {

// The keys of `Storage` that mark what has happened to a profile once: the server's events it has taken part in
// (texts), and the steps of start-up that run once for it. Saved profiles depend on the texts: never change one.
struct ProfileMarkKeys {
  // Server events.
  static constexpr char OfferLastClaimedKey[] = "offer.lastClaimed";
  static constexpr char eventWindowStartKey[] = "event.windowStart";
  static constexpr char eventWindowMarkKey[] = "event.windowMark";

  // Steps that run once.
  static constexpr char ProfileCreatedKey[] = "startup.created";
  static constexpr char TamperMarksKey[] = "startup.flags";
  static constexpr char flagMigrationKey[] = "migrated.itemFlags";
  // Each release that put every loadout back to its default marked it under one of these, oldest first.
  static constexpr std::array<const char*, 2> LoadoutResetKeys = {"migrated.loadoutsA", "migrated.loadoutsB"};
};

}  // namespace quenzo
