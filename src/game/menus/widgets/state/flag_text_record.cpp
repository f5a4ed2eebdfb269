/*
 * Writes a record as one line; a value held while the switch is off is left out.
 */
#include "game/menus/widgets/state/flag_text_record.h"

#include <fmt/format.h>

namespace quenzo {

std::string FlagTextRecord::ToString() const {
  if (!on) return fmt::format("{}: off", name);
  return HasValue() ? fmt::format("{}: on ({})", name, value) : fmt::format("{}: on", name);
}

}  // namespace quenzo
