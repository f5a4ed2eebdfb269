#include "game/storage/cloud/progress_memento_sync.h"

#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/platform_info.h"
#include "game/storage/records/progress_memento_store.h"

namespace quenzo {

Ref<ProgressMementoSync> ProgressMementoSync::get_Host() {
  return CoroutineHost::get_Instance()->gameObject()->GetOrAddComponent<ProgressMementoSync>();
}

// The progress record travels with the platform's saved game, which only Android has. This build keeps no saved game
// there, so the record on the device is the merge: it is written, and the listeners hear of it.
void ProgressMementoSync::Sync() {
  if (PlatformInfo::get_Platform() != PlatformInfo::kAndroid) return;
  ProgressMementoStore::get_Instance()->Save();
  Merged.Raise();
}

}  // namespace quenzo
