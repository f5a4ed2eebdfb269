/*
 * Keeps the list of properties that clips can drive through setters, and looks one up by name for
 * a given component.
 */
#include "engine/animation/animated_property.h"

#include <vector>

namespace quenzo {
namespace {

// Made on the first call, so that constants in any source file can register, whatever the order of
// static initialisation.
std::vector<const AnimatedProperty*>& Registered() {
  static std::vector<const AnimatedProperty*> properties;
  return properties;
}

const AnimatedProperty kEnabled("enabled", &Behaviour::enabled, &Behaviour::set_enabled);

}  // namespace

const AnimatedProperty* AnimatedProperty::Find(const Component& owner, std::string_view name) {
  // The same name may be registered for several owners; the first that fits this component is
  // taken.
  for (const AnimatedProperty* property : Registered()) {
    if (property->name_ == name && property->appliesTo_(owner)) return property;
  }
  return nullptr;
}

void AnimatedProperty::Register() {
  Registered().push_back(this);
}

}  // namespace quenzo
