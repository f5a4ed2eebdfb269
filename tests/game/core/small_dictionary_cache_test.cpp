/*
 * Follows one spare dictionary through Take and Give, telling it apart from new ones by its
 * address: the spare comes back emptied for a small capacity, and requests or dictionaries that
 * are too large neither use it up nor replace it.
 */
#include "game/core/util/small_dictionary_cache.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

SmallDictionaryCache::Dictionary* Filled(std::unique_ptr<SmallDictionaryCache::Dictionary>& dictionary, int entries) {
  for (int i = 0; i < entries; ++i)
    (*dictionary)[std::to_string(i)] = "x";
  return dictionary.get();
}

TEST(SmallDictionaryCache, KeepsOneSmallSpareAndHandsItBackEmpty) {
  auto small = SmallDictionaryCache::Take(10);
  SmallDictionaryCache::Dictionary* kept = Filled(small, 10);
  SmallDictionaryCache::Give(std::move(small));
  EXPECT_NE(SmallDictionaryCache::Take(11).get(), kept) << "a large capacity always gets a new one";
  auto again = SmallDictionaryCache::Take(10);
  EXPECT_EQ(again.get(), kept);
  EXPECT_TRUE(again->empty());

  // The spare is still out in `again`, so this is a second dictionary.
  auto large = SmallDictionaryCache::Take(10);
  Filled(large, 11);
  SmallDictionaryCache::Give(std::move(again));
  SmallDictionaryCache::Give(std::move(large));  // Too big to keep: the slot keeps the small one.
  EXPECT_EQ(SmallDictionaryCache::Take(3).get(), kept);
}

}  // namespace
}  // namespace quenzo
