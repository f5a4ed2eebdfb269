/*
 * Answers for a component through its owning object; name and Path have a fallback before there is
 * one, while set_name and CompareTag need the owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"

namespace quenzo {

const std::string& Component::name() const {
  return owningObject ? owningObject->name() : Object::name();
}
void Component::set_name(std::string value) {
  owningObject->set_name(std::move(value));
}
std::string Component::Path() const {
  return owningObject ? owningObject->Path() : "(no object)";
}
bool Component::CompareTag(std::string_view tag) const {
  return owningObject->CompareTag(tag);
}

}  // namespace quenzo
