// Which deployables stop the shots that meet them.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// True of the deployable that shots cannot pass: the shield wall.
bool StopsShots(const Ref<GameObject>& object);

}  // namespace quenzo
