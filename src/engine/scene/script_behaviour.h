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
  //
  // A method, here and in the delayed calls below, is one of the object's own class or of a base of it. One of another
  // class would run on this object as if it were that other one: it is refused, with an error in the log, and nothing
  // runs. A part that wants a call of its own starts it on itself, not on the object it belongs to.
  template <class T, class... Parameters, class... Args>
  Coroutine StartCoroutine(Routine (T::*method)(Parameters...), Args&&... arguments) {
    T* own = OwnAs<T>();
    if (!own) return {};
    return StartCoroutine((own->*method)(std::forward<Args>(arguments)...), MethodKey(method));
  }

  void StopCoroutine(const Coroutine& coroutine) { coroutine.Stop(); }
  template <class T, class Result, class... Parameters>
  void StopCoroutine(Result (T::*method)(Parameters...)) {
    StopCoroutineNamed(method);
  }
  void StopAllCoroutines();

  // Calls a method (or starts it, if it is a routine) after `delay` seconds of game time, in a later frame. Delayed
  // calls go on while the object is inactive, and end with the behaviour.
  template <class T, class Result>
  void Invoke(Result (T::*method)(), float delay) {
    if (T* own = OwnAs<T>()) Schedule(Bind(own, method), method, delay, 0);
  }
  void Invoke(std::function<void()> action, float delay) { Schedule(std::move(action), {}, delay, 0); }

  template <class T, class Result>
  void InvokeRepeating(Result (T::*method)(), float delay, float period) {
    if (T* own = OwnAs<T>()) Schedule(Bind(own, method), method, delay, period);
  }

  void CancelInvoke();
  template <class T, class Result, class... Parameters>
  void CancelInvoke(Result (T::*method)(Parameters...)) {
    CancelInvokeNamed(method);
  }
  bool IsInvoking() const;
  template <class T, class Result, class... Parameters>
  bool IsInvoking(Result (T::*method)(Parameters...)) const {
    return IsInvokingNamed(method);
  }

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
  // This object as the class of a method it is to run, or null, with the refusal logged, if it is not of that class.
  template <class T>
  T* OwnAs() {
    static_assert(std::is_base_of_v<ScriptBehaviour, T>, "a delayed call or routine is a method of a behaviour");
    T* own = dynamic_cast<T*>(this);
    if (!own) RefuseMethodOfAnotherClass();
    return own;
  }
  void RefuseMethodOfAnotherClass() const;

  template <class T, class Result>
  static std::function<void()> Bind(T* own, Result (T::*method)()) {
    return [own, method] {
      if constexpr (std::is_same_v<Result, Routine>) {
        own->StartCoroutine(method);
      } else {
        (own->*method)();
      }
    };
  }

  void Schedule(std::function<void()> action, MethodKey name, float delay, float period);
  void StopCoroutineNamed(MethodKey method);
  void CancelInvokeNamed(MethodKey method);
  bool IsInvokingNamed(MethodKey method) const;

  std::vector<std::weak_ptr<RunningRoutine>> ownRoutines;
  std::vector<std::weak_ptr<DelayedCall>> ownDelayedCalls;
};

}  // namespace quenzo
