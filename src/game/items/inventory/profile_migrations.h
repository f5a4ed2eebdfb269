#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ItemManager;

// Bringing older saves up to date: the loadouts of five positions, the flags of the weapons' former keys, the
// loadouts reset once for each change of their defaults, and the collected items of finished campaign levels.
class ProfileMigrations {
 public:
  static void ConvertOldLoadoutTexts();
  // Asking for a marker creates it, so each step runs once for a profile even if it is cut short. The flags are
  // moved a few a frame until `items` loads synchronously.
  static Routine MigrationsRoutine(Ref<ItemManager> items);
  // Adds the rewards of finished campaign levels to the collected items.
  static void MigrateStoredItems();

 private:
  static Routine FlagMigrationRoutine(Ref<ItemManager> items);
};

}  // namespace quenzo
