#include "game/storage/records/two_list_store.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

OrderedMap<std::string, OrderedMap<int, int>>& TwoListStore::get_FirstList() {
  Unbuilt();
  static std::remove_cvref_t<OrderedMap<std::string, OrderedMap<int, int>>&> nothing;
  return nothing;
}

OrderedMap<std::string, OrderedMap<int, int>>& TwoListStore::get_SecondList() {
  Unbuilt();
  static std::remove_cvref_t<OrderedMap<std::string, OrderedMap<int, int>>&> nothing;
  return nothing;
}

void TwoListStore::Save() {
  Unbuilt();
}

}  // namespace quenzo
