#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class Animation;
class AudioClip;
class AudioSource;
class Collider;
class PlayerController;
class Renderer;
class Texture;

// A target of the tutorial: it rises when told to, falls after three hits of any strength, and counts as a kill unless
// told otherwise. It may rise again, as whole as at first.
class TrainingDummy : public ScriptBehaviour, public IDamageable {
 public:
  static void Describe(Schema<TrainingDummy>& schema);

  void BeginRise(float delay);
  void RegisterHit(bool headShot);
  bool IsStanding() const { return state == State::Standing; }
  int HitsLeft() const { return hitsLeft; }

  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return state == State::Down; }
  bool IsLiving() override { return false; }

 private:
  enum class State { Waiting, Standing, Down };

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void KeepMarkerUnderTheHud();
  void SetSolid(bool solid);
  Routine RiseRoutine(float delay);
  Routine FallRoutine();
  Routine Flash();
  Routine PlayToEnd(std::string clip);
  void ShowHitEffect(bool headShot) const;

  int hitsLeft = 3;
  int hitsToFall = 3;
  bool countsAsKill = true;
  float effectHeight = 1.75f;
  Ref<AudioClip> riseSound;
  Ref<AudioClip> fallSound;
  Ref<Texture> flashTexture;
  Ref<GameObject> marker;  // Shown while it stands.
  // The marker steps out of sight where the view would put it this high or higher, a fraction of the view's height:
  // close up, it would stand among the HUD's weapons along the top.
  float markerTopOfView = 0.72f;
  float markerHeight = 0.45f;
  Ref<Collider> hitZone;  // Its head.
  State state = State::Waiting;
  Ref<Texture> baseTexture;
  Ref<Renderer> dummyRenderer;
  Ref<AudioSource> audioSource;
  Ref<Animation> dummyAnimation;
};

}  // namespace quenzo
