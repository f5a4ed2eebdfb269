/*
 * Saves and deletes painted skins, and brings data under older keys and ids into the present form.
 * A change updates the maps and lists of SkinsStore first, then the JSON objects in PlayerPrefs,
 * and ends with a sync. The picture and the name of a skin lie under separate keys and are joined
 * by the id alone, so both must be written, removed and renumbered together. The migrations
 * rewrite PlayerPrefs without touching the maps, while the file import goes through SaveCustomSkin
 * and fills both.
 */
#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/json/json.h"
#include "game/core/platform/platform_info.h"
#include "game/online/web/web_requests.h"
#include "game/progression/skins/skin_files.h"
#include "game/progression/skins/skins_store.h"
#include "game/progression/skins/skins_sync.h"
#include "game/storage/prefs/typed_prefs.h"

namespace quenzo {

namespace {

// What older versions left behind.
constexpr char keyLegacySkinsImported[] = "skins.legacyImported";
constexpr char keyLegacySkinFiles[] = "skins.legacyFiles";
constexpr char keyLegacySkinNames[] = "skins.legacyNames";
constexpr char keyLegacyCape[] = "skins.legacyCape";
constexpr std::string_view kLegacyFilePrefix = "Painted_Skin_No_";
constexpr char kLegacyCapeFile[] = "custom_cape.png";
// The border between ids counted up from small numbers and ids taken from the clock.
constexpr int64_t kFirstCurrentId = 10'000;

JsonValue LoadJson(const char* key) {
  return Json::ParseOrNull(PlayerPrefs::GetString(key));
}

void StoreJson(const char* key, const JsonValue& value) {
  PlayerPrefs::SetString(key, Json::Serialize(value));
}

bool RemoveEntry(const char* key, const std::string& id) {
  JsonValue entries = LoadJson(key);
  if (!entries.Has(id)) return false;
  entries.AsObject().erase(id);
  StoreJson(key, entries);
  return true;
}

// The time, or one past the highest id if the clock has been turned back.
std::string NewSkinId() {
  // Starting from the clock and raising it to the highest id in use means the result is above
  // every numeric id in the list; an id that is no number counts as 0.
  int64_t highest = DateTime::UtcNow().Ticks();
  for (const std::string& id : SkinsStore::customSkinIds) {
    highest = std::max(highest, TryParse<int64_t>(id).value_or(0));
  }
  return std::to_string(highest + 1);
}

bool IsLegacyId(const std::string& id) {
  // The fallback equals the limit, so text that is no number is not legacy and never reaches the
  // Parse below.
  return TryParse<int64_t>(id).value_or(kFirstCurrentId) < kFirstCurrentId;
}

std::string UpgradedId(const std::string& id, int64_t now) {
  return IsLegacyId(id) ? std::to_string(now - Parse<int64_t>(id)) : id;
}

// An entry whose id is no number is damaged: no skin was ever saved under one. It is left out of the upgraded list.
void UpgradeIds(const char* key, int64_t now) {
  const JsonValue entries = LoadJson(key);
  JsonObject upgraded;
  if (entries.IsObject()) {
    for (const auto& [id, value] : entries.AsObject()) {
      if (!TryParse<int64_t>(id)) {
        Log::Error("A skin saved under \"{}\", which is no number, is dropped", id);
        continue;
      }
      // Names and pictures are upgraded in separate calls, and only the shared `now` gives a skin
      // the same new id in both.
      upgraded[UpgradedId(id, now)] = value;
    }
  }
  StoreJson(key, upgraded);
}

void ImportLegacyCape() {
  // A cape that is already stored is kept; otherwise the old file is preferred to the cape among
  // the resources.
  if (!WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape)).png.empty()) return;
  const Ref<Texture2D> cape = std::filesystem::exists(SkinFiles::GetPath(kLegacyCapeFile))
                                  ? SkinFiles::LoadTexture(kLegacyCapeFile, ResourcePaths::get_SkinTextureWidth(),
                                                           ResourcePaths::get_SkinTextureHeight(), true)
                                  : Resources::Load<Texture2D>(ResourcePaths::get_CustomCapeTexturePath());
  // Dated so that any painted cape wins a merge.
  if (cape)
    PlayerPrefs::SetString(SkinsStore::keyCape,
                           JsonUtility::ToJson(CapeMemento{-1, SkinsStore::TextureToBase64Png(cape)}));
}

}  // namespace

std::string SkinsStore::SaveCustomSkin(const std::string& name, Ref<Texture2D> texture,
                                       std::optional<std::string> existingId) {
  // Editing "12" saves under "12" again, while no id at all asks for a new one. Erasing before
  // adding keeps the id in the list once.
  const std::string id = existingId ? std::to_string(Parse<int64_t>(*existingId)) : NewSkinId();
  std::erase(customSkinIds, id);
  customSkinIds.push_back(id);
  skinTextures[id] = std::move(texture);
  skinNames[id] = name;

  StoreCustomEntry(keySkinPngs, id, [](const std::string& skin) { return TextureToBase64Png(skinTextures.at(skin)); });
  StoreCustomEntry(keySkinNames, id, [](const std::string& skin) { return skinNames[skin]; });
  SyncAfterChange();
  return id;
}

// A damaged object is rebuilt from the skins in memory.
void SkinsStore::StoreCustomEntry(const char* key, const std::string& id, const TextOfSkin& textOf) {
  JsonValue entries = LoadJson(key);
  if (!entries.IsObject()) {
    entries = JsonObject();
    for (const std::string& other : customSkinIds) {
      // Covers every skin in memory; when the stored object is readable, only the entry of `id` is
      // encoded anew.
      entries[other] = textOf(other);
    }
  }
  entries[id] = textOf(id);
  StoreJson(key, entries);
}

void SkinsStore::DeleteCustomSkin(std::string id) {
  if (std::erase(customSkinIds, id) > 0) {
    skinTextures.erase(id);
    skinNames.erase(id);
  }
  // Done after the erasure, so the selection falls back to the default skin and no longer names
  // one without a texture.
  if (id == selectedSkinId) SelectSkin(DefaultSkinId);

  JsonValue removed = LoadJson(keyRemovedSkins);
  if (!removed.IsList()) removed = JsonList();
  // The picture's entry decides: an id without one is not added to the removed list, which keeps
  // repeated deletions out of it.
  if (RemoveEntry(keySkinPngs, id)) removed.AsList().push_back(id);
  StoreJson(keyRemovedSkins, removed);
  RemoveEntry(keySkinNames, id);
  SyncAfterChange();
}

void SkinsStore::SyncAfterChange() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    SkinsSync::get_Instance().Sync();
  } else {
    SkinsSync::get_Instance().PushAfterLocalChange();
  }
}

void SkinsStore::RerunMigrations() {
  MigrateSkinIds();
  MigrateCape();
}

void SkinsStore::MigrateSkinIds() {
  const JsonValue names = LoadJson(keySkinNames);
  // One legacy id is enough to start the upgrade. Afterwards none is left, as the new ids lie just
  // below the present time, so the next run ends here.
  if (!names.IsObject() || std::ranges::none_of(names.AsObject().Keys(), &IsLegacyId)) return;

  const int64_t now = DateTime::UtcNow().Ticks();
  UpgradeIds(keySkinNames, now);
  UpgradeIds(keySkinPngs, now);
  SyncAfterChange();
  const std::string selected = PlayerPrefs::GetString(keySelectedSkin);
  // Selection and entry must change by the same `now`; a selected "3" would otherwise point to no
  // skin.
  if (names.Has(selected)) PlayerPrefs::SetString(keySelectedSkin, UpgradedId(selected, now));
}

void SkinsStore::MigrateCape() {
  if (!PlayerPrefs::GetString(keyCape).empty()) return;
  // Stored even if the old key is empty, so that keyCape is filled and later runs leave the cape's
  // date alone.
  const CapeMemento cape{DateTime::UtcNow().Ticks(), PlayerPrefs::GetString(keyLegacyCape)};
  PlayerPrefs::SetString(keyCape, JsonUtility::ToJson(cape));
}

void SkinsStore::ImportLegacyFiles() {
  if (PlayerPrefs::GetInt(keyLegacySkinsImported) != 0) return;
  PlayerPrefs::SetInt(keyLegacySkinsImported, 1);

  const std::vector<std::string> files =
      TypedPrefs::GetStringArray(keyLegacySkinFiles).value_or(std::vector<std::string>());
  std::vector<std::string> names = TypedPrefs::GetStringArray(keyLegacySkinNames).value_or(std::vector<std::string>());
  // Makes `names[i]` valid for every file, with an empty name where none was saved.
  names.resize(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    // Something must follow the prefix: "Painted_Skin_No_1" is imported, the bare prefix and other
    // names are passed over.
    if (files[i].size() <= kLegacyFilePrefix.size() || !files[i].starts_with(kLegacyFilePrefix)) continue;
    const Ref<Texture2D> texture = SkinFiles::LoadTexture(files[i], kSkinWidth, kSkinHeight, true);
    texture->filterMode = FilterMode::Point;
    SaveCustomSkin(names[i], texture);
  }
  ImportLegacyCape();
}

}  // namespace quenzo
