#include <gtest/gtest.h>

#include <random>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/drawing/ui_widget_mesh.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/sprites/sprite_painter.h"
#include "engine/ui/text/typeface.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {
namespace {

constexpr Color32 kRed{255, 0, 0};
constexpr Color32 kGreen{0, 255, 0};
constexpr Color32 kBlue{0, 0, 255};
constexpr Color32 kBlack{0, 0, 0};

// Counts the times that one woke: a part that is not the interface's own.
class Waker : public ScriptBehaviour {
 public:
  static void Describe(Schema<Waker>&) {}
  static inline int woken = 0;

 private:
  void Awake() override { ++woken; }
};

// A black screen of 1024 by 768 pixels, on which a pixel is a unit.
class Widgets : public testing::Test {
 protected:
  void SetUp() override {
    Waker::woken = 0;
    Display::Resize(1024, 768);
    // The sheet lasts as long as the process: what a test counts as painted is painted for that test.
    UISheet& sheet = UISheet::Shared();
    sheet.ForgetPaintedAhead();
    sheet.DropKept();
    sheet.StartAfresh();
    screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"));
    Add("{UISprite: {sprite: white, color: black, anchor: fill}}");
  }

  Ref<GameObject> Add(std::string_view yaml) {
    const Ref<GameObject> holder = GameObject::CreateDormant("Holder");
    const Ref<GameObject> object = Instantiate(BuildChild(holder, ContentNode::Parse(yaml)), screen->transform());
    DestroyImmediate(holder);
    FrameLoop::Step();
    return object;
  }

  Rect PlaceOf(const Ref<GameObject>& object) { return object->GetComponent<UIRect>()->RectIn(screen->transform()); }

  // From the middle of the screen.
  static Color32 PixelAt(int x, int y) {
    FrameLoop::Step();
    const Image picture = Display::Capture();
    const Color32 texel = picture.At(picture.width / 2 + x, picture.height / 2 + y);
    return {texel.r, texel.g, texel.b};
  }

  Ref<GameObject> screen;
};

TEST_F(Widgets, AnchorsPinAndStretch) {
  const std::pair<const char*, Rect> cases[] = {
      {"top-left 20 10", {-492, 334, 100, 40}}, {"bottom 20", {-50, -364, 100, 40}},
      {"right 12 30", {400, 10, 100, 40}},      {"fill 12 24 112 4", {-500, -380, 900, 740}},
      {"top-fill 12", {-500, 332, 1000, 40}},   {"{left: [0.25, 6], y: [1, -20]}", {-250, 344, 100, 40}}};
  for (const auto& [anchor, place] : cases) {
    const auto yaml = fmt::format("{{UIWidget: {{size: [100, 40], pivot: TopRight, anchor: {}}}}}", anchor);
    EXPECT_EQ(PlaceOf(Add(yaml)), place) << anchor;
  }
  EXPECT_THROW(Add("{UIWidget: {anchor: top-middle}}"), ContentError);
}

TEST_F(Widgets, AnchorsFollowTheWindowButLetCodeMoveTheObject) {
  const Ref<GameObject> corner = Add("{UIWidget: {size: 100, anchor: top-right}}");
  corner->transform()->set_localPosition({});
  FrameLoop::Step();
  EXPECT_EQ(PlaceOf(corner).center(), Vector2());

  Display::Resize(1000, 500);
  FrameLoop::Step();
  EXPECT_NEAR(PlaceOf(corner).xMax(), 768, 0.01f);
}

// Anchors are applied again only when what they are made from has changed: after any run of changes, the places are
// those that applying every anchor afresh gives. Targets and their parents are moved and scaled, sizes and anchors
// changed, an anchor pointed elsewhere and the window resized.
TEST_F(Widgets, AnchorsKeptBetweenChangesAreThoseAppliedAfresh) {
  const Ref<GameObject> group = Add(R"(children:
    - {name: Frame, UIWidget: {size: 200, anchor: top-left 20 10}, children: [
        {name: Inner, UIWidget: {anchor: fill 10}, children: [{name: Dot, UISprite: {sprite: white, size: 30,
                                                                                     anchor: bottom-right 4}}]}]}
    - {name: Carrier, position: [100, -50], children: [{name: Target, UIWidget: {size: 50}}]}
    - {name: Follower, UIWidget: {size: 40}, children: [{name: Tail, UIWidget: {size: 10, anchor: left 2}}]})");
  const auto find = [&group](std::string_view path) { return group->transform()->FindDescendant(path); };
  const Ref<UIRect> follower = find("Follower")->GetComponent<UIRect>();
  follower->SetAnchor(find("Target")->gameObject(), -5, -5, 5, 5);
  std::vector<Ref<UIRect>> rects;
  for (const char* name : {"Frame", "Inner", "Dot", "Target", "Follower", "Tail"})
    rects.push_back(find(name)->GetComponent<UIRect>());
  const auto places = [&rects, this] {
    std::vector<Rect> all;
    for (const Ref<UIRect>& rect : rects)
      all.push_back(rect->RectIn(screen->transform()));
    return all;
  };

  std::mt19937 random(11);
  const auto any = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  for (int round = 0; round < 400; ++round) {
    std::string done;
    for (int change = 0; change < 1 + static_cast<int>(random() % 2); ++change) {
      switch (random() % 8) {
        case 0:
          find("Carrier")->set_localPosition({any(-200, 200), any(-200, 200), 0});
          done += "carrier moved; ";
          break;
        case 1:
          find("Carrier")->set_localScale(Vector3(1, 1, 1) * any(0.5f, 2));
          done += "carrier scaled; ";
          break;
        case 2:
          group->transform()->set_localPosition({any(-50, 50), any(-50, 50), 0});
          done += "group moved; ";
          break;
        case 3:
          find("Target")->GetComponent<UIWidget>()->set_width(20 + static_cast<int>(random() % 80));
          done += "target resized; ";
          break;
        case 4:
          find("Dot")->GetComponent<UIWidget>()->set_height(10 + static_cast<int>(random() % 40));
          done += "dot resized; ";
          break;
        case 5:
          rects[0]->anchors.left.absolute = any(0, 60);
          done += "frame's anchor changed; ";
          break;
        case 6:
          follower->anchorTo = find(random() % 2 ? "Target" : "Frame");
          done += "follower pointed elsewhere; ";
          break;
        case 7:
          Display::Resize(800 + static_cast<int>(random() % 400), 600 + static_cast<int>(random() % 200));
          done += "window resized; ";
          break;
      }
    }
    FrameLoop::Step();
    const std::vector<Rect> kept = places();
    for (const Ref<UIRect>& rect : rects) {
      if (rect->isAnchored()) rect->UpdateAnchors();
    }
    ASSERT_EQ(kept, places()) << "round " << round << ": " << done;
  }
}

TEST_F(Widgets, ADisabledWidgetStillHoldsItsChildren) {
  const Ref<GameObject> box = Add("{UIWidget: {size: 100, enabled: false}, children: [{UIWidget: {anchor: fill 10}}]}");
  EXPECT_EQ(PlaceOf(box->transform()->GetChild(0)->gameObject()), Rect(-40, -40, 80, 80));
}

TEST_F(Widgets, ChangingThePivotLeavesTheWidgetInPlace) {
  const Ref<GameObject> object = Add("{position: [10, 20], UIWidget: {size: [100, 40]}}");
  const Rect before = PlaceOf(object);
  object->GetComponent<UIWidget>()->set_pivot(UIPivot::BottomLeft);
  EXPECT_EQ(PlaceOf(object), before);
  EXPECT_EQ(object->transform()->localPosition(), Vector3(-40, 0, 0));
}

TEST_F(Widgets, BoundsSkipHiddenWidgetsAndStopAtAClip) {
  const Ref<GameObject> group = Add(R"(children:
    - {position: [100, 0], UIWidget: {size: 20}}
    - {position: [900, 0], active: false, UIWidget: {size: 20}}
    - {UIPanel: {size: 60}, children: [{UIWidget: {size: 500}}]})");
  const Bounds bounds = UIMath::CalculateRelativeWidgetBounds(group->transform());
  EXPECT_EQ(bounds.min(), Vector3(-30, -30, 0));
  EXPECT_EQ(bounds.max(), Vector3(110, 30, 0));
}

TEST_F(Widgets, HierarchyThenDepthThenPanelDecideWhatIsOnTop) {
  const Ref<GameObject> red = Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  const Ref<GameObject> green =
      Add("{UIPanel: {}, children: [{UISprite: {sprite: white, size: 50, color: '#00ff00'}}]}");
  EXPECT_EQ(PixelAt(0, 0), kGreen);
  red->transform()->SetAsLastSibling();
  EXPECT_EQ(PixelAt(0, 0), kRed);
  green->GetComponentInChildren<UIWidget>()->set_depth(1);
  EXPECT_EQ(PixelAt(0, 0), kGreen);
  red->GetComponent<UIWidget>()->set_depth(100);
  EXPECT_EQ(PixelAt(0, 0), kRed);
  green->GetComponent<UIPanel>()->set_depth(1);
  EXPECT_EQ(PixelAt(0, 0), kGreen);
  green->GetComponent<UIPanel>()->set_alpha(0);
  EXPECT_EQ(PixelAt(0, 0), kRed);
  red->SetActive(false);
  EXPECT_EQ(PixelAt(0, 0), kBlack);
}

// The world changes in nearly every frame of a match; the screen's own changes must still show in the same frame.
TEST_F(Widgets, TheScreensChangesShowWhileTheWorldChangesToo) {
  const Ref<GameObject> red = Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  Add("{UIPanel: {}, children: [{UISprite: {sprite: white, size: 50, color: '#00ff00'}}]}");
  const Ref<GameObject> crate = GameObject::Create("Crate");
  const Ref<GameObject> lid = GameObject::Create("Lid");
  lid->transform()->SetParent(crate->transform());
  EXPECT_EQ(PixelAt(0, 0), kGreen);

  lid->SetActive(false);
  EXPECT_EQ(PixelAt(0, 0), kGreen);
  red->transform()->SetAsLastSibling();
  lid->SetActive(true);
  EXPECT_EQ(PixelAt(0, 0), kRed);
  // Taken off the screen into the world, it leaves the screen.
  red->transform()->SetParent(lid->transform());
  EXPECT_EQ(PixelAt(0, 0), kGreen);
  red->transform()->SetParent(screen->transform());
  EXPECT_EQ(PixelAt(0, 0), kRed);
  red->SetActive(false);
  Destroy(crate);
  EXPECT_EQ(PixelAt(0, 0), kGreen);
}

TEST_F(Widgets, ScreensThatShareALayerAreEachDrawnOnce) {
  Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  GameObject::Create("Scene camera")->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
  screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"));
  Add("{UISprite: {sprite: white, size: 50, color: '#00ff00/0.5'}}");
  EXPECT_NEAR(PixelAt(0, 0).g, 128, 2);
  EXPECT_EQ(Display::statistics().drawCalls, 2);
}

// The widgets gathered for the first camera of a picture serve the others, but a picture drawn again in the same
// frame, as a screenshot is, shows what changed since.
TEST_F(Widgets, EveryPictureShowsTheWidgetsAsTheyAreThen) {
  const Ref<GameObject> below = Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"));
  const Ref<GameObject> above = Add("{UISprite: {sprite: white, size: 20, color: '#0000ff'}}");
  EXPECT_EQ(PixelAt(0, 0), kBlue);
  EXPECT_EQ(PixelAt(20, 0), kRed);

  below->GetComponent<UIWidget>()->set_color(Color::green);
  above->GetComponent<UIWidget>()->set_alpha(0);
  const Image picture = Display::Capture();
  for (const int x : {0, 20}) {
    const Color32 texel = picture.At(picture.width / 2 + x, picture.height / 2);
    EXPECT_EQ(Color32(texel.r, texel.g, texel.b), kGreen) << x;
  }
}

TEST_F(Widgets, PanelsClipWidgetsAndModels) {
  const Ref<GameObject> list = Add(R"(
    UIPanel: {size: [200, 100]}
    children:
      - {UISprite: {sprite: white, size: [100, 600], pivot: Right, color: '#ff0000'}}
      - {name: Model, layer: UI, position: [50, 0], scale: [80, 600, 80]})");
  const Ref<Material> blue = Create<Material>(shaders::kUnlit);
  blue->color = kBlue;
  MeshRenderer::AddTo(list->transform()->Find("Model")->gameObject(), Mesh::Cube(), blue);
  Add("{position: [50, 30], UISprite: {sprite: white, size: 10, color: '#00ff00'}}");

  EXPECT_EQ(PixelAt(-50, 45), kRed);
  EXPECT_EQ(PixelAt(50, 45), kBlue);
  EXPECT_EQ(PixelAt(50, 30), kGreen);
  EXPECT_EQ(PixelAt(-50, 55), kBlack);
  EXPECT_EQ(PixelAt(50, 55), kBlack);
  list->GetComponent<UIPanel>()->set_clipOffset({0, 20});
  EXPECT_EQ(PixelAt(50, 55), kBlue);
}

TEST_F(Widgets, FillsGrowInTheirDirection) {
  const auto sprite = Add("{UISprite: {sprite: circle, size: 200, color: '#ff0000', type: Filled, fillAmount: 0.3}}")
                          ->GetComponent<UISprite>();
  EXPECT_EQ(PixelAt(-45, 0), kRed);
  EXPECT_EQ(PixelAt(-35, 0), kBlack);
  sprite->set_fillDirection(UIFillDirection::Radial360);
  EXPECT_EQ(PixelAt(-40, 40), kRed);
  EXPECT_EQ(PixelAt(-40, -40), kBlack);
  sprite->set_invert(true);
  EXPECT_EQ(PixelAt(-40, 40), kBlack);
  EXPECT_EQ(PixelAt(40, 40), kRed);
}

TEST_F(Widgets, ATextureKeepsItsAspectAndVanishesWhenDestroyed) {
  const Ref<Texture2D> wide = Create<Texture2D>(Image::Filled(4, 2, kBlue));
  Add("{UITexture: {size: 100, fixedAspect: true}}")->GetComponent<UITexture>()->set_mainTexture(wide);
  EXPECT_EQ(PixelAt(45, 20), kBlue);
  EXPECT_EQ(PixelAt(45, 30), kBlack);
  Destroy(wide);
  EXPECT_EQ(PixelAt(0, 0), kBlack);
}

TEST_F(Widgets, TermsFollowTheLanguageUntilTextIsSet) {
  std::string language = "en";
  UILabel::SetTranslator([&](const std::string& term) { return language + ":" + term; });
  const Ref<GameObject> object = Add("{UILabel: {term: play, anchor: right}}");
  const Ref<UILabel> label = object->GetComponent<UILabel>();
  EXPECT_EQ(label->text(), "en:play");

  language = "a long language";
  UILabel::Retranslate();
  FrameLoop::Step();
  EXPECT_EQ(label->text(), "a long language:play");
  EXPECT_EQ(PlaceOf(object).xMax(), 512);

  label->set_text("5");
  UILabel::Retranslate();
  EXPECT_EQ(label->text(), "5");
}

TEST_F(Widgets, SpritesSurviveASheetThatIsEmptiedAndGrown) {
  Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  ASSERT_EQ(PixelAt(0, 0), kRed);
  UISheet& sheet = UISheet::Shared();
  const SpriteRecipe blank{.size = {1, 1}};
  for (int side = 400; sheet.generation() < 2; ++side) {
    sheet.FindSprite(blank, side);
  }
  EXPECT_EQ(PixelAt(0, 0), kRed);
}

// Each picture in the sheet stands in a margin of one texel: a sprite's repeats its edges, so that a stretched sprite
// filters to its own colour at its border, and a glyph's is blank, so that its soft edge fades out.
TEST_F(Widgets, TheSheetKeepsEachPictureInItsMargin) {
  UISheet& sheet = UISheet::Shared();
  const Image& texels = sheet.texture().As<Texture2D>()->image();
  const auto placed = [&](const Rect& uv) {
    return std::tuple(Mathf::RoundToInt(uv.x * texels.width), Mathf::RoundToInt(uv.y * texels.width),
                      Mathf::RoundToInt(uv.width * texels.width), Mathf::RoundToInt(uv.height * texels.width));
  };
  const SpriteRecipe& circle = *SpriteLibrary::Find("circle");
  const Rect uv = sheet.FindSprite(circle, 37.0f / std::max(circle.size.x, circle.size.y));
  const auto [left, bottom, width, height] = placed(uv);
  const Image painted = PaintSprite(circle, width, height);
  for (int y = -1; y <= height; ++y) {
    for (int x = -1; x <= width; ++x) {
      const Color32 expected = painted.At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
      ASSERT_EQ(texels.At(left + x, bottom + y), expected) << x << ", " << y;
    }
  }

  const Typeface::GlyphRequest request{.code = U'W', .pixelSize = 29};
  const Typeface::Glyph rendered = Typeface::Default().Render(request);
  const auto [glyphLeft, glyphBottom, glyphWidth, glyphHeight] =
      placed(sheet.FindGlyph(Typeface::Default(), request).uv);
  ASSERT_EQ(glyphWidth, rendered.image.width + 2);
  ASSERT_EQ(glyphHeight, rendered.image.height + 2);
  for (int y = 0; y < glyphHeight; ++y) {
    for (int x = 0; x < glyphWidth; ++x) {
      const bool margin = x == 0 || y == 0 || x == glyphWidth - 1 || y == glyphHeight - 1;
      const Color32 expected = margin ? Color32(255, 255, 255, 0) : rendered.image.At(x - 1, y - 1);
      ASSERT_EQ(texels.At(glyphLeft + x, glyphBottom + y), expected) << x << ", " << y;
    }
  }
}

// A screen of its own painted ahead: its hidden sprite and label are in the sheet, nothing of it woke or was drawn, and
// shown for real, it paints nothing more.
TEST_F(Widgets, AScreenPaintedAheadIsInTheSheetAndNowhereElse) {
  const Ref<GameObject> prefab = InstantiateDormant(Resources::Load<GameObject>("ui/theme/screen"));
  BuildChild(prefab, ContentNode::Parse("{name: Part, active: false, children: ["
                                        "{UISprite: {sprite: circle, size: 300, color: '#ff0000'}},"
                                        "{UILabel: {text: 'Ahead 42', fontSize: 37, anchor: top 20}}]}"));
  prefab->AddComponent<Waker>();
  ASSERT_EQ(PixelAt(0, 0), kBlack);
  const size_t roots = GameObject::Roots().size();
  UISheet& sheet = UISheet::Shared();
  const int sprites = sheet.spritesPainted();
  const int glyphs = sheet.glyphsPainted();

  const int painted = UIBatcher::Shared().PaintAhead(prefab, {});
  EXPECT_EQ(sheet.spritesPainted() - sprites, 1);
  EXPECT_GE(sheet.glyphsPainted() - glyphs, 6);
  EXPECT_EQ(painted, sheet.spritesPainted() - sprites + sheet.glyphsPainted() - glyphs);
  EXPECT_EQ(Waker::woken, 0);
  EXPECT_EQ(GameObject::Roots().size(), roots) << "the copy painted ahead was left in the scene";
  EXPECT_EQ(PixelAt(0, 0), kBlack) << "the copy painted ahead was drawn";

  const Ref<GameObject> shown = Instantiate(prefab);
  EXPECT_EQ(Waker::woken, 1);
  shown->transform()->Find("Part")->gameObject()->SetActive(true);
  const int before = sheet.spritesPainted() + sheet.glyphsPainted();
  EXPECT_EQ(PixelAt(0, 0), kRed);
  EXPECT_EQ(sheet.spritesPainted() + sheet.glyphsPainted() - before, 0);
  DestroyImmediate(prefab);
}

// A window that the game shows inside a screen is painted ahead there, at the screen's scale, as the game dresses it
// when it shows it: shown so, it paints nothing more.
TEST_F(Widgets, AWindowPaintedAheadInItsScreenIsInTheSheetAsItIsShownThere) {
  const Ref<GameObject> prefab = InstantiateDormant(Resources::Load<GameObject>("ui/theme/screen"));
  BuildChild(prefab, ContentNode::Parse("{name: Windows, UIWidget: {anchor: fill}}"));
  const Ref<GameObject> holder = GameObject::CreateDormant("Holder");
  const Ref<GameObject> window = BuildChild(
      holder, ContentNode::Parse("{UIWidget: {anchor: fill}, children: [{name: Mark, UISprite: {sprite: circle, "
                                 "size: 100, color: '#ff0000', anchor: bottom-left 10 10}}]}"));
  const auto dress = [](GameObject& copy) {
    copy.transform()->Find("Mark")->GetComponent<UISprite>()->SetDimensions(140, 140);
  };
  ASSERT_EQ(PixelAt(0, 0), kBlack);
  UISheet& sheet = UISheet::Shared();
  const int sprites = sheet.spritesPainted();
  UIBatcher::Shared().PaintAhead(prefab, {}, {}, {{"Windows", window, dress}});
  EXPECT_EQ(sheet.spritesPainted() - sprites, 1);

  const Ref<GameObject> shown = Instantiate(prefab);
  const Ref<GameObject> opened = Instantiate(window, shown->transform()->Find("Windows"));
  opened->transform()->Find("Mark")->GetComponent<UISprite>()->SetDimensions(140, 140);
  const int before = sheet.spritesPainted();
  EXPECT_EQ(PixelAt(-1024 / 2 + 80, -768 / 2 + 80), kRed);
  EXPECT_EQ(sheet.spritesPainted() - before, 0) << "the window shown in its screen painted its sprite again";
  DestroyImmediate(holder);
  DestroyImmediate(prefab);
}

// What a screen shows only now and then, kept ahead as the looks leave it, swollen and at rest: it waits outside the
// sheet until it is shown, and shown so, it is the picture kept that the sheet takes, not one painted again.
TEST_F(Widgets, PicturesKeptAheadWaitOutsideTheSheetUntilShown) {
  const Ref<GameObject> prefab = InstantiateDormant(Resources::Load<GameObject>("ui/theme/screen"));
  BuildChild(prefab, ContentNode::Parse("{name: Medal, UISprite: {sprite: white, size: 120, color: '#ff0000'}}"));
  const auto show = [](GameObject& screen, float scale) {
    const Ref<Transform> medal = screen.transform()->Find("Medal");
    medal->GetComponent<UISprite>()->set_spriteName("circle");
    medal->set_localScale({scale, scale, 1});
  };
  UISheet& sheet = UISheet::Shared();
  const size_t roots = GameObject::Roots().size();
  const int kept = UIBatcher::Shared().KeepAhead(
      prefab, {}, {}, {[&](GameObject& copy) { show(copy, 1.4f); }, [&](GameObject& copy) { show(copy, 1); }});
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(sheet.keptWaiting(), 2);
  EXPECT_EQ(GameObject::Roots().size(), roots) << "the copy laid out ahead was left in the scene";

  const Ref<GameObject> shown = Instantiate(prefab);
  show(*shown, 1.4f);
  const int painted = sheet.spritesPainted();
  EXPECT_EQ(PixelAt(0, 0), kRed);
  EXPECT_EQ(sheet.spritesPainted() - painted, 1);
  EXPECT_EQ(sheet.keptWaiting(), 1) << "the swollen medal was painted again";
  show(*shown, 1);
  EXPECT_EQ(PixelAt(0, 0), kRed);
  EXPECT_EQ(sheet.keptWaiting(), 0) << "the medal at rest was painted again";
  // Kept again, what the sheet holds already is not painted twice.
  EXPECT_EQ(UIBatcher::Shared().KeepAhead(prefab, {}, {}, {[&](GameObject& copy) { show(copy, 1); }}), 0);
  sheet.DropKept();
  DestroyImmediate(shown);
  DestroyImmediate(prefab);
}

// A widget is painted at a scale in coarse steps: a swell or a shrink names its two ends and a scale in each step
// between them that neither end stands in.
TEST(WidgetScaleSteps, AScaleInEachStepBetweenTheEnds) {
  struct Case {
    float from;
    float to;
    size_t steps;
  };
  for (const Case& each : {Case{1, 1, 1}, Case{1.4f, 1, 2}, Case{1, 1.1f, 2}, Case{0.001f, 1.7f, 4},
                           Case{1.7f, 0.001f, 4}, Case{1.6f, 2, 2}, Case{0.6f, 1.19f, 2}}) {
    const std::vector<float> steps = UIWidgetMesh::StepsBetween(each.from, each.to);
    EXPECT_EQ(steps.size(), each.steps) << each.from << " to " << each.to;
    EXPECT_EQ(steps.front(), each.from);
    for (const float step : steps) {
      EXPECT_GE(step, std::min(each.from, each.to));
      EXPECT_LE(step, std::max(each.from, each.to));
    }
  }
}

// Painting ahead leaves room in the sheet and never empties it; what did not fit is painted when it is asked for again.
TEST_F(Widgets, PaintingAheadSparesTheSheet) {
  Add("{UISprite: {sprite: white, size: 50, color: '#ff0000'}}");
  ASSERT_EQ(PixelAt(0, 0), kRed);
  UISheet& sheet = UISheet::Shared();
  const SpriteRecipe blank{.size = {1, 1}};
  const int generation = sheet.generation();
  const int painted = sheet.spritesPainted();
  // Forty squares a seventh of the sheet's side would fill it.
  const int first = sheet.texture()->width() / 7;
  const int last = first + 39;
  {
    const UISheet::Sparing sparing;
    for (int side = first; side <= last; ++side) {
      sheet.FindSprite(blank, static_cast<float>(side));
    }
  }
  EXPECT_EQ(sheet.generation(), generation);
  const int kept = sheet.spritesPainted() - painted;
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 40);
  EXPECT_EQ(PixelAt(0, 0), kRed);
  sheet.FindSprite(blank, static_cast<float>(last));
  EXPECT_EQ(sheet.spritesPainted() - painted, kept + 1) << "a sprite that did not fit was remembered";
}

// The slots of a bar: each icon has a texture of its own and stands on a frame of the sheet, with a mark over the last.
TEST_F(Widgets, FramesBetweenIconsShareACallWhereNothingBetweenCoversThem) {
  const Ref<Texture2D> icon = Create<Texture2D>(Image::Filled(2, 2, kBlue));
  Add("{position: [-200, 0], UISprite: {sprite: white, size: 60, color: '#ff0000'}}");
  const Ref<GameObject> first = Add("{position: [-200, 0], UITexture: {size: 40}}");
  first->GetComponent<UITexture>()->set_mainTexture(icon);
  Add("{position: [200, 0], UISprite: {sprite: white, size: 60, color: '#ff0000'}}");
  Add("{position: [200, 0], UITexture: {size: 40}}")->GetComponent<UITexture>()->set_mainTexture(icon);
  Add("{position: [200, 0], UISprite: {sprite: white, size: 10, color: '#00ff00'}}");

  // The background and both frames, the two icons, then the mark: drawn in order, it took five calls.
  EXPECT_EQ(PixelAt(-200, 0), kBlue);
  EXPECT_EQ(Display::statistics().drawCalls, 3);
  EXPECT_EQ(PixelAt(-225, 0), kRed);
  EXPECT_EQ(PixelAt(200, 0), kGreen);
  EXPECT_EQ(PixelAt(215, 0), kBlue);
  EXPECT_EQ(PixelAt(225, 0), kRed);

  // Moved over the second frame, the first icon is drawn under it, as the order of the widgets says.
  first->transform()->set_localPosition({160, 0, 0});
  EXPECT_EQ(PixelAt(175, 0), kRed);
  EXPECT_EQ(PixelAt(150, 0), kBlue);
  EXPECT_EQ(PixelAt(200, 0), kGreen);
  EXPECT_EQ(Display::statistics().drawCalls, 5);
}

TEST_F(Widgets, TheInterfaceCountsThePixelsItsQuadsCoverWithinTheScreenAndTheirClips) {
  UIBatcher::countPixels = true;
  const auto covered = [] {
    FrameLoop::Step();
    Display::Capture();
    return UIBatcher::Shared().pixelsCovered();
  };
  // The background fills the screen.
  const double screen = 1024.0 * 768;
  EXPECT_NEAR(covered(), screen, 1);
  const Ref<GameObject> sprite = Add("{UISprite: {sprite: white, size: [100, 50]}}");
  EXPECT_NEAR(covered(), screen + 5000, 1);
  // Half of it beyond the screen's edge, and a tall one that a panel cuts to its height.
  sprite->transform()->set_localPosition({512, 0, 0});
  Add("{UIPanel: {size: [200, 100]}, children: [{UISprite: {sprite: white, size: [20, 600]}}]}");
  EXPECT_NEAR(covered(), screen + 2500 + 2000, 1);
  // Faded out, it covers nothing.
  sprite->GetComponent<UIWidget>()->set_alpha(0);
  EXPECT_NEAR(covered(), screen + 2000, 1);
  UIBatcher::countPixels = false;
}

TEST_F(Widgets, FiveHundredWidgetsTakeAFewCalls) {
  Instantiate(Resources::Load<GameObject>("tests/ui/crowded_screen"));
  FrameLoop::Step();
  Display::Capture();
  EXPECT_GE(UIWidget::InDrawOrder().size(), 500u);
  EXPECT_LT(Display::statistics().drawCalls, 20);
}

TEST(SpriteLayer, FaultyLinesAreRefused) {
  for (const char* line : {"", "blob 1 2", "circle 1 2", "circle 1 2 x", "circle 1 2 3 -", "circle 1 2 3 fill=nocolour",
                           "circle 1 2 3 shiny=1", "poly 0 0 1 1 2 2 3", "path 0 0 Q 1 1"}) {
    EXPECT_THROW(SpriteLayer::Parse(line, {8, 8}), FormatError) << line;
  }
}

TEST(UIAtlas, PlacesSpritesFromTheTopLeft) {
  const Ref<UIAtlas> atlas = Create<UIAtlas>(std::vector<std::string>{"ring", "ring_thin", "circle"}, 32);
  const UISpriteData circle = atlas->GetSprite("circle").value();
  EXPECT_FALSE(atlas->painted()) << "the atlas was painted before anything asked for its texture";
  const Ref<Texture2D> texture = atlas->texture();
  EXPECT_EQ(texture->GetPixel(circle.x + 16, texture->height() - circle.y - 16), Color::white);
  EXPECT_EQ(texture->GetPixel(16, texture->height() - 16).a, 0);
  EXPECT_FALSE(atlas->GetSprite("coin"));
  EXPECT_EQ(atlas->texture(), texture);
  EXPECT_THROW(Create<UIAtlas>(std::vector<std::string>{"ring", "no_such_sprite"}, 32), KeyNotFound);
}

}  // namespace
}  // namespace quenzo
