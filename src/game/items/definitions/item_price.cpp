/*
 * Calls Unbuilt first; the value after it is 0.
 */
#include "game/items/definitions/item_price.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int ItemPrice::get_Amount() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
