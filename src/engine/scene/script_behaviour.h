#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/method_key.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace quenzo {

class Collider;
class RenderTexture;
struct Collision;
struct ControllerColliderHit;
struct DelayedCall;

// The base of scripts: a behaviour with routines, delayed calls and the messages of the engine's modules.
class ScriptBehaviour : public Behaviour {
 public:
  // Runs the routine's first step at once. It stops when this behaviour is destroyed or its object deactivated, but
  // not when it is merely disabled. On an inactive object nothing runs.
  Coroutine StartCoroutine(Routine routine, MethodKey name = {});

  // The same for a method, which StopCoroutine can then find by its pointer.
  template <class T, class... Parameters, class... Args>
  Coroutine StartCoroutine(Routine (T::*method)(Parameters...), Args&&... arguments) {
    return StartCoroutine((static_cast<T*>(this)->*method)(std::forward<Args>(arguments)...), method);
  }

  void StopCoroutine(const Coroutine& coroutine) { coroutine.Stop(); }
  void StopCoroutine(MethodKey method);
  void StopAllCoroutines();

  // Calls a method (or starts it, if it is a routine) after `delay` seconds of game time, in a later frame. Delayed
  // calls go on while the object is inactive, and end with the behaviour.
  template <class T, class Result>
  void Invoke(Result (T::*method)(), float delay) {
    Schedule(Bind(method), method, delay, 0);
  }
  void Invoke(std::function<void()> action, float delay) { Schedule(std::move(action), {}, delay, 0); }

  template <class T, class Result>
  void InvokeRepeating(Result (T::*method)(), float delay, float period) {
    Schedule(Bind(method), method, delay, period);
  }

  void CancelInvoke();
  void CancelInvoke(MethodKey method);
  bool IsInvoking() const;
  bool IsInvoking(MethodKey method) const;

  // Messages, sent with GameObject::Notify to the scripts of an active object, enabled or not.

  // To every active script. Quitting sends a pause first; losing focus is not a pause.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // To every active script, after the new scene has woken and before it starts.
  virtual void OnLevelWasLoaded(int /*level*/) {}

  // From physics, in the fixed step.
  virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
  virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
  virtual void OnTriggerExit(Ref<Collider> /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // From the character controller, during its move.
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

  // From the event camera, to the object under the finger.
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnSelect(bool /*selected*/) {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vector2 /*delta*/) {}
  virtual void OnDragOver(Ref<GameObject> /*dragged*/) {}
  virtual void OnDragOut(Ref<GameObject> /*dragged*/) {}
  virtual void OnDragEnd() {}
  virtual void OnScroll(float /*delta*/) {}
  virtual void OnPressure(float /*pressure*/) {}

  // From drawing: the first three to a camera's object, the last to a renderer's.
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
  virtual void OnRenderImage(Ref<RenderTexture> /*source*/, Ref<RenderTexture> /*destination*/) {}
  virtual void OnWillRenderObject() {}

 private:
  template <class T, class Result>
  std::function<void()> Bind(Result (T::*method)()) {
    return [self = static_cast<T*>(this), method] {
      if constexpr (std::is_same_v<Result, Routine>) {
        self->StartCoroutine(method);
      } else {
        (self->*method)();
      }
    };
  }

  void Schedule(std::function<void()> action, MethodKey name, float delay, float period);

  std::vector<std::weak_ptr<RunningRoutine>> ownRoutines;
  std::vector<std::weak_ptr<DelayedCall>> ownDelayedCalls;
};

}  // namespace quenzo
