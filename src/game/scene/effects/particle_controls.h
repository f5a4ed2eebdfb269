#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ParticleEmitter;
class Rigidbody;

// Components that steer the particles of an effect prefab.

// Lets its systems run for a random time, waits for their last particles, and removes the object.
class ParticleLifetimeDestroyer : public ScriptBehaviour {
 public:
  static void Describe(Schema<ParticleLifetimeDestroyer>& schema);

  bool keepAlive = false;

 private:
  void Start() override { StartCoroutine(&ParticleLifetimeDestroyer::BurnOut); }
  Routine BurnOut();

  float minDuration = 8;
  float maxDuration = 10;
};

// Stops its emitter after a while.
class TimedEmitterStop : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedEmitterStop>& schema);

 private:
  void Start() override { Invoke(&TimedEmitterStop::StopEmitter, delay); }
  void StopEmitter();

  float delay = 30;
};

// Stops its emitters, and removes the object when their particles have had time to die.
class EmitterShutdown : public ScriptBehaviour {
 public:
  static void Describe(Schema<EmitterShutdown>& schema);

 private:
  void Start() override { Invoke(&EmitterShutdown::ShutDown, startDelay); }
  void ShutDown();

  std::vector<Ref<ParticleEmitter>> emitters;
  float startDelay = 0;
  float destroyDelay = 3;
};

// Scales the sizes and speeds of emitters from what they were at first.
class ParticleScaler : public ScriptBehaviour {
 public:
  static void Describe(Schema<ParticleScaler>& schema);

  float scale = 1;

 private:
  struct Initial {
    Ref<ParticleEmitter> emitter;
    float minSize;
    float maxSize;
    Vector3 worldVelocity;
    Vector3 localVelocity;
    Vector3 rndVelocity;
    Vector3 localScale;
  };

  void Start() override;
  void Update() override;

  std::vector<Ref<ParticleEmitter>> emitters;
  std::vector<Initial> initials;
};

// Throws out copies of a rigid fragment when it starts.
class DebrisBurst : public ScriptBehaviour {
 public:
  static void Describe(Schema<DebrisBurst>& schema);

 private:
  void Start() override;

  Ref<Rigidbody> fragmentPrefab;
  float spread = 20;
  float upSpeed = 20;
  int count = 20;
  int countVariation = 5;
  bool upwardOnly = false;
};

}  // namespace quenzo
