#include "game/storage/secure/value_signatures.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

ValueSignatures& ValueSignatures::get_Default() {
  Unbuilt();
  static ValueSignatures instance;
  return instance;
}

void ValueSignatures::SignInt(const std::string&, int) {
  Unbuilt();
}

}  // namespace quenzo
