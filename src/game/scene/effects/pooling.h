#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// What the pools of effects have in common.

// Where idle effects wait, out of sight.
inline constexpr Vector3 kParkingPoint{-10000, -10000, -10000};

// Hands out the entries in turn, starting after `cursor` and passing over the busy ones unless forced. Empty when there
// is none to give.
template <class T>
Ref<T> NextInRing(const std::vector<Ref<T>>& ring, int& cursor, bool T::* busy, bool force) {
  for (size_t tried = 0; tried < ring.size(); ++tried) {
    cursor = (cursor + 1) % static_cast<int>(ring.size());
    const Ref<T>& entry = ring[cursor];
    if (entry && (force || !((*entry).*busy))) return entry;
  }
  return nullptr;
}

// Takes this frame off a countdown that is idle while negative. True in the frame in which it ends.
inline bool RunsOut(float& seconds) {
  if (seconds < 0) return false;
  seconds -= Time::deltaTime();
  return seconds < 0;
}

// One entry for each child; empty where it has no T.
template <class T>
std::vector<Ref<T>> ComponentsOfChildren(const Ref<Transform>& parent) {
  std::vector<Ref<T>> found;
  for (const Ref<Transform>& child : parent->liveChildren()) {
    found.push_back(child->GetComponent<T>());
  }
  return found;
}

}  // namespace quenzo
