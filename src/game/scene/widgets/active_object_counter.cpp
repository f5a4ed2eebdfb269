/*
 * Recounts from scratch on each Count and skips empty references; get_ActiveCount returns the last
 * result, so call Count after the objects change.
 */
#include "game/scene/widgets/active_object_counter.h"

#include <algorithm>

namespace quenzo {

QUENZO_REGISTER(ActiveObjectCounter);

void ActiveObjectCounter::Describe(Schema<ActiveObjectCounter>& schema) {
  schema.Field("objects", &ActiveObjectCounter::objects).Method("Count", &ActiveObjectCounter::Count);
}

void ActiveObjectCounter::Count() {
  // Reads each object's own flag, whatever its parents' state.
  activeCount = static_cast<int>(
      std::ranges::count_if(objects, [](const Ref<GameObject>& object) { return object && object->activeSelf(); }));
}

}  // namespace quenzo
