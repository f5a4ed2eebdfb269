#include "game/storage/records/saved_lists.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void SavedLists::Initialize() {
  Unbuilt();
}

Ref<SavedLists> SavedLists::get_Instance() {
  Unbuilt();
  return {};
}

void SavedLists::set_Enabled(bool) {
  Unbuilt();
}

void SavedLists::SaveIfChanged() {
  Unbuilt();
}

}  // namespace quenzo
