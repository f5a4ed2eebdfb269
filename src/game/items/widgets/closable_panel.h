#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

// The base of a window that removes itself and then tells whoever opened it.
class ClosablePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClosablePanel>& schema);

  virtual void Close();

  std::function<void()> OnClosed;
};

}  // namespace quenzo
