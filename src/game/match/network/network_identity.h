#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The id under which an object deals damage.
class NetworkIdentity : public MonoBehaviour {
 public:
  int get_Id() const;
};

}  // namespace quenzo
