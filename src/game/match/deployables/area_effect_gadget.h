#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A barrel or trap that hurts everything around it when it goes off.
class AreaEffectGadget : public MonoBehaviour {
 public:
  virtual void Init();
  bool IsTarget(const Ref<Transform>& candidate) const;
  void Trigger();
};

}  // namespace quenzo
