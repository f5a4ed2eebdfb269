/*
 * Keeps a key-value store in a folder that several running games can share. Every operation goes
 * through WithStore, which finds the folder, takes its lock file, refreshes the store and then
 * runs the operation. The open store is kept between calls, so the refresh is what brings in
 * changes made by others. Numbers are stored as text.
 */
#include "engine/device/cloud_key_value_store.h"

#include <mutex>

#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"

namespace quenzo {
namespace {

// Ties a folder to its lock file and its store. The store starts empty because it may be opened
// only once the lock is held.
struct SharedFolder {
  explicit SharedFolder(const std::filesystem::path& folder) : path(folder), lock(folder / "lock") {}

  std::filesystem::path path;
  OpenFile lock;
  std::optional<KeyValueFile> store;
};

SharedFolder& CurrentFolder() {
  static std::optional<SharedFolder> shared;
  const std::filesystem::path path =
      Profile::folder() / Settings::GetString(CloudKeyValueStore::kFolderSetting, "cloud");
  // A changed profile or setting replaces the whole entry, which ends any reference to the old
  // one. An absolute path in the setting takes the place of the profile folder.
  if (!shared || shared->path != path) {
    Files::CreateFolders(path);
    shared.emplace(path);
  }
  return *shared;
}

// Runs `use` on the store as it now stands, with every other game kept out.
template <class Use>
auto WithStore(Use use) -> std::invoke_result_t<Use, KeyValueFile&> {
  using Result = std::invoke_result_t<Use, KeyValueFile&>;
  // On other platforms reads give false, an empty list or empty text, and writes do nothing.
  if (Application::platform() != RuntimePlatform::IPhonePlayer) return Result();

  SharedFolder& folder = CurrentFolder();
  // Taken before opening and refreshing, and held until `use` has returned, so no other holder of
  // the lock can write between the read and the change.
  const std::lock_guard lock(folder.lock);
  if (!folder.store) folder.store.emplace(folder.path);
  folder.store->Refresh();
  return use(*folder.store);
}

}  // namespace

bool CloudKeyValueStore::HasKey(std::string_view key) {
  return WithStore([&](KeyValueFile& store) { return store.Has(key); });
}

std::vector<std::string> CloudKeyValueStore::Keys() {
  return WithStore([](KeyValueFile& store) { return store.Keys(); });
}

std::string CloudKeyValueStore::GetString(std::string_view key) {
  return WithStore([&](KeyValueFile& store) { return store.Get(key).ToText(); });
}

int CloudKeyValueStore::GetInt(std::string_view key) {
  // Text that is not a whole number reads as 0, so a caller that must tell this from a stored 0
  // needs GetString.
  return TryParse<int>(GetString(key)).value_or(0);
}

void CloudKeyValueStore::SetString(std::string_view key, std::string_view value) {
  WithStore([&](KeyValueFile& store) { store.Set(key, value); });
}

void CloudKeyValueStore::SetInt(std::string_view key, int value) {
  SetString(key, std::to_string(value));
}

void CloudKeyValueStore::Remove(std::string_view key) {
  WithStore([&](KeyValueFile& store) { store.Remove(key); });
}

}  // namespace quenzo
