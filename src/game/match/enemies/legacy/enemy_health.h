#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class EnemyStats;
class EnemyTargetRelay;
class Texture;

// Takes the hits of an offline enemy of the older design: lowers the health in its stats, flashes the model, plays
// the hit sound, grants points, decides death, drops the level's bonus from a boss, and turns on whoever hit it. Its
// static texture helpers serve the networked enemy too.
class EnemyHealth : public ScriptBehaviour {
 public:
  static constexpr char kSkinFolder[] = "enemies/skins/";
  static constexpr char kSkinSeparator[] = "_level";
  static constexpr char kTrainingSuffix[] = "_training";
  static constexpr char kUntexturedPart[] = "Muzzle";  // Left as it is, with everything below it.
  static constexpr float kFlashSeconds = 0.125f;

  static void Describe(Schema<EnemyHealth>& schema);

  // A negative amount hurts, a positive one heals.
  void ApplyHit(Ref<Transform> attacker, float amount);
  bool get_IsAlive() const { return alive; }
  void DropLoot();
  // False while another enemy's hit sound plays.
  bool TryStartSoundCooldown(float seconds);

  static Ref<Texture> FindSkinTexture(const Ref<GameObject>& model);
  static std::string BuildSkinKey(const std::string& name);
  static Ref<Texture> LookUpSkin(const std::string& key);
  static void ApplyTextureToHierarchy(const Ref<GameObject>& root, const Ref<Texture>& texture);

  bool alive = true;
  Ref<Texture> flashTexture;
  Ref<EnemyTargetRelay> relay;
  bool flashing = false;
  Ref<GameObject> model;
  Ref<EnemyStats> stats;
  Ref<Texture> skinTexture;
  bool lootDropped = false;

 private:
  static inline float hitSoundUntil = -1;  // Game time.

  void Start() override;
  Routine Flash();
};

}  // namespace quenzo
