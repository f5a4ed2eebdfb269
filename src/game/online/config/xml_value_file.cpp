/*
 * Passes each dictionary operation straight to Unbuilt() and uses none of its arguments; the
 * operations with a result then return an empty or zero value.
 */
#include "game/online/config/xml_value_file.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void XmlValueFile::Set(const std::string&, const std::string&) {
  Unbuilt();
}

bool XmlValueFile::Remove(const std::string&) {
  Unbuilt();
  return {};
}

std::optional<std::string> XmlValueFile::TryGetValue(const std::string&) const {
  Unbuilt();
  return {};
}

void XmlValueFile::Clear() {
  Unbuilt();
}

int XmlValueFile::get_Count() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
