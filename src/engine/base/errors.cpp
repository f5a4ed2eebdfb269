/*
 * Builds the messages for failed lookups and throws them, which keeps the formatting out of the
 * header's At template.
 */
#include "engine/base/errors.h"

#include <fmt/format.h>

namespace quenzo {

void ThrowBadIndex(long long index, std::size_t size) {
  throw OutOfRange(fmt::format("index {} is outside a list of {}", index, size));
}

void ThrowMissingKey(std::string_view key) {
  throw KeyNotFound(fmt::format("no entry with the key '{}'", key));
}

}  // namespace quenzo
