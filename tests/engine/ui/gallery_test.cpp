// Pictures of the theme and of every sprite, for people to look at.
#include <gtest/gtest.h>

#include "engine/base/text.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// Runs half a second of frames first, so that whatever the caller has just changed is carried out
// before the picture is taken.
void Shoot(std::string_view name) {
  FrameLoop::StepFor(0.5f);
  Display::SaveScreenshot(TestFolders::Screenshot(name));
}

// Cards that each show a cube, to see models scroll under the clip.
void AddModelCards(const Ref<Transform>& grid) {
  for (int i = 0; i < 8; ++i) {
    const Ref<GameObject> card = Instantiate(Resources::Load<GameObject>("ui/theme/card"), grid);
    // The whole card takes the grid's layer, whatever layer the prefab came with.
    card->SetLayerRecursively(grid->gameObject()->layer());
    const Ref<GameObject> cube = GameObject::Create("Cube", card->transform()->Find("Picture"));
    cube->transform()->set_localScale(Vector3::one * 90);
    cube->transform()->set_localEulerAngles({-25, 30.0f + i * 10, 0});
    const Ref<Material> paint = Create<Material>(shaders::kLit);
    // The hue goes up by an eighth for each card, from 0 to 0.875, so no two cubes share a colour;
    // a hue of 1 would be red again.
    paint->color = Color::HSVToRGB(i / 8.0f, 0.7f, 1);
    MeshRenderer::AddTo(cube, Mesh::Cube(), paint);
  }
}

TEST(Gallery, FitsEveryShapeOfScreen) {
  SceneManager::LoadScene("Gallery");
  FrameLoop::Step();
  const Ref<UIRoot> root = FindObjectOfType<UIRoot>();
  const std::tuple<const char*, int, int> shapes[] = {{"4x3", 1024, 768}, {"21x9", 1680, 720}, {"16x9", 1920, 1080}};
  for (const auto& [name, width, height] : shapes) {
    Display::Resize(width, height);
    Shoot(fmt::format("gallery_{}", name));
    // The rectangle is centred on the root's origin: a view of 1280 by 720 would reach from -640
    // to 640 and from -360 to 360. It is worked out anew for each shape, after the resized display
    // has run its frames.
    const Rect screen(root->viewSize() / -2, root->viewSize());
    for (const Ref<UILabel>& label : root->GetComponentsInChildren<UILabel>()) {
      // Only a label's centre has to be on the screen, so a label may overhang the edge. Hidden
      // labels are passed over.
      if (label->isVisible()) EXPECT_TRUE(screen.Contains(label->RectIn(root->transform()).center())) << label->Path();
    }
    EXPECT_LT(Display::statistics().drawCalls, 20);
  }
  Display::Resize(1280, 720);
  // The click is sent straight to the tab's object, so it does not depend on where the tab lies.
  root->transform()->FindDescendant("RowsTab")->gameObject()->Notify(&ScriptBehaviour::OnClick);
  Shoot("gallery_rows");
  AddModelCards(root->transform()->FindDescendant("Models/View/Grid"));
  root->transform()->FindDescendant("ModelsTab")->gameObject()->Notify(&ScriptBehaviour::OnClick);
  Shoot("gallery_models");
  root->transform()->Find("Popup")->gameObject()->SetActive(true);
  Shoot("gallery_popup");
}

void AddSample(const Ref<Transform>& page, const std::string& name, Vector3 position, float cell) {
  const Ref<UISprite> sprite = GameObject::Create(name, page)->AddComponent<UISprite>();
  sprite->set_spriteName(name);
  sprite->transform()->set_localPosition(position);
  const Vector2 natural = sprite->localSize();
  // A sprite with a border is stretched to 0.9 by 0.6 of the cell. Any other keeps its
  // proportions, and its longer side becomes 0.7 of the cell: in a cell of 100, a sprite of 200 by
  // 50 is asked to be 70 by 17.5.
  const Vector2 size = SpriteLibrary::Find(name)->hasBorder()
                           ? Vector2(cell * 0.9f, cell * 0.6f)
                           : natural * (cell * 0.7f / std::max(natural.x, natural.y));
  sprite->SetDimensions(size.x, size.y);

  const Ref<UILabel> caption = GameObject::Create("Caption", sprite->transform())->AddComponent<UILabel>();
  caption->transform()->set_localPosition({0, cell * -0.43f, 0});
  caption->set_text(name);
  caption->set_fontSize(14);
  caption->SetDimensions(cell - 4, 16);
}

// Writes "sprites_FILE.png" for each file of sprites in the content folder.
TEST(Gallery, ShowsEverySprite) {
  constexpr Vector2 kView{1365, 768};
  Display::Resize(1600, 900);
  const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
  Instantiate(Resources::Load<GameObject>("ui/theme/backdrop"), screen);
  for (const std::string& file : Resources::Names("sprites")) {
    const std::vector<std::string> names = SpriteLibrary::Names(file);
    // At least ten columns, and more for a large file so that its rows fit the height: 100 names
    // give the root of 210, rounded up to 15 columns of 91 units, and 7 rows take 637 of the 768.
    const int columns = std::max(10, Mathf::CeilToInt(std::sqrt(names.size() * 2.1f)));
    const float cell = kView.x / columns;
    const Ref<GameObject> page = GameObject::Create(file, screen);
    for (int i = 0; i < std::ssize(names); ++i) {
      // The whole-number division gives the row, counted from the top. The 0.45 sets a sprite
      // slightly above the middle of its cell, which leaves room for the caption.
      const Vector3 position{(i % columns + 0.5f) * cell - kView.x / 2, kView.y / 2 - (i / columns + 0.45f) * cell, 0};
      AddSample(page->transform(), names[i], position, cell);
    }
    Shoot("sprites_" + Text::Split(file, '/').back());
    // Destroyed at once, or the next file's picture would show these sprites as well.
    DestroyImmediate(page);
  }
}

}  // namespace
}  // namespace quenzo
