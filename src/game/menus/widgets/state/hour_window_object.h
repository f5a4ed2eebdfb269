#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps its object only in the last minutes of each hour and in the last hour of the day.
class HourWindowObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<HourWindowObject>&) {}
  static bool IsInWindow(int hour, int minute);

 private:
  void Start() override;
};

}  // namespace quenzo
