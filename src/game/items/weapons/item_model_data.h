#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

// The root of an item's companion prefab: its model, the parts that others attach to, and its sounds. `ItemPrefab`
// hands them out.
class ItemModelData : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemModelData>& schema);

  Ref<Transform> leftShoulder;
  Ref<Transform> rightShoulder;
  Ref<Transform> rightPalm;
  Ref<AudioClip> shotSound;
  Ref<AudioClip> reloadSound;
  Ref<AudioClip> emptyClipSound;
  Ref<AudioClip> chargeReleaseSound;
  Ref<AudioClip> zoomInSound;
  Ref<AudioClip> zoomOutSound;
  Ref<AudioClip> loopSound;
  Ref<GameObject> tintPart;
  Ref<GameObject> modelRoot;
};

// The root of the model that stands in for the companion while its holder rides on a peaceful map.
class ItemModelOverride : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemModelOverride>& schema);

  Ref<Transform> rightPalm;
  Ref<AudioClip> shotSound;
  Ref<AudioClip> reloadSound;
  Ref<AudioClip> emptyClipSound;
};

}  // namespace quenzo
