/*
 * Gives each object the slot through which its references learn of its destruction, and turns type
 * names into readable ones for the error that a dead reference raises.
 */
#include "engine/base/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/base/errors.h"

namespace quenzo {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  // A name that cannot be demangled is used raw.
  std::string name = readable ? readable.get() : type.name();
  for (const std::string_view noise : {"quenzo::", "(anonymous namespace)::"}) {
    for (size_t at = name.find(noise); at != std::string::npos; at = name.find(noise)) {
      name.erase(at, noise.size());
    }
  }
  return name;
}

void detail::ThrowNullReference(const std::type_info& type) {
  throw NullReference("a " + TypeName(type) + " is missing or has been destroyed");
}

Object::Object() {
  static int lastId = 0;
  // The one holder is the object itself, so the slot lasts at least as long as it does.
  slot = new detail::Slot{.object = this, .holders = 1, .id = ++lastId};
}

Object::~Object() {
  // Must come before the release, which may delete the slot; remaining references then read null.
  slot->object = nullptr;
  detail::Release(slot);
}

}  // namespace quenzo
