/*
 * Reconciles the skins and cape kept in the preferences with a cloud copy. Both platforms' paths
 * load the two sides as records, let Reconcile merge them into the preferences and the running
 * store, and then write the preferences back to the cloud if the cloud lacked something. iOS does
 * this in one synchronous pass, while the saved-game path runs as coroutines that retry each load
 * and save until it succeeds. The preferences are the common ground: uploads are built from them
 * afresh, so a merge has to be written there before an upload starts.
 */
#include "game/progression/skins/skins_sync.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/device/application.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/web/web_requests.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {

SkinsSync& SkinsSync::get_Instance() {
  static SkinsSync instance;
  return instance;
}

bool SkinsSync::UsesSavedGames() const {
  return PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
         BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore;
}

// On iOS the work is finished when this returns, and the empty coroutine only means there is
// nothing to wait for. Platforms that match neither test get the same empty answer with nothing
// done.
Coroutine SkinsSync::Sync() {
  if (UsesSavedGames()) return CoroutineHost::get_Instance()->StartCoroutine(SkinsCloudSync(false));
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) SyncSkinsOnIos();
  return {};
}

// Only the saved-game service of one Android edition is told of each change; iOS reconciles through Sync.
Coroutine SkinsSync::PushAfterLocalChange() {
  if (!UsesSavedGames()) return {};
  return CoroutineHost::get_Instance()->StartCoroutine(SkinsCloudUpload());
}

void SkinsSync::SyncSkinsOnIos() {
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos || !Storage::get_CloudSyncEnabled()) return;
  try {
    const std::string text =
        CloudKeyValueStore::HasKey(cloudKeySkins) ? CloudKeyValueStore::GetString(cloudKeySkins) : std::string();
    // An absent or empty cloud value counts as an empty record, so whatever this device holds is
    // then found missing in the cloud and written there.
    const SkinsMemento cloud = text.empty() ? SkinsMemento() : JsonUtility::FromJson<SkinsMemento>(text);
    const SkinsMemento local = LoadSkinsMemento();
    // The preferences are loaded a second time because Reconcile may just have merged cloud skins
    // into them; writing the earlier local record would leave those out of the cloud copy.
    if (Reconcile(local, cloud)) CloudKeyValueStore::SetString(cloudKeySkins, JsonUtility::ToJson(LoadSkinsMemento()));
  } catch (const std::exception& error) {
    Log::Error("The skins could not be synchronised: {}", error.what());
  }
}

// Works on the two records as they were passed in, so the answer about the cloud is not affected
// by the merge done on the way. With skins a and b here and b and c in the cloud, the union has
// three ids against two on each side: the preferences are merged and the answer is true.
bool SkinsSync::Reconcile(const SkinsMemento& local, const SkinsMemento& cloud) {
  const auto idsOf = [](const SkinsMemento& side) {
    std::set<std::string> ids;
    for (const SkinMemento& skin : side.skins) {
      ids.insert(skin.id);
    }
    return ids;
  };
  const std::set<std::string> cloudRemoved(cloud.removedSkinIds.begin(), cloud.removedSkinIds.end());
  const std::set<std::string> localRemoved(local.removedSkinIds.begin(), local.removedSkinIds.end());
  // The union contains both sides, so a side of equal size must hold the same ids. That is why
  // comparing sizes is enough below, and why ids are gathered in sets, where a duplicate in a
  // record cannot inflate the count.
  std::set<std::string> allRemoved = cloudRemoved;
  allRemoved.insert(localRemoved.begin(), localRemoved.end());
  const std::set<std::string> cloudIds = idsOf(cloud);
  const std::set<std::string> localIds = idsOf(local);
  std::set<std::string> allIds = cloudIds;
  allIds.insert(localIds.begin(), localIds.end());
  const CapeMemento cape = CapeMemento::Merge(local.cape, cloud.cape);

  // Only the sizes are compared: a side is complete when it holds as many as both together.
  const bool localComplete =
      localRemoved.size() >= allRemoved.size() && localIds.size() >= allIds.size() && local.cape.ticks >= cape.ticks;
  if (!localComplete) {
    // Only a skin id that is new to this device unlocks the painter; a newer cape or a deletion
    // alone does not.
    if (localIds.size() < allIds.size()) Storage::SetInt(ProgressKeys::get_SkinPainterUnlockedKey(), 1, true);
    MergeSkinsMementos(local, cloud);
    Changed.Raise();
  }
  return cloudRemoved.size() < allRemoved.size() || cloudIds.size() < allIds.size() || cloud.cape.ticks < cape.ticks;
}

// The PNG map decides which skins exist: a name without a PNG entry is dropped, while a PNG value
// that is not a string still yields a skin, with empty image text.
SkinsMemento SkinsSync::LoadSkinsMemento() {
  SkinsMemento local;
  local.cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape));

  const JsonValue removed = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keyRemovedSkins));
  if (removed.IsList()) {
    for (const JsonValue& id : removed.AsList()) {
      if (id.IsString()) local.removedSkinIds.push_back(id.AsString());
    }
  }

  const JsonValue pngs = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keySkinPngs));
  // Deletions are read before this return, so a device without any skins still reports what it has
  // deleted.
  if (!pngs.IsObject()) return local;
  const JsonValue names = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keySkinNames));
  for (const auto& [id, png] : pngs.AsObject()) {
    local.skins.push_back({id, names[id].ToText(), png.IsString() ? png.AsString() : ""});
  }
  return local;
}

// Writes the four preference keys first, then updates the running store, and saves last, so that a
// selection changed on the way comes before the save as well.
void SkinsSync::MergeSkinsMementos(const SkinsMemento& local, const SkinsMemento& cloud) {
  TextById pngById;
  TextById nameById;
  for (const SkinMemento& skin : SkinsMemento::Merge(cloud, local).skins) {
    pngById[skin.id] = skin.png;
    nameById[skin.id] = skin.name;
  }
  const CapeMemento cape = CapeMemento::Merge(local.cape, cloud.cape);
  // What either side deleted is kept as deleted here too, or the next copy written to the cloud would bring it back.
  JsonList removed;
  for (const std::string& id : SkinsMemento::Merge(cloud, local).removedSkinIds) {
    removed.push_back(id);
  }
  PlayerPrefs::SetString(SkinsStore::keyRemovedSkins, Json::Serialize(removed));
  PlayerPrefs::SetString(SkinsStore::keySkinPngs, Json::Serialize(JsonValue::ObjectOf(pngById)));
  PlayerPrefs::SetString(SkinsStore::keySkinNames, Json::Serialize(JsonValue::ObjectOf(nameById)));
  PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(cape));
  ApplySkinsToStore(pngById, nameById, cape);
  PlayerPrefs::Save();
}

void SkinsSync::ApplySkinsToStore(const TextById& pngById, const TextById& nameById, const CapeMemento& cape) {
  constexpr int kBlankCapeSize = 32;
  // The store reads the preferences when it loads; once it has, it must be told. Skins that the cloud says were
  // deleted leave it.
  if (!LobbyHub::Instance && !SkinsStore::Instance) return;
  // Loops over a copy, since the body erases from the list itself.
  for (const std::string& id : std::vector<std::string>(SkinsStore::customSkinIds)) {
    if (pngById.contains(id)) continue;
    std::erase(SkinsStore::customSkinIds, id);
    SkinsStore::skinTextures.erase(id);
    SkinsStore::skinNames.erase(id);
    // The selection must not stay on an id whose texture and name were just erased, so it falls
    // back to the default skin.
    if (SkinsStore::selectedSkinId == id) SkinsStore::SelectSkin(SkinsStore::DefaultSkinId);
  }
  for (const auto& [id, png] : pngById) {
    // An id that already has a texture keeps it and is not listed a second time; text that is not
    // valid Base64 is passed over before a texture is made.
    if (SkinsStore::skinTextures.contains(id) || !Base64::TryDecode(png)) continue;
    SkinsStore::skinTextures[id] = SkinsStore::TextureFromBase64(png);
    SkinsStore::customSkinIds.push_back(id);
  }
  for (const auto& [id, name] : nameById) {
    SkinsStore::skinNames[id] = name;
  }
  if (Base64::TryDecode(cape.png))
    SkinsStore::customCapeTexture = SkinsStore::TextureFromBase64(cape.png, kBlankCapeSize, kBlankCapeSize);
  // The lobby may be showing the old list, so its current category is listed again after all the
  // store's maps have been updated.
  if (ArmouryVisibility::IsLobbyShown())
    LobbyHub::Instance->ListCategory(LobbyHub::Instance->get_Choice()->get_Current());
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int kSuccess = 1;

// The service keeps its entries beside the game's own files, and answers a frame later.
std::filesystem::path EntryPath() {
  return std::filesystem::path(Application::persistentDataPath()) / "saved_games" / SkinsSync::kSavedGameName;
}

// A file that does not exist yields no bytes rather than an error, which Parse turns into an empty
// record. A first sync therefore counts as a successful load instead of being retried forever.
std::vector<uint8_t> ReadEntry() {
  std::ifstream file(EntryPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes to a neighbouring file and renames it over the entry, so a write that fails midway leaves
// the previous entry in place. The inner block matters: it closes the stream before the rename. An
// error in creating the folder is not tested itself, but shows up when the file cannot be opened.
bool WriteEntry(const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(EntryPath().parent_path(), error);
  const std::filesystem::path temporary = EntryPath().string() + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) return false;
  }
  std::filesystem::rename(temporary, EntryPath(), error);
  return !error;
}

}  // namespace

// Without an earlier copy the record passes through unchanged. The mark makes SkinsCloudSync
// upload even when the cloud lacks nothing, so that the merged copy replaces the conflicting ones.
SkinsMemento SkinsConflictResolver::Resolve(const SkinsMemento& record, bool mark) const {
  SkinsMemento resolved = earlier ? SkinsMemento::Merge(*earlier, record) : record;
  if (mark) resolved.conflictMerged = true;
  return resolved;
}

SkinsMemento SkinsConflictResolver::Parse(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return {};
  const std::string text(bytes.begin(), bytes.end());
  if (text.empty()) return {};
  try {
    return JsonUtility::FromJson<SkinsMemento>(text);
  } catch (const std::exception& error) {
    Log::Error("The saved skins could not be read ({}): {}", error.what(), text);
    return {};
  }
}

// Being granted completes nothing here; the task then stays open until OnLoaded or OnError
// answers.
void SkinsLoadCallback::OnRefused(bool granted) const {
  if (!granted) source.TrySetResult({kRefused, {}});
}

void SkinsLoadCallback::OnError(std::exception_ptr error) const {
  source.TrySetException(std::move(error));
}

void SkinsLoadCallback::OnLoaded(int status, SkinsMemento record) const {
  source.TrySetResult({status, std::move(record)});
}

void SkinsSaveCallback::OnRefused(bool granted) const {
  if (!granted) source.TrySetResult({kRefused, std::nullopt});
}

void SkinsSaveCallback::OnError(std::exception_ptr error) const {
  source.TrySetException(std::move(error));
}

void SkinsSaveCallback::OnSaved(int status, std::optional<std::string> description) const {
  source.TrySetResult({status, std::move(description)});
}

// The posted lambda completes a copy of the callback while the caller waits on the original's
// task, so this relies on copies of the completion source sharing one task.
Task<SkinsLoadResult> SkinsSync::LoadSkinsFromCloud() {
  const SkinsLoadCallback callback;
  // An entry that cannot be read fails the load, which is then tried again, rather than leaving it unanswered.
  MainThread::Post([callback] {
    try {
      callback.OnLoaded(kSuccess, SkinsConflictResolver::Parse(ReadEntry()));
    } catch (const std::exception&) {
      callback.OnError(std::current_exception());
    }
  });
  return callback.get_Task();
}

Task<SkinsSaveResult> SkinsSync::SaveSkinsToCloud(const SkinsMemento& record) {
  const SkinsSaveCallback callback;
  // Serialised before posting, because the record is only a reference and may be gone when the
  // lambda runs.
  const std::string text = JsonUtility::ToJson(record);
  MainThread::Post([callback, text] {
    try {
      if (WriteEntry(text)) {
        callback.OnSaved(kSuccess, std::string(SkinsSync::kSavedGameName));
      } else {
        // A failed write is reported as status 0 rather than as an exception; the upload loop
        // treats both alike and tries again.
        callback.OnSaved(0, std::nullopt);
      }
    } catch (const std::exception&) {
      callback.OnError(std::current_exception());
    }
  });
  return callback.get_Task();
}

// Ends only when a save succeeds; a fault and any other status both lead to another wait.
Routine SkinsSync::SkinsCloudUpload() {
  for (int attempt = 0;; ++attempt) {
    // Read again on each attempt, so skins painted or deleted during the wait are part of the next
    // try.
    const SkinsMemento record = LoadSkinsMemento();
    const Task<SkinsSaveResult> task = SaveSkinsToCloud(record);
    co_await WaitUntil([task] { return task.IsCompleted(); });
    if (task.IsFaulted()) {
      Log::Warning("The skins could not be saved (attempt {}): {}", attempt, task.ErrorMessage());
    } else if (task.Result().status != kSuccess) {
      Log::Warning("The skins could not be saved (attempt {}): status {}", attempt, task.Result().status);
    } else {
      Log::Info("The skins were saved as {}", task.Result().description.value_or(""));
      co_return;
    }
    co_await WaitForSeconds(kRetrySeconds);
  }
}

Routine SkinsSync::SkinsCloudSync(bool pullOnly) {
  SkinsMemento cloud;
  for (int attempt = 0;; ++attempt) {
    const Task<SkinsLoadResult> task = LoadSkinsFromCloud();
    co_await WaitUntil([task] { return task.IsCompleted(); });
    if (task.IsFaulted()) {
      Log::Warning("The saved skins could not be loaded (attempt {}): {}", attempt, task.ErrorMessage());
    } else if (task.Result().status != kSuccess) {
      Log::Warning("The saved skins could not be loaded (attempt {}): status {}", attempt, task.Result().status);
    } else {
      cloud = task.Result().record;
      break;
    }
    co_await WaitForSeconds(kRetrySeconds);
  }
  // The local record is loaded only now, after the waits, so that changes made while the cloud was
  // being read are not overlooked. Reconcile runs before the test of pullOnly because a pull still
  // has to merge into the preferences.
  const bool cloudLacks = Reconcile(LoadSkinsMemento(), cloud);
  // An upload follows when the cloud lacks something or its copy is marked as merged from a
  // conflict. With a in the cloud and a and b here, b is uploaded, unless pullOnly is set.
  if (pullOnly || (!cloud.conflictMerged && !cloudLacks)) co_return;
  // The upload's own waits between attempts apply here too.
  co_await SkinsCloudUpload();
}

}  // namespace quenzo
