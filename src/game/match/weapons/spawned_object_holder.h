#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class Camera;
class PlayerController;
class Texture2D;
class WeaponAmmo;

// The armoury's try-out range. It puts an offline player with the chosen weapon before targets that keep coming back,
// and returns to the armoury on the back key.
class SpawnedObjectHolder : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "match/range/try_out_range";

  static void Describe(Schema<SpawnedObjectHolder>& schema);

  static inline Ref<SpawnedObjectHolder> instance;
  static bool IsActive() { return instance && instance->isActive; }

  // Does nothing for anything but a weapon.
  void Begin(const std::string& tag);
  void End();
  // Puts the range's back handler on top of the back-button stack again, over whatever registered after it.
  void TakeBackKey();
  // Destroys the player and its HUD, which are otherwise kept for the next try.
  void DestroyRange();

  // The tried weapon never runs dry.
  void Restock();
  void Reload();
  // Its icon.
  Ref<Texture2D> LoadTriedItemPrefab() const;

  std::string triedItemTag;
  std::shared_ptr<WeaponAmmo> triedAmmo;
  Ref<PlayerController> playerController;
  int tryCount = 0;  // Since the last ad.
  Event<> shown;
  Event<> hidden;

 private:
  void Start() override;
  void Update() override;
  void OnDisable() override { backHandle.Dispose(); }
  void OnLevelWasLoaded(int level) override;

  // Ends a try, and hands the screen back to the armoury or not.
  void Stop(bool backToArmoury);

  void SetRunning(bool running);
  void PlacePlayer();
  void RemoveTargets();
  bool SpawnTarget(const Ref<Transform>& point);
  void OfferAd();
  void ReturnToArmoury();
  // The scene's other cameras would draw the screen that the armoury stood over on top of the range: they are off
  // while it runs, and come back when it ends.
  void SwitchOtherCamerasOff();
  void RestoreOtherCameras();

  bool isActive = false;
  Ref<GameObject> shownWhileActive;  // The range itself.
  Ref<GameObject> shownWhileIdle;
  Ref<GameObject> rangeMusic;
  Ref<Transform> playerSpawn;
  Ref<GameObject> player;
  BackButtonHandle backHandle;
  std::vector<Ref<Camera>> camerasOff;

  // A row for each kind of target.
  std::vector<std::string> targetPrefabNames;
  std::vector<int> targetCounts;
  std::vector<std::vector<Ref<GameObject>>> targets;
  std::vector<Ref<Transform>> targetSpawns;
  std::vector<float> nextSpawnTime;
  float spawnInterval = 4;
};

}  // namespace quenzo
