#pragma once

#include <any>
#include <vector>

#include "engine/scene/schema.h"

namespace quenzo {

class Component;

// A call of a described method, set from content and checked when it is loaded:
//
//   onClick: MainMenu.OpenShop            the nearest MainMenu: here or above, else anywhere in the file
//   onClick: Shop/Tabs:TabBar.Select(2)   on the object at that path, with an argument
//
// An argument "@Path" passes that game object. Quote the call inside braces if it has several arguments.
struct BoundCall {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  std::vector<std::any> arguments;

  explicit operator bool() const { return target && method; }

  // Guarded. Does nothing when unset or when the target is gone.
  void Invoke() const;
};

template <>
struct FieldCodec<BoundCall> {
  static void Read(BoundCall& field, const ContentNode& node, const FieldContext& context);
  static void Remap(BoundCall& field, const CloneMap& clones);
  static JsonValue Write(const BoundCall&) { return JsonValue(); }
};

}  // namespace quenzo
