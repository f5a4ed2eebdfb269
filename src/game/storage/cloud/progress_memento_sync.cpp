#include "game/storage/cloud/progress_memento_sync.h"

#include "engine/base/unbuilt.h"
#include "engine/scene/scene.h"
#include "game/core/flow/coroutine_host.h"

namespace quenzo {

Ref<ProgressMementoSync> ProgressMementoSync::get_Host() {
  return CoroutineHost::get_Instance()->gameObject()->GetOrAddComponent<ProgressMementoSync>();
}

void ProgressMementoSync::Sync() {
  Unbuilt();
}

}  // namespace quenzo
