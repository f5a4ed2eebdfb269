#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

// The durable key-value store: balances, owned items and progress. It lives in the keychain, so it outlasts the
// preferences, and is cached. Shared keys are in the headers of `game/core/definitions` named for their topic
// (`CoinsCurrency`, `GemsCurrency`, `ItemStorageKeys`, `ProgressKeys` ...).
//
// An int written or read with `trackForCloud` is mirrored to the cloud while cloud sync is on. The higher side always
// wins, so track only what never falls.
class Storage {
 public:
  // Never negative. An absent, malformed or negative item reads as 0 and is stored as such.
  static int GetInt(const std::string& key, bool trackForCloud = false);
  // Empty when absent.
  static std::string GetString(const std::string& key);

  // Both tell the key's listeners. False when the disk refused; the value then lasts until the game ends.
  static bool SetInt(const std::string& key, int value, bool trackForCloud = false);
  static bool SetString(const std::string& key, const std::string& value);

  // Asking creates: a missing key holds "0" afterwards, so the answer is false only once. Run-once markers rely on it.
  static bool HasKey(const std::string& key);

  // Moves each time the store follows another profile: what was read from it and kept is then read again.
  static int get_ProfileGeneration();

  // The listener is a method without arguments, called after every write of the key.
  template <class T, class Method>
  static void AddKeyListener(const std::string& key, T* owner, Method listener) {
    KeyChanged(key).Add(owner, listener);
  }
  template <class T, class Method>
  static void RemoveKeyListener(const std::string& key, T* owner, Method listener) {
    KeyChanged(key).Remove(owner, listener);
  }
  // The same event, for other kinds of handler.
  static Event<>& KeyChanged(const std::string& key);

  // Off until start-up turns it on.
  static bool get_CloudSyncEnabled();
  static void set_CloudSyncEnabled(bool enabled);
  // Merges the tracked ints with their cloud copies. Of the keys that the cloud raised, those of reward items are
  // appended to `itemKeys`, and `noviceArmour` says whether the novice armour was one.
  static void SyncWithCloud(std::vector<std::string>& itemKeys, bool& noviceArmour);
  // After a sync that raised any local value.
  static inline Event<> CountersSynced;

  // Logs how many owned flags have changed since the last call, if any have.
  static void FlushDirty();
};

}  // namespace quenzo
