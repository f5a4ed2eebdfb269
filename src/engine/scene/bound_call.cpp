/*
 * Turns a written call such as MainMenu.OpenShop into a target component, a method and arguments,
 * and later makes that call. Read resolves all three at load and fails on the node when one is not
 * found, so Invoke looks nothing up by name. Remap passes the references through the clone map
 * when the holder is cloned.
 */
#include "engine/scene/bound_call.h"

#include <fmt/format.h>

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/scene/game_object.h"

namespace quenzo {
namespace {

Ref<Component> OfType(const std::vector<Ref<Component>>& components, std::string_view type) {
  for (const Ref<Component>& component : components) {
    if (component->GetType().name == type) return component;
  }
  return nullptr;
}

// Tries the owner and what is above it first, then climbs from the owner, searching beneath each
// ancestor in turn, inactive objects included. The last round starts at the root, so the whole
// hierarchy is covered before null is returned.
Ref<Component> FindNearest(const Ref<GameObject>& owner, std::string_view type) {
  if (Ref<Component> above = OfType(owner->GetComponentsInParent<Component>(), type)) return above;
  for (Ref<Transform> from = owner->transform(); from; from = from->parent()) {
    if (Ref<Component> below = OfType(from->GetComponentsInChildren<Component>(true), type)) return below;
  }
  return nullptr;
}

std::vector<std::any> ReadArguments(std::string_view list, const ContentNode& node, const FieldContext& context) {
  std::vector<std::any> arguments;
  if (Text::Trim(list).empty()) return arguments;
  for (const std::string& written : Text::Split(list, ',')) {
    const std::string argument(Text::Trim(written));
    if (argument.starts_with('@')) {
      arguments.push_back(MakeArgument(context.FindObject(node, argument.substr(1))));
    } else {
      // Kept as written: ArgumentAs converts it once the parameter's type is known.
      arguments.push_back(ContentNode::MakeScalar(argument, node));
    }
  }
  return arguments;
}

}  // namespace

void BoundCall::Invoke() const {
  if (!*this) return;
  // The call may destroy the component that holds this one.
  const BoundCall call = *this;
  Guard(call.target.Get(), call.method->name, [&] { call.method->call(*call.target, call.arguments); });
}

void FieldCodec<BoundCall>::Read(BoundCall& field, const ContentNode& node, const FieldContext& context) {
  std::string_view text = node.Text();
  // The arguments are cut off first, so that a dot in one, as in Select(1.5), is not taken for the
  // dot before the method.
  if (const size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
    field.arguments = ReadArguments(text.substr(open + 1, text.size() - open - 2), node, context);
    text = text.substr(0, open);
  }
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || !context.owner) node.Fail("expected a call such as Class.Method");
  const std::string_view method = text.substr(dot + 1);
  std::string_view type = text.substr(0, dot);

  const size_t colon = type.find(':');
  // A double colon belongs to the class name. A single one ends a path: Shop/Tabs:TabBar splits at
  // 9 into Shop/Tabs and TabBar.
  if (colon == std::string_view::npos || type.substr(colon, 2) == "::") {
    field.target = FindNearest(context.owner, type);
  } else {
    const Ref<GameObject> object = context.FindObject(node, type.substr(0, colon));
    type.remove_prefix(colon + 1);
    field.target = OfType(object->components(), type);
  }
  if (!field.target) node.Fail(fmt::format("there is no {} to call near '{}'", type, context.owner->Path()));

  // The arguments take part in the choice of method, so they must have been read by now.
  field.method = field.target->GetType().FindMethod(method, field.arguments);
  if (!field.method) {
    node.Fail(fmt::format("{} describes no method '{}' for {} arguments", type, method, field.arguments.size()));
  }
}

void FieldCodec<BoundCall>::Remap(BoundCall& field, const CloneMap& clones) {
  FieldCodec<Ref<Component>>::Remap(field.target, clones);
  for (std::any& argument : field.arguments) {
    // An "@" argument is held as a Ref<Object>; scalars refer to no object and stay as they are.
    if (auto* object = std::any_cast<Ref<Object>>(&argument)) FieldCodec<Ref<Object>>::Remap(*object, clones);
  }
}

}  // namespace quenzo
