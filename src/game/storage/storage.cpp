/*
 * Serves ints and strings from a cache in front of the keychain or the preferences, and mirrors
 * tracked ints to the cloud. Reads and writes pass through Read and Write, and all state lives in
 * one Store, which TheStore() empties of remembered values whenever the profile folder has
 * changed. Ints are kept as text; SetInt adds the signature, the change record and the cloud copy
 * around the plain write. SyncWithCloud later lets the larger of the local and cloud values win on
 * both sides.
 */
#include "game/storage/storage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/player_prefs.h"
#include "engine/device/profile.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/storage/keychain_bridge.h"
#include "game/storage/secure/value_signatures.h"

namespace quenzo {
namespace {

// Sets the tracked ints apart from the records that share the cloud store.
constexpr std::string_view kCloudPrefix = "int.";

struct Store {
  std::unordered_map<std::string, std::string> cache;  // Ints too, as the keychain holds them.
  // Keys that HasKey has already been asked about, which it answers without the keychain.
  std::set<std::string> seenKeys;
  std::map<std::string, Event<>> listeners;
  // The value last tracked or merged for each key; 0 for one merely noticed so far.
  std::map<std::string, int> cloudTracked;
  std::set<std::string> changedItems;
  bool cloudSyncEnabled = false;
  std::filesystem::path profile;  // The one that what is remembered was read from and written to.
  int profileGeneration = 0;
};

// All access to the state goes through here, so a change of profile is noticed before any old
// value is used. Listeners and the sync switch belong to the running game and stay.
Store& TheStore() {
  static Store store;
  // Another profile's values are not this one's: what was read, seen and changed goes with the profile.
  if (const std::filesystem::path& profile = Profile::folder(); store.profile.native() != profile.native()) {
    store.cache.clear();
    store.seenKeys.clear();
    store.cloudTracked.clear();
    store.changedItems.clear();
    store.profile = profile;
    ++store.profileGeneration;
  }
  return store;
}

// Nothing when the keychain cannot be read, which must never pass for an absent item.
std::optional<std::string> Read(const std::string& key) {
  auto& cache = TheStore().cache;
  if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;
  if (Application::isEditor() || PlatformInfo::get_Platform() != PlatformInfo::kIos) return PlayerPrefs::GetString(key);
  try {
    // An absent item is cached as an empty text. The right side is evaluated first, so a failed
    // read leaves no entry behind and the next call tries again.
    return cache[key] = KeychainBridge::GetString(key).value_or("");
  } catch (const IoError& error) {
    Log::Error("\"{}\" could not be read: {}", key, error.what());
    return std::nullopt;
  }
}

bool Write(const std::string& key, const std::string& value) {
  // Cached before the keychain is asked, so that a refused value is still the one read back.
  TheStore().cache[key] = value;
  if (!Application::isEditor()) return KeychainBridge::SetStringChecked(value, key);
  PlayerPrefs::SetString(key, value);
  return true;
}

void NotifyListeners(const std::string& key) {
  const auto& listeners = TheStore().listeners;
  if (const auto found = listeners.find(key); found != listeners.end()) found->second.Raise();
}

// Answers what the cloud holds afterwards.
int RaiseInCloud(const std::string& key, int value) {
  const std::string cloudKey = std::string(kCloudPrefix) + key;
  try {
    const int inCloud = CloudKeyValueStore::GetInt(cloudKey);
    // With 7 in the cloud and 5 here the answer is 7 and nothing is written; with 3 in the cloud,
    // 5 is written and returned. After an error the local value is returned, so the caller sees no
    // rise.
    if (inCloud >= value) return inCloud;
    CloudKeyValueStore::SetInt(cloudKey, value);
  } catch (const Error& error) {
    Log::Warning("\"{}\" could not be mirrored to the cloud: {}", key, error.what());
  }
  return value;
}

// Answers the keys whose local value rose.
std::vector<std::string> MergeWithCloud() {
  auto& tracked = TheStore().cloudTracked;
  for (const std::string& cloudKey : CloudKeyValueStore::Keys()) {
    // Picks up ints that only the cloud knows so far, such as those saved on another device. Keys
    // already tracked keep their value.
    if (cloudKey.starts_with(kCloudPrefix)) tracked.try_emplace(cloudKey.substr(kCloudPrefix.size()), 0);
  }
  std::vector<std::string> raised;
  for (auto& [key, merged] : tracked) {
    // GetInt would answer 0 for an unreadable item, and the cloud's value would then overwrite one
    // that may be higher.
    if (!Read(key)) continue;
    const int local = Storage::GetInt(key);
    merged = RaiseInCloud(key, local);
    if (merged > local) {
      // Not tracked, as the cloud already holds this value; the write still signs it and tells the
      // listeners.
      Storage::SetInt(key, merged);
      raised.push_back(key);
    }
  }
  return raised;
}

bool IsSigned(const std::string& key) {
  return key == CoinsCurrency::CoinsKey || key == GemsCurrency::GemsKey;
}

}  // namespace

int Storage::GetInt(const std::string& key, bool trackForCloud) {
  // This is the remembered value, not a query to the cloud. Indexing also enters a new key with 0,
  // so the next sync includes it.
  const int inCloud = trackForCloud && get_CloudSyncEnabled() ? TheStore().cloudTracked[key] : 0;
  const std::optional<std::string> text = Read(key);
  // Returns without storing anything, since the item may well exist.
  if (!text) return inCloud;
  const std::optional<int> stored = TryParse<int>(*text);
  const int value = std::max(stored.value_or(0), inCloud);
  // An empty optional differs from every int, so an absent or malformed item is written as well.
  // Stored "-3" becomes 0, and stored 4 with 6 remembered from the cloud becomes 6. Such a read
  // also notifies listeners.
  if (stored != value) SetInt(key, value);
  return value;
}

std::string Storage::GetString(const std::string& key) {
  return Read(key).value_or("");
}

bool Storage::SetInt(const std::string& key, int value, bool trackForCloud) {
  if (trackForCloud && value > 0 && get_CloudSyncEnabled()) {
    TheStore().cloudTracked[key] = value;
    RaiseInCloud(key, value);
  }
  const bool saved = Write(key, std::to_string(value));
  // A signature for a value that was not saved would accuse the player at the next start.
  if (saved && IsSigned(key)) ValueSignatures::get_Default().SignInt(key, value);
  if (FixedWeapons::IsAltKey(key)) TheStore().changedItems.insert(key);
  // Comes last, so that a listener reading the key gets the new value. It is called even when the
  // save was refused.
  NotifyListeners(key);
  return saved;
}

bool Storage::SetString(const std::string& key, const std::string& value) {
  const bool saved = Write(key, value);
  NotifyListeners(key);
  return saved;
}

int Storage::get_ProfileGeneration() {
  // Asking goes through TheStore(), so a profile change not yet noticed is counted first.
  return TheStore().profileGeneration;
}

bool Storage::HasKey(const std::string& key) {
  if (!TheStore().seenKeys.insert(key).second) return true;
  // Adding fails when the item is already there, so one call both tests for the key and creates
  // it.
  if (!KeychainBridge::AddInt(0, key)) return true;
  // An earlier read may have cached the key as absent; it holds "0" now.
  auto& cache = TheStore().cache;
  if (const auto cached = cache.find(key); cached != cache.end()) cached->second = "0";
  return false;
}

Event<>& Storage::KeyChanged(const std::string& key) {
  // Creates the event on first request. Map entries do not move, so the reference stays valid as
  // other keys are added.
  return TheStore().listeners[key];
}

bool Storage::get_CloudSyncEnabled() {
  return TheStore().cloudSyncEnabled;
}

void Storage::set_CloudSyncEnabled(bool enabled) {
  TheStore().cloudSyncEnabled = enabled;
}

void Storage::SyncWithCloud(std::vector<std::string>& itemKeys, bool& noviceArmour) {
  // The flag is reset even when sync is off, whereas `itemKeys` keeps whatever the caller had in
  // it.
  noviceArmour = false;
  if (!get_CloudSyncEnabled()) return;
  const std::vector<std::string> raised = MergeWithCloud();
  for (const std::string& key : raised) {
    if (key == SocialRewardKeys::SocialRewardTakenKey || FixedWeapons::IsReservedTag(key)) itemKeys.push_back(key);
    if (key == ItemLinks::NoviceArmourTag()) noviceArmour = true;
  }
  // Raised once, after all merged values are stored, so handlers see the finished state; listeners
  // of single keys were told during the merge.
  if (!raised.empty()) CountersSynced.Raise();
}

void Storage::FlushDirty() {
  // A set, so a flag written three times counts once. The values themselves were saved when they
  // were set.
  std::set<std::string>& changed = TheStore().changedItems;
  if (!changed.empty()) Log::Debug("{} owned flags have changed", changed.size());
  changed.clear();
}

}  // namespace quenzo
