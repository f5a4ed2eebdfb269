// Small jobs that screens do all the time: adding and removing children, and playing an interface sound.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

class NGUITools {
 public:
  // An active copy of `original` at the parent's origin, unrotated, unscaled and on the parent's layer.
  static Ref<GameObject> AddChild(Ref<GameObject> parent, Ref<GameObject> original);
  // Destroys at the end of the frame; a game object is hidden and leaves its parent at once, so that a layout made
  // in this frame leaves it out.
  static void Destroy(Ref<Object> object);
  static void DestroyChildren(Ref<Transform> parent);

  // Activating also activates the descendants, at each level where none of the children is active.
  static void SetActive(Ref<GameObject> object, bool active);
  static void SetActiveChildren(Ref<GameObject> object, bool active);
  // Whether it exists and is active in the hierarchy.
  static bool GetActive(Ref<GameObject> object) { return object && object->activeInHierarchy(); }

  // Plays a clip once, from no place. It goes on through a scene load. Nothing happens without a clip, nor for the
  // clip just played again within a tenth of a second.
  static void PlaySound(Ref<AudioClip> clip, float volume = 1, float pitch = 1);
  static inline float soundVolume = 1;
};

}  // namespace quenzo
