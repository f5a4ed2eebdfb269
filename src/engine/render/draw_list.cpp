/*
 * Keeps the hooks that modules register at namespace scope, runs those of one stage in the order
 * of registering, and counts pictures as the outermost Picture opens.
 */
#include "engine/render/draw_list.h"

#include "engine/base/guard.h"

namespace quenzo {
namespace {

// A local static is made at its first use, so hooks constructed during static initialization find
// the list whichever source file comes first.
std::vector<std::pair<DrawHook::Stage, DrawHook::Function>>& Hooks() {
  static std::vector<std::pair<DrawHook::Stage, DrawHook::Function>> hooks;
  return hooks;
}

}  // namespace

DrawHook::DrawHook(Stage stage, Function function) {
  Hooks().emplace_back(stage, function);
}

void DrawHook::Run(Stage stage, Ref<Camera> camera, DrawList& list) {
  for (const auto& [hookStage, function] : Hooks()) {
    if (hookStage == stage) Guard(nullptr, "drawing", [&] { function(camera, list); });
  }
}

DrawHook::Picture::Picture() {
  if (openPictures_++ == 0) ++pictures_;
}

DrawHook::Picture::~Picture() {
  --openPictures_;
}

}  // namespace quenzo
