/*
 * Registers Skybox and describes its sky field to the schema.
 */
#include "engine/render/skybox.h"

namespace quenzo {

QUENZO_REGISTER(Skybox);

void Skybox::Describe(Schema<Skybox>& schema) {
  schema.Field("sky", &Skybox::sky);
}

}  // namespace quenzo
