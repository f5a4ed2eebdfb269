#pragma once

#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class Animation;
class AudioClip;
class AudioSource;
class Collider;
class Renderer;
class Texture;

// A dummy on the try-out range. It falls or bursts when its health is gone, and comes back; some also fall and rise by
// themselves.
class PracticeTarget : public ScriptBehaviour, public IDamageable {
 public:
  // Which level of the player's tier gives it its health; `kAuthored` keeps its own.
  enum TargetType { kAuthored = -1, kMiddleOfTier = 0, kStartOfTier = 1, kEndOfTier = 2 };

  static void Describe(Schema<PracticeTarget>& schema);
  // Of the armour that the player's tier allows: the best, or the third best. Empty if there is none.
  static std::string PickTierWeaponTag(bool top);

  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return isDown; }
  bool IsLiving() override { return false; }

  void TakeHit(float amount);
  void Fall();
  void ShowParts();
  void HideParts();

  // A bursting target has been used up and reset; a moving one returns to its start on this.
  Event<> Burst;
  float health = 5;
  float maxHealth = 5;
  bool isDown = true;

 private:
  void Start() override;
  void Update() override;
  int HealthLevel() const;
  void AttachWeaponModel(const std::string& itemTag);
  void HandleDepleted();
  void Play(const Ref<AudioClip>& sound);
  float ClipLength(std::string_view clip) const;
  Routine Revive();
  Routine HitFlash(bool alternate);

  int targetType = kMiddleOfTier;
  int weaponTier = 0;  // The armour it wears: 0 none, 1 modest, 2 the best.
  float downTime = 2;
  float cycleInterval = 2;
  bool autoCycle = false;
  bool keepStill = false;  // It bursts rather than falls.
  std::vector<Ref<Collider>> colliders;
  Ref<Renderer> renderer;
  Ref<Transform> weaponPoint;
  Ref<GameObject> upPart;
  Ref<GameObject> soundPart;
  Ref<GameObject> burstSource;
  Ref<AudioClip> hitSound;
  Ref<AudioClip> fallSound;
  Ref<AudioClip> riseSound;

  Ref<Animation> animation;
  Ref<Texture> baseTexture;
  bool fellByCycle = false;
  float nextFallTime = 0;
  float reviveTime = 0;
};

}  // namespace quenzo
