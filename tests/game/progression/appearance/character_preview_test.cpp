/*
 * Checks what a character figure shows when items, a skin or a painted cape are put on it. The
 * figures are copies of real menu prefabs, one for the local player and one for others, and the
 * tests look at the children and renderers that end up under their anchors. Item ids come from the
 * wear table's chains, so no test depends on a particular item's name. Only the local figure lets
 * the look stored on this device replace the item it is given.
 */
#include "game/progression/appearance/character_preview.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/shoulder_pieces.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The component is looked up on the root of the copy, so a prefab that carries it on a child would
// give null here.
Ref<CharacterPreview> Figure(const char* prefab) {
  return Instantiate(Resources::Load<GameObject>(prefab))->GetComponent<CharacterPreview>();
}

Ref<CharacterPreview> LocalFigure() {
  return Figure("menus/armoury/figure");
}

// Another player's figure, as a profile shows it.
Ref<CharacterPreview> RemoteFigure() {
  return Figure("menus/social/profile_figure");
}

// The front of a chain is its earliest item and the back its latest, which the stored look tests
// rely on. A category without a row in the table makes at() throw.
const ItemCategoryTable::Tags& FirstChain(int category) {
  return ItemCategoryTable::chainsByCategory().at(category).front();
}

// Lists every child, so an item that was not removed shows up as a second name.
std::vector<std::string> NamesUnder(const Ref<Transform>& anchor) {
  std::vector<std::string> names;
  for (const Ref<Transform>& child : anchor->children())
    names.push_back(CommonUtils::GetCleanName(child->gameObject()));
  return names;
}

TEST(CharacterPreview, EachWornSlotShowsOneItemAndAnEmptyIdClearsIt) {
  const Ref<CharacterPreview> figure = LocalFigure();
  const auto& hats = FirstChain(ItemCategory::kHat);
  ASSERT_GE(hats.size(), 2u);
  figure->SetHat(hats[0]);
  figure->SetHat(hats[1]);
  // The second hat replaces the first without a clearing call in between.
  EXPECT_EQ(NamesUnder(figure->get_HatAnchor()), std::vector<std::string>{hats[1]});
  EXPECT_EQ(figure->get_HatId(), hats[1]);

  figure->SetHat("");
  EXPECT_TRUE(NamesUnder(figure->get_HatAnchor()).empty());
  // A cleared slot reports the id that storage uses for no hat, so callers should compare with
  // that value and not with the text they passed.
  EXPECT_EQ(figure->get_HatId(), ItemStorageKeys::get_WornHatEmptyValue());

  // A missing model leaves the slot bare but keeps the id asked for.
  figure->SetHat("no_such_hat");
  EXPECT_TRUE(NamesUnder(figure->get_HatAnchor()).empty());
  EXPECT_EQ(figure->get_HatId(), "no_such_hat");
}

TEST(CharacterPreview, OnlyTheLocalPlayersFigureShowsTheLaterArmourOfItsStoredLook) {
  const auto& armour = FirstChain(ItemCategory::kArmour);
  ASSERT_GE(armour.size(), 2u);
  // Must come before SetArmour, which looks up the stored look when it picks the model.
  Storage::SetString(ItemStorageKeys::ArmourLookKey, armour.back());

  const Ref<CharacterPreview> local = LocalFigure();
  local->SetArmour(armour.front());
  EXPECT_EQ(NamesUnder(local->get_ArmourAnchor()), std::vector<std::string>{armour.back()});

  // Another player's figure shows what that player wears, not what this device stores.
  const Ref<CharacterPreview> remote = RemoteFigure();
  remote->SetArmour(armour.front());
  EXPECT_EQ(NamesUnder(remote->get_ArmourAnchor()), std::vector<std::string>{armour.front()});
}

TEST(CharacterPreview, ClearingTheArmourTakesItsShoulderPiecesWithIt) {
  const Ref<CharacterPreview> figure = RemoteFigure();
  const std::string tag = FirstChain(ItemCategory::kArmour).front();
  figure->SetArmour(tag);
  ASSERT_EQ(figure->get_ArmourAnchor()->childCount(), 1);
  const Ref<Transform> armour = figure->get_ArmourAnchor()->GetChild(0);
  // The shoulder pieces belong to the first child of the armour model. This reference is taken
  // while the armour is worn, so that the pieces can still be found after the clearing.
  const Ref<ShoulderPieces> parts = armour->GetChild(0)->GetComponent<ShoulderPieces>();
  ASSERT_TRUE(parts && parts->leftShoulderPiece && parts->rightShoulderPiece);
  EXPECT_FALSE(parts->leftShoulderPiece->IsChildOf(armour));  // On the arm while worn.

  figure->ClearArmour();
  EXPECT_EQ(figure->get_ArmourAnchor()->childCount(), 0);
  // The pieces have to return from the arms to the armour; if they did not, they would stay on the
  // figure once the armour is gone.
  EXPECT_TRUE(parts->leftShoulderPiece->IsChildOf(armour));
  EXPECT_TRUE(parts->rightShoulderPiece->IsChildOf(armour));
}

TEST(CharacterPreview, TheSkinPaintsTheBodyButNoWornItemAndANullSkinKeepsIt) {
  const Ref<CharacterPreview> figure = RemoteFigure();
  figure->SetHat(FirstChain(ItemCategory::kHat).front());
  const Ref<Texture2D> skin = Create<Texture2D>(64, 32);
  figure->ApplySkinTexture(skin);
  // The null comes second on purpose: it must neither remove the skin nor replace it.
  figure->ApplySkinTexture(nullptr);
  EXPECT_EQ(figure->get_SkinTexture(), skin);
  int painted = 0;
  // Passing true includes inactive renderers, so hidden parts are checked as well.
  for (const Ref<Renderer>& renderer : figure->GetComponentsInChildren<Renderer>(true)) {
    const bool worn = renderer->transform()->IsChildOf(figure->get_HatAnchor());
    if (worn) EXPECT_NE(renderer->material()->mainTexture, skin);
    if (!worn && renderer->material()->mainTexture == skin) ++painted;
  }
  // Without this count the test would pass on a figure that was never painted at all.
  EXPECT_GT(painted, 0);
}

TEST(CharacterPreview, APaintedCapeWearsItsPaintingOnEveryPart) {
  const Ref<CharacterPreview> figure = RemoteFigure();
  const Ref<Texture2D> painting = Create<Texture2D>(12, 16);
  figure->SetCape(FirstChain(ItemCategory::kCape).front(), painting);
  const std::vector<Ref<Renderer>> parts = figure->GetComponentsInChildren<Renderer>(true);
  int capeParts = 0;
  for (const Ref<Renderer>& renderer : parts) {
    // Relies on the cape's holder being the first of the worn slot holders; a new order there has
    // to be followed here.
    if (!renderer->transform()->IsChildOf(figure->get_WornSlotHolders().front())) continue;
    ++capeParts;
    EXPECT_EQ(renderer->material()->mainTexture, painting);
  }
  // Guards against a cape that failed to load, for which the loop would check nothing.
  EXPECT_GT(capeParts, 0);
}

}  // namespace
}  // namespace quenzo
