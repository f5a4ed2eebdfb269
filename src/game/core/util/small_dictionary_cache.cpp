/*
 * Lends out one spare dictionary per thread: Take empties the slot, so a second Take before a Give
 * makes a new one.
 */
#include "game/core/util/small_dictionary_cache.h"

namespace quenzo {

std::unique_ptr<SmallDictionaryCache::Dictionary> SmallDictionaryCache::Take(size_t capacity) {
  if (capacity <= kMostEntries && slot) {
    std::unique_ptr<Dictionary> spare = std::move(slot);
    spare->clear();
    return spare;
  }
  return std::make_unique<Dictionary>();
}

void SmallDictionaryCache::Give(std::unique_ptr<Dictionary> dictionary) {
  if (!dictionary) return;
  // Read before the clear, which would make every dictionary count as small.
  const size_t count = dictionary->size();
  dictionary->clear();
  if (count <= kMostEntries) slot = std::move(dictionary);
}

}  // namespace quenzo
