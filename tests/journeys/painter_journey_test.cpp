#include "engine/base/bytes.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_store.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class PainterJourney : public Journey {
 protected:
  TestProfile profile = TrainedProfile().WithCoins(5000).StartingIn("Blank");
};

void OpenSkins(Game& game) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  // As the menu's armoury button opens it.
  LobbyHub::Instance->applyToPlayer = false;
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  game.Tap("Gear");  // Characters' skins are worn, beside the hats and capes.
  game.Tap("Skin");
  game.Wait(0.3f);
}

// Where a body part of the editor's figure shows on the screen.
Vector2 ScreenPointOfPart(Game& game, const std::string& part) {
  const Ref<GameObject> object = SkinEditor::EditorRoot->transform()->FindDescendant(part)->gameObject();
  const Ref<Camera> camera = game.Find("Screen/Camera")->GetComponent<Camera>();
  const Vector3 point = camera->WorldToScreenPoint(object->GetComponent<Renderer>()->bounds().center);
  return {point.x, point.y};
}

// The screen point of a texel's middle on the painter's canvas, which is centred on the screen.
Vector2 ScreenPointOfTexel(int x, int y) {
  const Ref<SkinPainter> painter = SkinEditor::EditorRoot->get_Painter();
  const Ref<Texture2D> texture = painter->get_CanvasTexture();
  const Ref<UITexture> canvas = painter->gameObject()->GetComponent<UITexture>();
  const float scale = static_cast<float>(Screen::height()) / 768;
  const float width = scale * static_cast<float>(canvas->width());
  const float height = scale * static_cast<float>(canvas->height());
  const float left = (static_cast<float>(Screen::width()) - width) / 2;
  const float bottom = (static_cast<float>(Screen::height()) - height) / 2;
  return {left + (static_cast<float>(x) + 0.5f) * width / static_cast<float>(texture->width()),
          bottom + (static_cast<float>(y) + 0.5f) * height / static_cast<float>(texture->height())};
}

// As a texel keeps it: 8 bits a channel.
Color32 Stored(Color colour) {
  return Color32(colour);
}

Color32 TexelOnCanvas(int x, int y) {
  return Stored(SkinEditor::EditorRoot->get_Painter()->get_CanvasTexture()->GetPixel(x, y));
}

// The shape a colour shows around a point of the screen: the pixels of about that colour that join the point,
// through others of it, and the box they fill.
struct ShapeOnScreen {
  Rect box;
  // The share of the box that the shape covers.
  float filled = 0;
};

std::string Described(const Rect& box) {
  return fmt::format("{}..{} x {}..{}", box.xMin(), box.xMax(), box.yMin(), box.yMax());
}

ShapeOnScreen ShapeOfColourAt(Vector2 point, Color colour) {
  const Image screen = Display::Capture();
  const Color32 wanted = colour;
  const auto near = [&](int x, int y) {
    if (!screen.Contains(x, y)) return false;
    const Color32 texel = screen.At(x, y);
    return std::abs(texel.r - wanted.r) + std::abs(texel.g - wanted.g) + std::abs(texel.b - wanted.b) < 60;
  };
  std::vector<bool> seen(static_cast<size_t>(screen.width * screen.height));
  std::vector<std::pair<int, int>> open{{static_cast<int>(point.x), static_cast<int>(point.y)}};
  int xMin = screen.width, yMin = screen.height, xMax = -1, yMax = -1, count = 0;
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    if (!near(x, y) || seen[static_cast<size_t>(y * screen.width + x)]) continue;
    seen[static_cast<size_t>(y * screen.width + x)] = true;
    ++count;
    xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x), yMax = std::max(yMax, y);
    open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  if (count == 0) return {};
  const Rect box = Rect::MinMaxRect(static_cast<float>(xMin), static_cast<float>(yMin), static_cast<float>(xMax + 1),
                                    static_cast<float>(yMax + 1));
  return {box, static_cast<float>(count) / (box.width * box.height)};
}

// A painted right arm's front, as the figure's right arm and left arm both show it: the texel at (x, y) of the face,
// in the skin.
Color32 ArmFrontTexel(const Ref<Texture2D>& skin, int x, int y) {
  return Stored(skin->GetPixel(44 + x, y));
}

TEST_F(PainterJourney, PaintAnArmUndoFillAndSave) {
  Play(profile, [](Game& game) {
    OpenSkins(game);
    game.Tap("Paint");
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Wait(0.5f);
    game.Screenshot("painter/model");

    game.TapAt(ScreenPointOfPart(game, SkinEditor::kRightArm));
    game.Wait(0.3f);
    ASSERT_EQ(SkinEditor::EditorRoot->get_CurrentPart(), SkinEditor::kRightArm);
    game.Screenshot("painter/part");
    // Sides of one colour are told apart: a seam of ink stands between each side's picture and the next.
    const Rect front = PixelsOf(game, "Net/Front/Picture");
    for (const char* side : {"Net/Left/Picture", "Net/Right/Picture", "Net/Top/Picture", "Net/Bottom/Picture"}) {
      const Rect other = PixelsOf(game, side);
      const float gap = std::max({other.xMin() - front.xMax(), front.xMin() - other.xMax(), other.yMin() - front.yMax(),
                                  front.yMin() - other.yMax()});
      EXPECT_GE(gap, 2) << side << " touches the front";
    }

    game.Tap("Front");
    game.Wait(0.3f);
    const Color32 before = TexelOnCanvas(1, 6);
    // A stroke along one row, with the mouse.
    game.Drag(ScreenPointOfTexel(0, 6), ScreenPointOfTexel(3, 6), 0.3f);
    EXPECT_EQ(TexelOnCanvas(1, 6), Stored(SkinEditor::currentColour));
    game.Screenshot("painter/stroke");
    game.Tap("Undo");
    EXPECT_EQ(TexelOnCanvas(1, 6), before);

    game.Drag(ScreenPointOfTexel(0, 6), ScreenPointOfTexel(3, 6), 0.3f);
    const Color32 below = TexelOnCanvas(1, 5);

    // A red from the colour picker fills the painted row, and only it.
    game.Tap("Current");
    // The colour before this choice shows as a swatch of its own, shaped as the chooser's others are, with nothing of
    // its colour running into it.
    const Rect old = PixelsOf(game, "ColourPicker/Window/Body/Old");
    const ShapeOnScreen oldShape = ShapeOfColourAt(old.center(), SkinEditor::currentColour);
    const Rect swatch = PixelsOf(game, "Swatch3");
    const ShapeOnScreen swatchShape = ShapeOfColourAt(swatch.center(), Color::white);
    EXPECT_LE(std::max({std::abs(oldShape.box.xMin() - old.xMin()), std::abs(oldShape.box.xMax() - old.xMax()),
                        std::abs(oldShape.box.yMin() - old.yMin()), std::abs(oldShape.box.yMax() - old.yMax())}),
              2)
        << "the old colour is drawn over " << Described(oldShape.box) << ", its swatch stands at " << Described(old);
    EXPECT_NEAR(oldShape.filled, swatchShape.filled, 0.03f) << "the old colour's swatch is no swatch's shape";
    game.Tap("Swatch5");
    game.Screenshot("painter/colours");
    game.Tap("Take it");
    const Color32 painted = Stored(SkinEditor::currentColour);
    EXPECT_EQ(painted, Color32(0xe2, 0x3b, 0x3b, 0xff));
    game.Tap("Fill");
    game.TapAt(ScreenPointOfTexel(2, 6));
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(TexelOnCanvas(x, 6), painted) << x;
    }
    EXPECT_EQ(TexelOnCanvas(1, 5), below);
    game.Screenshot("painter/fill");
    // Opening the colours from the picker goes back to the fill, and its button shows it.
    game.Tap("Picker");
    game.Tap("Current");
    game.Tap("Take it");
    EXPECT_EQ(SkinEditor::currentTool, PaintTool::Fill);
    EXPECT_TRUE(SkinEditor::EditorRoot->transform()->FindDescendant("Fill")->GetComponent<UIToggle>()->value());
    // A tap on the colour before the choice takes it back in place of a swatch tapped.
    game.Tap("Current");
    game.Tap("Swatch15");
    game.Tap("Current");
    EXPECT_EQ(Stored(game.Find("ColourPicker/Window/Body/New")->GetComponent<UIWidget>()->color()), painted);
    game.Tap("Take it");
    EXPECT_EQ(Stored(SkinEditor::currentColour), painted);

    game.Back();
    game.Wait(0.2f);
    game.Screenshot("painter/part_painted");
    game.Back();
    game.Tap("Apply");
    game.Wait(0.2f);
    EXPECT_EQ(ArmFrontTexel(SkinEditor::BaseTexture, 2, 6), painted);
    game.Tap("Save");
    // A skin is not saved without a name: the dialog's button stays grey while the name is blank.
    const auto saveLit = [&] { return game.Find("SaveDialog/Window/Body/Yes")->GetComponent<UIButton>()->isEnabled(); };
    EXPECT_FALSE(saveLit()) << "a skin with no name can be saved";
    game.Tap("Name of the skin");
    game.Type("  ");
    EXPECT_FALSE(saveLit()) << "a name of spaces is no name";
    game.Press(KeyCode::Backspace);
    game.Press(KeyCode::Backspace);
    game.Type("Green sleeves");
    EXPECT_TRUE(saveLit());
    game.Screenshot("painter/save");
    game.Tap("Yes");
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
    ASSERT_EQ(SkinsStore::customSkinIds.size(), 1u);
    const std::string id = SkinsStore::customSkinIds.front();
    EXPECT_EQ(SkinsStore::selectedSkinId, id);
    EXPECT_EQ(SkinsStore::skinNames[id], "Green sleeves");
    EXPECT_EQ(ArmFrontTexel(SkinsStore::selectedSkinTexture, 2, 6), painted);
    game.Wait(0.3f);
    game.Screenshot("painter/worn");
  });
  Play(profile, [](Game& game) {
    game.WaitUntil("the skins", [] { return !SkinsStore::customSkinIds.empty(); });
    const std::string id = SkinsStore::customSkinIds.front();
    EXPECT_EQ(SkinsStore::selectedSkinId, id);
    EXPECT_EQ(SkinsStore::skinNames[id], "Green sleeves");
    EXPECT_EQ(ArmFrontTexel(SkinsStore::selectedSkinTexture, 2, 6), Color32(0xe2, 0x3b, 0x3b, 0xff));
  });
}

// Paints the chest red on a new skin and saves it under the name.
void PaintAndSave(Game& game, const std::string& name) {
  OpenSkins(game);
  game.Tap("Paint");
  game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
  game.TapAt(ScreenPointOfPart(game, SkinEditor::kBody));
  game.Tap("Front");
  game.Tap("Current");
  game.Tap("Swatch5");
  game.Tap("Take it");
  game.Tap("Fill");
  game.TapAt(ScreenPointOfTexel(4, 6));
  game.Back();
  game.Back();
  game.Tap("Apply");
  game.Tap("Save");
  game.Tap("Name of the skin");
  game.Type(name);
  game.Tap("Yes");
  game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
}

bool HasSkinNamed(const std::string& name) {
  for (const std::string& id : SkinsStore::customSkinIds) {
    if (SkinsStore::skinNames[id] == name) return true;
  }
  return false;
}

TEST_F(PainterJourney, ASkinReachesASecondDeviceAndADeletionStaysEverywhere) {
  const TestProfile phone = profile;
  const TestProfile tablet = TrainedProfile().WithCoins(100).StartingIn("Blank").WithCloudOf(phone);
  Play(phone, [](Game& game) {
    PaintAndSave(game, "Red chest");
    EXPECT_TRUE(HasSkinNamed("Red chest"));
  });
  Play(tablet, [](Game& game) {
    game.WaitUntil("the skin from the cloud", [] { return HasSkinNamed("Red chest"); });
    OpenSkins(game);
    game.Tap("Red chest");
    game.Screenshot("painter/second_device");
    game.Tap("Paint");
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Tap("Delete");
    game.Screenshot("painter/delete");
    game.Tap("Yes");
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
    EXPECT_FALSE(HasSkinNamed("Red chest"));
  });
  Play(phone, [](Game& game) {
    game.Wait(1);
    EXPECT_FALSE(HasSkinNamed("Red chest"));
    EXPECT_EQ(SkinsStore::selectedSkinId, SkinsStore::DefaultSkinId);
  });
  Play(tablet, [](Game& game) {
    game.Wait(1);
    EXPECT_FALSE(HasSkinNamed("Red chest"));
  });
}

TEST_F(PainterJourney, ANewSkinCanStartFromAStockOne) {
  // A player with a pet: the list's figures come without it.
  const TestProfile withPet = TrainedProfile().WithCoins(5000).StartingIn("Blank").Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("puppy");
    pets->SetSelection(pets->FindPetById("puppy")->id);
  });
  Play(withPet, [](Game& game) {
    OpenSkins(game);
    game.Tap("Paint");
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Tap("Start from");
    game.Wait(0.5f);
    game.Screenshot("painter/gallery");
    for (const Ref<CharacterPreview>& figure :
         SkinEditor::EditorRoot->gameObject()->GetComponentsInChildren<CharacterPreview>(true)) {
      EXPECT_FALSE(figure->get_PetObject());
    }
    game.Drag({640, 330}, {420, 330}, 0.3f);
    game.Wait(1);
    game.Tap("Take it");
    game.Wait(0.2f);
    const std::vector<std::string>& ids = SkinEditor::EditorRoot->get_SkinIds();
    const bool fromList = std::ranges::any_of(ids, [](const std::string& id) {
      return SkinsStore::skinTextures.at(id)->GetPixels32() == SkinEditor::BaseTexture->GetPixels32();
    });
    EXPECT_TRUE(fromList);
    EXPECT_FALSE(SkinEditor::skinModified);
    // The back key leaves at once: nothing was changed.
    game.Back();
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
  });
}

// Leaving the editor without saving keeps the skin that the player had chosen in the list, worn or not.
TEST_F(PainterJourney, LeavingTheEditorUnsavedKeepsTheChosenSkin) {
  Play(profile, [](Game& game) {
    OpenSkins(game);
    game.Tap("Scout");
    game.Wait(0.2f);
    const std::string chosen = LobbyHub::Instance->get_Choice()->get_Current().tag;
    ASSERT_NE(chosen, SkinsStore::selectedSkinId) << "a skin that is not worn";
    game.Tap("Paint");
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Wait(0.3f);
    game.Back();
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current().tag, chosen);
  });
}

Ref<ItemListCell> NewSkinCard() {
  for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
    if (cell->get_ItemTag() == ItemRegistry::kDefaultSkinTag) return cell;
  }
  return {};
}

// The first card of the skins is a slot for a skin of the player's own: sold once for its price, after which it opens
// the editor on a blank figure; afterwards the card has no price and opens the editor at once. Short of coins the shop
// opens and nothing is charged.
TEST_F(PainterJourney, TheNewSkinSlotIsBoughtOnceAndOpensTheEditor) {
  // The built-in price; the server could change it.
  const int price = PriceRules::Get().skinPainterPrice;
  Play(TrainedProfile().WithCoins(price - 1).StartingIn("Blank"), [price](Game& game) {
    OpenSkins(game);
    ASSERT_EQ(
        ItemPrices::GetItemPrice(ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin, false, true, false).get_Amount(),
        price);
    game.Tap("New skin");
    game.Wait(0.3f);
    ASSERT_EQ(LobbyHub::Instance->get_Choice()->get_Current().tag, ItemRegistry::kDefaultSkinTag);
    EXPECT_FALSE(game.CanTap("Paint")) << "the slot is not bought yet";
    EXPECT_EQ(game.TextOf("Info/Price"), std::to_string(price));
    // Its card shows what it is and what it costs, and its panel says what the player buys.
    {
      const Ref<ItemListCell> card = NewSkinCard();
      ASSERT_TRUE(card);
      EXPECT_TRUE(card->transform()->Find("PaintMark")->gameObject()->activeInHierarchy()) << "no picture";
      EXPECT_TRUE(card->transform()->Find("Price")->gameObject()->activeInHierarchy()) << "no price";
      EXPECT_EQ(card->transform()->Find("Price/Label")->GetComponent<UILabel>()->text(), std::to_string(price));
      EXPECT_TRUE(game.Sees("Paint skins of your own. Buy the painter once, then paint as many skins as you like."));
      game.Screenshot("painter/new_skin_offer");
    }
    game.Tap("Buy");
    game.Wait(0.3f);
    EXPECT_TRUE(CurrencyShop::get_Instance() && CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_EQ(game.Coins(), price - 1);
    EXPECT_FALSE(ArmouryPainting::IsNewSkinSlotBought());
    game.Back();
    game.Wait(0.5f);
  });
  Play(TrainedProfile().WithCoins(price + 5).StartingIn("Blank"), [](Game& game) {
    OpenSkins(game);
    game.Tap("New skin");
    game.Wait(0.3f);
    game.Screenshot("painter/new_skin_slot");
    game.Tap("Buy");
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); }, 3);
    EXPECT_EQ(game.Coins(), 5);
    EXPECT_TRUE(ArmouryPainting::IsNewSkinSlotBought());
    EXPECT_FALSE(SkinEditor::editId) << "a new skin is painted, not an old one";
    game.Back();
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; }, 3);
    game.Wait(0.3f);
    game.Tap("New skin");
    game.Wait(0.3f);
    EXPECT_FALSE(game.CanTap("Buy")) << "the slot is sold once";
    EXPECT_FALSE(NewSkinCard()->transform()->Find("Price")->gameObject()->activeInHierarchy()) << "a price once bought";
    EXPECT_TRUE(game.Sees("Paint a new skin of your own, starting from a blank figure."));
    game.Tap("Paint");
    game.WaitUntil("the editor again", [] { return static_cast<bool>(SkinEditor::EditorRoot); }, 3);
    EXPECT_EQ(game.Coins(), 5);
  });
}

// The player's own skin carries a Delete of its own in the menu's armoury; once the player says yes it is gone, and a
// worn one leaves the figure in the default skin, which is chosen. Stock skins have no Delete.
TEST_F(PainterJourney, AnOwnSkinIsDeletedFromTheArmouryAndTheFigureGoesBackToTheDefault) {
  const TestProfile painted = TrainedProfile().StartingIn("Blank").Prepared([] {
    SkinsStore::SaveCustomSkin("Kept", Create<Texture2D>(64, 32));
    SkinsStore::SelectSkin(SkinsStore::SaveCustomSkin("Worn", Create<Texture2D>(64, 32)));
  });
  Play(painted, [](Game& game) {
    OpenSkins(game);
    const std::string worn = SkinsStore::selectedSkinId;
    ASSERT_TRUE(SkinsStore::IsCustomSkin(worn));
    const auto cellOf = [](const std::string& tag) -> Ref<ItemListCell> {
      for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
        if (cell->get_Item().tag == tag) return cell;
      }
      return nullptr;
    };
    game.Tap("List/View/Grid/" + cellOf(SkinsStore::DefaultSkinId)->gameObject()->name());
    game.Wait(0.3f);
    EXPECT_FALSE(game.CanTap("DeleteSkin")) << "a stock skin is not the player's to delete";

    game.Tap("List/View/Grid/" + cellOf(worn)->gameObject()->name());
    game.Wait(0.3f);
    ASSERT_EQ(LobbyHub::Instance->get_Choice()->get_Current().tag, worn);
    game.Screenshot("painter/own_skin_chosen");
    game.Tap("DeleteSkin");
    game.WaitToSee("Delete this skin for good?", 2);
    game.Tap("No");
    game.Wait(0.3f);
    EXPECT_TRUE(SkinsStore::IsCustomSkin(worn)) << "the player said no";

    game.Tap("DeleteSkin");
    game.WaitToSee("Delete this skin for good?", 2);
    game.Tap("Yes");
    game.Wait(0.5f);
    game.Screenshot("painter/own_skin_deleted");
    EXPECT_FALSE(SkinsStore::IsCustomSkin(worn));
    EXPECT_EQ(SkinsStore::customSkinIds.size(), 1u) << "only the chosen skin goes";
    EXPECT_EQ(SkinsStore::selectedSkinId, SkinsStore::DefaultSkinId);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current().tag, SkinsStore::DefaultSkinId);
    EXPECT_FALSE(cellOf(worn)) << "its card is still listed";
    EXPECT_FALSE(game.CanTap("DeleteSkin"));
  });
}

// As the clan screen opens it: with its logo in the store, in logo mode.
TEST_F(PainterJourney, ALogoIsPaintedWholeAndHandedBack) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return static_cast<bool>(LobbyHub::Instance); });
    std::vector<std::string> changes;
    struct Listener {
      std::vector<std::string>* seen;
      void OnChanged(std::string text) { seen->push_back(std::move(text)); }
    } listener{&changes};
    SkinEditor::Changed.Add(&listener, &Listener::OnChanged);
    SkinsStore::logoTexture = nullptr;
    SkinEditor::Mode = SkinEditorMode::Logo;
    Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Wait(0.3f);
    EXPECT_EQ(SkinEditor::EditorRoot->get_Painter()->get_CanvasTexture()->width(), 8);
    game.Tap("Brush");
    game.TapAt(ScreenPointOfTexel(4, 4));
    EXPECT_EQ(TexelOnCanvas(3, 4), Stored(SkinEditor::currentColour));
    game.Screenshot("painter/logo");
    game.Back();
    game.Tap("Yes");
    game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
    EXPECT_EQ(changes, (std::vector<std::string>{SkinEditor::kLogoSavedMarker}));
    ASSERT_TRUE(SkinsStore::logoTexture);
    EXPECT_EQ(Stored(SkinsStore::logoTexture->GetPixel(4, 5)), Stored(SkinEditor::currentColour));
    SkinEditor::Changed.RemoveAll(&listener);
  });
}

// A stroke is mirrored only while the mirror box is ticked; the box starts empty, and so does the mirroring.
TEST_F(PainterJourney, AStrokeIsMirroredOnlyWhileTheMirrorBoxIsTicked) {
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return static_cast<bool>(LobbyHub::Instance); });
    SkinsStore::logoTexture = nullptr;
    SkinEditor::Mode = SkinEditorMode::Logo;
    Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
    game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
    game.Wait(0.3f);
    const Ref<UIToggle> box = game.Find("Mirror")->GetComponent<UIToggle>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->value());
    const int last = SkinEditor::EditorRoot->get_Painter()->get_CanvasTexture()->width() - 1;
    const Color32 painted = Stored(SkinEditor::currentColour);
    game.Tap("Pencil");

    const Color32 across = TexelOnCanvas(last - 1, 2);
    ASSERT_NE(across, painted);
    game.TapAt(ScreenPointOfTexel(1, 2));
    EXPECT_EQ(TexelOnCanvas(1, 2), painted);
    EXPECT_EQ(TexelOnCanvas(last - 1, 2), across);

    game.Tap("Mirror");
    EXPECT_TRUE(box->value());
    ASSERT_NE(TexelOnCanvas(last - 1, 5), painted);
    game.TapAt(ScreenPointOfTexel(1, 5));
    EXPECT_EQ(TexelOnCanvas(1, 5), painted);
    EXPECT_EQ(TexelOnCanvas(last - 1, 5), painted);
    game.Screenshot("painter/mirrored");

    game.Tap("Mirror");
    const Color32 acrossAgain = TexelOnCanvas(last - 1, 6);
    game.TapAt(ScreenPointOfTexel(1, 6));
    EXPECT_EQ(TexelOnCanvas(last - 1, 6), acrossAgain);
  });
}

// Buys the painted cape, paints it yellow and wears it; answers its picture.
std::string PaintACape(Game& game) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  LobbyHub::Instance->applyToPlayer = false;
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  game.Tap("Gear");
  game.Tap("Capes");
  for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
    if (cell->get_Item().tag == WearTags::CustomCapeTag) game.Tap(cell->gameObject()->name());
  }
  game.Tap("Buy");
  if (game.CanTap("Equip")) game.Tap("Equip");
  game.Tap("Paint");
  game.WaitUntil("the editor", [] { return static_cast<bool>(SkinEditor::EditorRoot); });
  game.Tap("Current");
  game.Tap("Swatch9");
  game.Tap("Take it");
  game.Tap("Fill");
  game.TapAt(ScreenPointOfTexel(6, 8));
  game.Drag(ScreenPointOfTexel(1, 1), ScreenPointOfTexel(10, 14), 0.4f);
  game.Screenshot("painter/cape");
  game.Back();
  game.Tap("Yes");
  game.WaitUntil("the editor to close", [] { return !SkinEditor::EditorRoot; });
  game.Wait(0.3f);
  game.Screenshot("painter/cape_worn");
  ArmouryVisibility::SetLobbyShown(false);
  return Base64::Encode(SkinsStore::customCapeTexture->EncodeToPNG());
}

// The first spawn area of the map, which is clear of walls and faces open ground.
Ref<Transform> Clearing() {
  return GameObject::FindGameObjectsWithTag("PlayerSpawn").at(0)->transform();
}

Ref<PlayerController> OtherPlayer() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

// The painted cape's card shows the stock picture until the cape is bought, and then the player's own painting; on a
// 4:3 screen, where the armoury's panels are narrowest.
TEST_F(PainterJourney, ThePaintedCapesCardShowsThePainting) {
  Play(TrainedProfile().WithCoins(5000).StartingIn("Blank").WithScreen(1024, 768), [](Game& game) {
    const auto card = [] {
      for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
        if (cell->get_Item().tag == WearTags::CustomCapeTag) return cell;
      }
      return Ref<ItemListCell>();
    };
    const auto ownCape = [](const Ref<ItemListCell>& cell) {
      return cell->transform()->Find("OwnCape/cloth")->GetComponent<Renderer>();
    };
    const auto picture = [](const Ref<ItemListCell>& cell) { return cell->transform()->Find("Picture")->gameObject(); };
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    LobbyHub::Instance->applyToPlayer = false;
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Gear");
    game.Tap("Capes");
    game.Wait(0.3f);
    ASSERT_TRUE(card());
    EXPECT_FALSE(ownCape(card())->gameObject()->activeInHierarchy());
    EXPECT_TRUE(picture(card())->activeInHierarchy());
    ArmouryVisibility::SetLobbyShown(false);
    game.Wait(0.2f);

    PaintACape(game);
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Gear");
    game.Tap("Capes");
    game.Wait(0.3f);
    ASSERT_TRUE(card());
    const Ref<Renderer> cloth = ownCape(card());
    EXPECT_TRUE(cloth->gameObject()->activeInHierarchy());
    EXPECT_EQ(cloth->material()->mainTexture, SkinsStore::customCapeTexture);
    EXPECT_FALSE(picture(card())->activeInHierarchy());
    // The other capes keep their pictures.
    for (const Ref<ItemListCell>& cell : LobbyHub::Instance->get_CardGrid()->FilledCards()) {
      if (cell == card() || cell->get_Item().tag.empty()) continue;
      EXPECT_FALSE(ownCape(cell)->gameObject()->activeInHierarchy()) << cell->get_Item().tag;
    }
    game.LookAtScreen("the painted cape's card");
    game.Screenshot("painter/cape_card");
  });
}

// A short stand-in for a picture, small enough for the cue board.
std::string PictureKey(const Ref<Texture2D>& texture) {
  return std::to_string(std::hash<std::string>()(Base64::Encode(texture->EncodeToPNG())));
}

class CapeJourney : public PainterJourney, public testing::WithParamInterface<bool> {};

TEST_P(CapeJourney, AnotherPlayerSeesThePaintedSkinAndCape) {
  const bool local = GetParam();
  PlayTogether(
      {{profile,
        [local](Game& game) {
          PaintAndSave(game, "Red chest");
          game.Cue("skin", PictureKey(SkinsStore::selectedSkinTexture));
          game.Cue("cape", PaintACape(game));
          local ? HostLanMatch(game, GameMode::kFreeForAll) : HostOnlineMatch(game, GameMode::kFreeForAll);
          EnterPlay(game);
          // In the open, with the back to where the other will stand.
          const Ref<Transform> clearing = Clearing();
          PlayerController::Local()->myTransform->set_position(clearing->position());
          PlayerController::Local()->myTransform->set_rotation(Quaternion::LookRotation(-clearing->forward()));
          game.Wait(0.5f);
          game.Cue("standing");
          game.AwaitCue("seen");
        }},
       {TrainedProfile().StartingIn("Blank"), [local](Game& game) {
          const std::string skin = game.AwaitCue("skin");
          const std::string cape = game.AwaitCue("cape");
          local ? JoinLanMatch(game, GameMode::kFreeForAll) : JoinOnlineMatch(game, GameMode::kFreeForAll);
          EnterPlay(game);
          // A copy waits far below the map until it has been placed.
          game.WaitUntil("the other player on the map",
                         [] { return OtherPlayer() && OtherPlayer()->myTransform->position().y > -100; });
          const Ref<PlayerAppearance> figure = OtherPlayer()->appearance;
          game.WaitUntil("the painted cape",
                         [&] { return figure->capeTexture && figure->capeHolder->transform()->childCount() > 0; });
          EXPECT_EQ(figure->capeId, PlayerAppearance::kCustomCapeId);
          EXPECT_EQ(Base64::Encode(figure->capeTexture->EncodeToPNG()), cape);
          // The painted skin travels with the player too.
          game.WaitUntil("the painted skin", [&] {
            const Ref<Texture2D> worn = OtherPlayer()->skin->texture.As<Texture2D>();
            return worn && PictureKey(worn) == skin;
          });
          // From behind, a few metres off.
          game.AwaitCue("standing");
          game.WaitUntil("the other in the clearing", [] {
            return Vector3::Distance(OtherPlayer()->myTransform->position(), Clearing()->position()) < 0.5f;
          });
          const Ref<PlayerController> me = PlayerController::Local();
          const Vector3 target = OtherPlayer()->myTransform->position();
          const Vector3 place = target + Clearing()->forward() * 3.5f;
          me->myTransform->set_position(place);
          me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
          me->playerCamera->transform()->set_localRotation(Quaternion::Euler(6, 0, 0));
          game.Wait(0.5f);
          game.Screenshot(local ? "painter/cape_seen_lan" : "painter/cape_seen_online");
          game.Cue("seen");
        }}});
}

INSTANTIATE_TEST_SUITE_P(Both, CapeJourney, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Lan" : "Rooms"; });

}  // namespace
}  // namespace quenzo
