/*
 * Binds Raise by name, through which a clip fires the shared static event.
 */
#include "game/scene/widgets/pet_screen_event.h"

namespace quenzo {

QUENZO_REGISTER(PetScreenEvent);

void PetScreenEvent::Describe(Schema<PetScreenEvent>& schema) {
  schema.Method("Raise", &PetScreenEvent::Raise);
}

}  // namespace quenzo
