#include "game/online/config/config_section.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ConfigSection::Load(const JsonObject&) {
  Unbuilt();
}

std::optional<int> ConfigSection::GetInt(const std::string&, const std::string&) const {
  Unbuilt();
  return {};
}

std::optional<double> ConfigSection::GetDouble(const std::string&, const std::string&) const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
