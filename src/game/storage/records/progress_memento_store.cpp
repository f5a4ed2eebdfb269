#include "game/storage/records/progress_memento_store.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ProgressMementoStore::MarkFulfilled(const std::string&) {
  Unbuilt();
}

}  // namespace quenzo
