#include "game/match/weapons/spawned_object_holder.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool SpawnedObjectHolder::IsActive() {
  Unbuilt();
  return {};
}

void SpawnedObjectHolder::Restock() {
  Unbuilt();
}

void SpawnedObjectHolder::Reload() {
  Unbuilt();
}

}  // namespace quenzo
