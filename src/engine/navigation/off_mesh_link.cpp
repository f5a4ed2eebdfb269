/*
 * Registers the link component and its fields; the ends are read when a NavMeshSurface gathers
 * what to bake.
 */
#include "engine/navigation/off_mesh_link.h"

namespace quenzo {

QUENZO_REGISTER(OffMeshLink);

void OffMeshLink::Describe(Schema<OffMeshLink>& schema) {
  schema.Field("start", &OffMeshLink::start)
      .Field("end", &OffMeshLink::end)
      .Field("biDirectional", &OffMeshLink::biDirectional);
}

}  // namespace quenzo
