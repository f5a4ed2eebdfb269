/*
 * Owns the one open profile: its folder, the lock that keeps other games out, and the stores
 * opened so far. Open replaces it and loads its settings, Close drops it, and a use without Open
 * falls back to a temporary folder. Stores are opened on demand and shared by name.
 */
#include "engine/device/profile.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/device/key_value_file.h"
#include "engine/device/settings.h"

namespace quenzo {
namespace {

namespace fs = std::filesystem;

struct OpenProfile {
  explicit OpenProfile(const fs::path& path) : folder(fs::absolute(path)), lock(folder / "lock") {}

  fs::path folder;
  OpenFile lock;
  // Declared after the lock and so destroyed before it: the stores are closed while the folder is
  // still locked.
  std::map<std::string, KeyValueFile> stores;
};

std::unique_ptr<OpenProfile> current;

OpenProfile& Current() {
  if (!current) {
    static const TemporaryFolder scratch;
    Profile::Open(scratch.path());
  }
  return *current;
}

fs::path PathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

fs::path Profile::DefaultFolder() {
  const fs::path dataHome = PathFromEnvironment("XDG_DATA_HOME");
  // With HOME at /home/me and no XDG_DATA_HOME this gives /home/me/.local/share/quenzo; a relative
  // XDG_DATA_HOME is passed over.
  return (dataHome.is_absolute() ? dataHome : PathFromEnvironment("HOME") / ".local/share") / "quenzo";
}

void Profile::Open(const fs::path& folder) {
  // Closing first lets the same folder be opened again, as its old lock is gone. If a later step
  // throws, no profile is open.
  Close();
  Files::CreateFolders(folder);
  auto profile = std::make_unique<OpenProfile>(folder);
  if (!profile->lock.try_lock()) {
    throw IoError(fmt::format(
        "The profile {} is in use by another running game. Close that game, or choose another folder with --profile.",
        folder.string()));
  }
  Settings::LoadOverrides(folder / "settings.yaml");
  current = std::move(profile);
}

void Profile::Close() {
  current.reset();
  Settings::LoadOverrides({});
}

const fs::path& Profile::folder() {
  return Current().folder;
}

KeyValueFile& Profile::Store(const std::string& name) {
  auto& stores = Current().stores;
  const auto found = stores.find(name);
  // Map nodes stay put, so references handed out earlier survive the opening of new stores, until
  // the profile is closed.
  return (found != stores.end() ? found : stores.try_emplace(name, folder() / name).first)->second;
}

}  // namespace quenzo
