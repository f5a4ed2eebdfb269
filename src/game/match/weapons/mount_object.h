#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

class AudioClip;
class AudioSource;
class ItemPrefab;
class Renderer;
class Texture;

// A machine or beast that takes the place of a player's figure, brings its own weapon and is hurt first. The player
// does the mounting; this holds the parts and measures, and tidies up after the rider has left.
class MountObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<MountObject>& schema);

  // What the others see when a player mounts, and leaves.
  void ShowRider();
  void StartLeave();
  // The flash of a hit: red, or green for `second`.
  void SetSkinTexture(bool apply, bool second);

  std::string mountName = "mount";  // Stands for the weapon in kills.
  ScoreEvent destroyedEventCode = ScoreEvent::MountDestroyed;
  Ref<ItemPrefab> mountWeapon;
  Ref<AudioClip> enterSound;
  Ref<AudioSource> exitSound;

  // The rider's view.
  Vector3 cameraOffset = {0.12f, 0.7f, -0.3f};
  Vector3 weaponCameraOffset = {-0.1f, 0, 0};
  float fieldOfView = 45;

  // The shape that others shoot at.
  float colliderHeight = 2.07f;
  Vector3 colliderCenter = {0, 0.19f, 0};
  Vector3 secondColliderCenter = {0, 0.54f, 0};
  float markerHeight = 1.72f;

  Ref<GameObject> mountWeaponObject;            // All of it that shows while mounted.
  Ref<GameObject> layeredObject;                // The part that the rider sees.
  Ref<GameObject> ownerHiddenObject;            // The part that would block the rider's view.
  Ref<GameObject> flaggedObject;                // Shown while flying.
  std::vector<Ref<GameObject>> leaveClipParts;  // These play a clip when the rider leaves.
  Ref<Renderer> hullRenderer;
  Ref<Renderer> armsRenderer;
  Ref<Renderer> tintRenderer;
  bool hideLayeredOnCopies = false;
  std::vector<std::string> healthSprites;  // For the CountBadges that show its health.

 private:
  void HideWeapon();
  void HideExitEffect();

  Ref<GameObject> riderObject;  // The burst in which it appears, for `riderValue` seconds.
  float riderValue = 2;
  Ref<GameObject> exitEffect;
  float exitEffectTime = 1;
  float weaponHideDelay = 0.46f;
  Ref<Texture> savedHullTexture;
  Ref<Texture> savedArmsTexture;
  bool isFlashing = false;
};

}  // namespace quenzo
