#include "game/menus/social/ui_loader.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

UiLoader::UiLoader(std::function<void(bool)>) {
  Unbuilt();
}

UiLoader::UiLoader(IProfileHost*, bool) {
  Unbuilt();
}

void UiLoader::Show(const std::string&, int, std::function<void(bool)>) {
  Unbuilt();
}

void UiLoader::Close() {
  Unbuilt();
}

}  // namespace quenzo
