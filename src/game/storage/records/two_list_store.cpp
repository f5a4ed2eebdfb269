/*
 * Holds two tables of counts together with the version tag they were written under, as one JSON
 * document in Storage. The first access to either list, or the first Save, loads the document;
 * text that carries another version, no version or a broken format gives way to empty tables.
 * Callers change the returned tables in place, and the changes last only once Save has written the
 * whole document.
 */
#include "game/storage/records/two_list_store.h"

#include <optional>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/json_utility.h"
#include "game/core/definitions/global_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

struct Document {
  static void Describe(Schema<Document>& schema) {
    schema.Field("version", &Document::version).Field("first", &Document::first).Field("second", &Document::second);
  }

  std::string version;
  TwoListStore::Table first;
  TwoListStore::Table second;
};

void Write(const Document& document) {
  Storage::SetString(TwoListStore::kStorageKey, JsonUtility::ToJson(document));
}

Document Load() {
  try {
    if (Storage::HasKey(TwoListStore::kStorageKey)) {
      const std::string text = Storage::GetString(TwoListStore::kStorageKey);
      const std::optional<JsonValue> parsed = JsonValue::Parse(text);
      // A document of another version is simply dropped; one without any version was never written by the game.
      if (parsed && parsed->IsObject() && !parsed->AsObject().contains("version")) {
        Log::Error("The weapon statistics carry no version and begin anew");
      } else {
        Document stored = JsonUtility::FromJson<Document>(text);
        if (stored.version == GlobalState::get_VersionTag()) return stored;
      }
    }
  } catch (const FormatError& error) {
    Log::Warning("The weapon statistics begin anew: {}", error.what());
  }
  // Storage::HasKey leaves "0" under a key that was missing, so the fresh document is written at
  // once to put a readable one in its place.
  const Document fresh{.version = GlobalState::get_VersionTag()};
  Write(fresh);
  return fresh;
}

Document& Loaded() {
  static Document document = Load();
  return document;
}

}  // namespace

TwoListStore::Table& TwoListStore::get_FirstList() {
  return Loaded().first;
}
TwoListStore::Table& TwoListStore::get_SecondList() {
  return Loaded().second;
}
void TwoListStore::Save() {
  // Going through Loaded() means that a Save before any access writes back what was stored, not
  // empty tables.
  Write(Loaded());
}

}  // namespace quenzo
