#include "game/storage/records/weapon_tier_tallies.h"

#include <filesystem>
#include <optional>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/device/profile.h"
#include "engine/scene/json_utility.h"
#include "game/core/definitions/version_tag.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

struct Document {
  static void Describe(Schema<Document>& schema) {
    // The saved statistics name the kills "first" and the deaths "second".
    schema.Field("version", &Document::version).Field("first", &Document::kills).Field("second", &Document::deaths);
  }

  std::string version;
  WeaponTierTallies::Table kills;
  WeaponTierTallies::Table deaths;
};

void Write(const Document& document) {
  Storage::SetString(WeaponTierTallies::kStorageKey, JsonUtility::ToJson(document));
}

Document Load() {
  try {
    if (Storage::HasKey(WeaponTierTallies::kStorageKey)) {
      const std::string text = Storage::GetString(WeaponTierTallies::kStorageKey);
      const std::optional<JsonValue> parsed = JsonValue::Parse(text);
      // A document of another version is simply dropped; one without any version was never written by the game.
      if (parsed && parsed->IsObject() && !parsed->AsObject().contains("version")) {
        Log::Error("The weapon statistics carry no version and begin anew");
      } else {
        Document stored = JsonUtility::FromJson<Document>(text);
        if (stored.version == VersionTag::get_VersionTag()) return stored;
      }
    }
  } catch (const FormatError& error) {
    Log::Warning("The weapon statistics begin anew: {}", error.what());
  }
  const Document fresh{.version = VersionTag::get_VersionTag()};
  Write(fresh);
  return fresh;
}

// The tables are the profile's: another profile's are not carried over to this one.
Document& Loaded() {
  static Document document;
  static std::optional<std::filesystem::path> loadedFrom;
  const std::filesystem::path& profile = Profile::folder();
  if (!loadedFrom || loadedFrom->native() != profile.native()) {
    document = Load();
    loadedFrom = profile;
  }
  return document;
}

}  // namespace

WeaponTierTallies::Table& WeaponTierTallies::get_KillsTable() {
  return Loaded().kills;
}
WeaponTierTallies::Table& WeaponTierTallies::get_DeathsTable() {
  return Loaded().deaths;
}
void WeaponTierTallies::Save() {
  Write(Loaded());
}

}  // namespace quenzo
