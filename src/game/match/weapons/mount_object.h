#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Renderer;
class ItemPrefab;
class AudioSource;
class AudioClip;

// A mount, with its weapon.
class MountObject : public MonoBehaviour {
 public:
  void ShowRider();
  void StartLeave();
  void SetSkinTexture(bool apply, bool second);
  Ref<AudioClip> enterSound;
  Ref<AudioSource> exitSound;
  Vector3 cameraOffset = {0.12f, 0.7f, -0.3f};
  Vector3 weaponCameraOffset = {-0.1f, 0, 0};
  float fieldOfView = 45;
  float colliderHeight = 2.07f;
  Vector3 colliderCenter = {0, 0.19f, 0};
  Vector3 secondColliderCenter = {0, 0.54f, 0};
  float markerHeight = 1.72f;
  Ref<GameObject> flaggedObject;
  Ref<GameObject> ownerHiddenObject;
  Ref<GameObject> layeredObject;
  Ref<GameObject> mountWeaponObject;
  Ref<Renderer> skinRendererB;
  Ref<Renderer> tintRenderer;
  Ref<GameObject> leaveObjectA;
  Ref<GameObject> leaveObjectB;
  Ref<ItemPrefab> mountWeapon;
  bool hideLayeredOnCopies = false;
  std::vector<std::string> healthSprites;  // For the CountBadges that show its health.
};

}  // namespace quenzo
