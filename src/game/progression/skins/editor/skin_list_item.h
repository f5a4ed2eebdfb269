#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// On every row of the editor's skin list: which skin it shows.
class SkinListItem : public ScriptBehaviour {
 public:
  static void Describe(Schema<SkinListItem>& schema);
  int index = 0;
};

}  // namespace quenzo
