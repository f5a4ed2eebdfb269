/*
 * Checks the holder that puts a character's look on show: how it decodes a skin sent as text, and
 * which hat it displays. The hat depends on the look stored on this device, but only when the
 * holder is marked as the local player's.
 */
#include "game/progression/appearance/character_preview_holder.h"

#include <gtest/gtest.h>

#include "engine/base/bytes.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/progression/appearance/character_preview.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The flag is set before any hat is given, because SetHat chooses the hat by it.
Ref<CharacterPreviewHolder> Holder(bool local) {
  const Ref<CharacterPreviewHolder> holder = GameObject::Create("Holder")->AddComponent<CharacterPreviewHolder>();
  holder->showsLocalPlayer = local;
  return holder;
}

// Two hats under the anchor give an empty text just as none does, so a hat left behind fails the
// comparison.
std::string ShownHat(const Ref<CharacterPreviewHolder>& holder) {
  const Ref<Transform> anchor = holder->get_HatAnchor();
  return anchor->childCount() == 1 ? CommonUtils::GetCleanName(anchor->GetChild(0)->gameObject()) : "";
}

TEST(CharacterPreviewHolder, ASkinComesFromBase64PngAndAnEmptyTextIsNone) {
  EXPECT_FALSE(CharacterPreviewHolder::DecodeSkinTexture(""));
  const Ref<Texture2D> painted = Create<Texture2D>(64, 32);
  const Ref<Texture2D> decoded = CharacterPreviewHolder::DecodeSkinTexture(Base64::Encode(painted->EncodeToPNG()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 64);
  EXPECT_EQ(decoded->height(), 32);
  // Point filtering keeps the few, large pixels of a skin sharp instead of blurring them into each
  // other.
  EXPECT_EQ(decoded->filterMode, FilterMode::Point);
}

TEST(CharacterPreviewHolder, OnlyTheLocalPlayersHolderShowsTheLaterHatOfItsStoredLook) {
  const auto& hats = ItemCategoryTable::chainsByCategory().at(ItemCategory::kHat).front();
  ASSERT_GE(hats.size(), 2u);
  // The stored look is the last hat of the same chain whose first hat is put on, so the local
  // holder has a later one to prefer.
  Storage::SetString(ItemStorageKeys::HatLookKey, hats.back());
  const Ref<CharacterPreviewHolder> local = Holder(true);
  local->SetHat(hats.front());
  EXPECT_EQ(ShownHat(local), hats.back());
  const Ref<CharacterPreviewHolder> remote = Holder(false);
  remote->SetHat(hats.front());
  EXPECT_EQ(ShownHat(remote), hats.front());
}

}  // namespace
}  // namespace quenzo
