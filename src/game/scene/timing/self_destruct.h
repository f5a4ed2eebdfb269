#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The ways in which an object removes itself.

// On request, from a clip's event for instance.
class SelfDestroyer : public ScriptBehaviour {
 public:
  static void Describe(Schema<SelfDestroyer>& schema);

  void DestroySelf() { Destroy(gameObject()); }
};

// After some game time.
class TimedSelfDestruct : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedSelfDestruct>& schema);

 private:
  void Start() override { Invoke(&TimedSelfDestruct::DestroyNow, timeOut); }
  void DestroyNow();

  float timeOut = 1;
  bool detachChildren = false;
};

// After some real time, so also while the game is paused.
class RealtimeSelfDestruct : public ScriptBehaviour {
 public:
  static void Describe(Schema<RealtimeSelfDestruct>& schema);

 private:
  void Start() override { StartCoroutine(&RealtimeSelfDestruct::Expire); }
  Routine Expire();

  float lifetime = 0.7f;
};

// When it finds itself directly under a root, rather than deep inside its owner.
class OrphanDestroyer : public ScriptBehaviour {
 public:
  static void Describe(Schema<OrphanDestroyer>& schema);

 private:
  void Start() override { StartCoroutine(&OrphanDestroyer::Check); }
  Routine Check();

  float delay = 0;
};

// Seven seconds after playing its sound.
class OneShotEffect : public ScriptBehaviour {
 private:
  void Start() override;
};

// After flying straight ahead for a while.
class TimedMover : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedMover>& schema);

 private:
  void Start() override { Destroy(gameObject(), lifetime); }
  void Update() override;

  float lifetime = 2;
};

}  // namespace quenzo
