#include "game/match/weapons/mount_object.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MountObject::ShowRider() {
  Unbuilt();
}

void MountObject::StartLeave() {
  Unbuilt();
}

void MountObject::SetSkinTexture(bool, bool) {
  Unbuilt();
}

}  // namespace quenzo
