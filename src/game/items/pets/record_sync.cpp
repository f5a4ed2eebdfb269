/*
 * Merges the saved pets with the cloud's and writes the result back to whichever side lacks part
 * of it.
 */
#include "game/items/pets/record_sync.h"

#include "engine/base/guard.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/scene/json_utility.h"
#include "game/items/pets/definition_collection.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

void SyncWithCloudStore() {
  // Both copies are read and merged before anything is written, so a text that fails to parse
  // leaves both sides as they were.
  const PetCollectionData cloud = PetCollectionData::FromText(CloudKeyValueStore::GetString(RecordSync::kCloudKey));
  const PetCollectionData local = DefinitionCollection::LoadCollectionData();
  const PetCollectionData merged = PetCollectionData::Merge(local, cloud);
  if (local.Differs(merged)) {
    DefinitionCollection::SaveCollectionData(merged);
    DefinitionCollection::ReloadIfInMainMenu();
  }
  // Skipped when the cloud already agrees, so a repeated sync writes nothing.
  if (cloud.Differs(merged)) CloudKeyValueStore::SetString(RecordSync::kCloudKey, JsonUtility::ToJson(merged));
}

}  // namespace

void RecordSync::Sync() {
  if (Storage::get_CloudSyncEnabled()) Guard(nullptr, "syncing the pets", SyncWithCloudStore);
}

}  // namespace quenzo
