// Showing and hiding an object that content may leave out.
#pragma once

#include <concepts>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace quenzo {

// Nothing happens where there is no object; `SetActive` itself passes over one that already is as asked.
inline void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The component's object, likewise.
template <std::derived_from<Component> T>
void Show(const Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

}  // namespace quenzo
