#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

namespace quenzo {

// An engine object outside the scene: a texture, mesh, material, clip or table. It lives while a Ref names it.
class Asset : public Object {};

// Owns every engine object, and frees each some time after its destruction.
class Lifetime {
 public:
  template <class T>
  static Ref<T> Adopt(std::unique_ptr<T> object) {
    Ref<T> ref = object.get();
    // An object handed over as a bare Object is asked whether it is an asset; any other class says so by its bases,
    // as Asset has no base but Object.
    if constexpr (std::is_same_v<T, Object>) {
      Own(std::move(object));
    } else {
      Own(std::move(object), std::is_base_of_v<Asset, T>);
    }
    return ref;
  }

  // Makes Destroy ignore the object: everyone who loads a resource shares it.
  static void Protect(const Object& object);

  // Turns the object's references false; its memory goes at the end of the frame.
  static void Retire(Object& object);

  // Carries out the frame's Destroy calls and frees what was retired.
  static void EndFrame();

  // Frees the assets that no reference names.
  static void CollectAssets();

  static int LiveObjectCount();
  // How many of the living objects are a T; for watching memory over a long run.
  template <class T>
  static int LiveCount() {
    return CountLiving([](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; });
  }

 private:
  static void Own(std::unique_ptr<Object> object);
  static void Own(std::unique_ptr<Object> object, bool asset);
  static void FreeRetired();
  static int CountLiving(bool (*matches)(const Object& object));
};

template <class T, class... Args>
  requires std::is_base_of_v<Asset, T>
Ref<T> Create(Args&&... arguments) {
  return Lifetime::Adopt(std::make_unique<T>(std::forward<Args>(arguments)...));
}

// Destroys a game object (with its children), component or asset at the end of the frame, or after `delay` seconds of
// game time. Empty references, loaded resources and bare transforms are ignored.
void Destroy(Ref<Object> object, float delay = 0);
void DestroyImmediate(Ref<Object> object);

// Lets the object's whole hierarchy survive scene loads, as long as its root stays a root.
void DontDestroyOnLoad(Ref<Object> object);

}  // namespace quenzo
