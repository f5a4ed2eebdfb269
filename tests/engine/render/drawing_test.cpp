#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/gl/painter.h"
#include "engine/render/gl/shader_recipe.h"
#include "engine/render/gl/window.h"
#include "engine/render/graphics.h"
#include "engine/render/gui_texture.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/screen_surface.h"
#include "engine/render/pipeline/sky_dome.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/pipeline/triangle_runs.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "support/test_folders.h"
#include "support/tidy_scene.h"

namespace quenzo {
namespace {

constexpr int kSide = 64;
constexpr int kMiddle = kSide / 2;

std::function<void(DrawList&)> submitted;

void SubmitForTest(Ref<Camera> /*camera*/, DrawList& list) {
  if (submitted) submitted(list);
}

const DrawHook kHook(DrawHook::Stage::Scene, &SubmitForTest);

class Glow : public ScriptBehaviour {
  void OnRenderImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override {
    const Ref<Material> bloom = Create<Material>(shaders::kBloom);
    const Ref<RenderTexture> bright = Create<RenderTexture>(kSide / 4, kSide / 4, 0);
    bloom->SetVector(properties::kBloomParameter, {0, 0, 0.3f, 1});
    Graphics::Blit(source, bright, bloom, 1);
    bloom->SetTexture(properties::kBloomTex, bright);
    Graphics::Blit(source, destination, bloom, 0);
  }
};

// A camera at the origin whose view at z = 1 runs from -1 to 1.
class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    Display::Resize(kSide, kSide);
    camera = AddCamera();
  }

  // Puts back the scene's light, sky and fog, takes away what was handed to the draw list, draws to the screen, and
  // has every frame drawn again, none of them covered; a frame goes by, so that what was drawn over the last one is let
  // go.
  void TearDown() override {
    submitted = nullptr;
    RenderTexture::active = nullptr;
    Display::CoverNextPicture(Color::black, [] { return false; });
    Display::LimitPictures(0);
    FrameLoop::Step();
    RenderSettings::lighting = lighting_;
    RenderSettings::sky = sky_;
    RenderSettings::fogSettings = fog_;
  }

  // Draws a frame with the cube of `box`: as its renderer, which what hides it may leave out, or handed over by a
  // hook, which draws it whatever hides it. Gives the picture and the frame's draw calls.
  static std::pair<Image, int> DrawBox(MeshRenderer& box, const Ref<Material>& material, bool asRenderer) {
    box.set_enabled(asRenderer);
    if (!asRenderer) {
      submitted = [&box, material](DrawList& list) {
        list.Add({.mesh = &Mesh::Cube()->packed(),
                  .material = material,
                  .localToWorld = box.transform()->localToWorldMatrix()});
      };
    }
    FrameLoop::Step();
    Image picture = Display::Capture();
    submitted = nullptr;
    return {std::move(picture), static_cast<int>(Display::statistics().drawCalls)};
  }

  static Ref<Camera> AddCamera() {
    const Ref<Camera> added = GameObject::Create("Camera")->AddComponent<Camera>();
    added->fieldOfView = 90;
    added->clearFlags = CameraClearFlags::SolidColor;
    added->backgroundColor = Color::black;
    return added;
  }

  // Fills the view.
  static Ref<MeshRenderer> AddWall(Color color, float distance, std::string_view shader = shaders::kUnlit) {
    const Ref<GameObject> wall = GameObject::Create("Wall");
    wall->transform()->set_position({0, 0, distance});
    wall->transform()->set_localScale(Vector3::one * (2 * distance));
    const Ref<MeshRenderer> renderer = MeshRenderer::AddTo(wall, Mesh::Quad(), Material::Plain(shader));
    renderer->material()->color = color;
    return renderer;
  }

  static testing::AssertionResult Shows(Color expected, int x = kMiddle, int y = kMiddle) {
    const Color seen = Display::Capture().At(x, y);
    const Color gap = seen - expected;
    if (std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b)}) < 0.02f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << seen;
  }

  const Lighting lighting_ = RenderSettings::lighting;
  const Sky sky_ = RenderSettings::sky;
  const Fog fog_ = RenderSettings::fogSettings;
  // Declared before anything that the fixture makes.
  TidyScene tidy_;
  Ref<Camera> camera;
};

// Particles and lines are built in world space, many of one material, and come one after another in the order of
// drawing: each run of them is one call, blended in the order that they came in.
TEST_F(Drawing, WorldSpaceBatchesThatDrawAlikeOneAfterAnotherAreOneCall) {
  const auto square = [](Rect area, Color color) {
    DynamicMesh mesh;
    mesh.AddRect(area, {}, color);
    for (Vertex& vertex : mesh.vertices) {
      vertex.position.z = 1;
    }
    return mesh;
  };
  const DynamicMesh left = square({-1, -1, 1.5f, 2}, Color::green.WithAlpha(0.5f));
  const DynamicMesh right = square({-0.5f, -1, 1.5f, 2}, Color::red.WithAlpha(0.5f));
  const DynamicMesh top = square({-1, 0.5f, 2, 0.5f}, Color::blue);
  const Ref<Material> blended = Material::Plain(shaders::kUnlitTransparent);
  const Ref<Material> other = Create<Material>(shaders::kUnlitTransparent);
  const Matrix4x4 moved = Matrix4x4::Translate({0, 0, 0.5f});
  int calls = 0;
  const auto draw = [&](std::vector<Batch> batches) {
    submitted = [&](DrawList& list) {
      for (const Batch& batch : batches) {
        list.Add(batch);
      }
    };
    FrameLoop::Step();
    const Image picture = Display::Capture();
    calls = Display::statistics().drawCalls;
    submitted = nullptr;
    return picture;
  };

  const Image joined = draw({{.mesh = &left, .material = blended}, {.mesh = &right, .material = blended}});
  EXPECT_EQ(calls, 1);
  const Color overlap = joined.At(kMiddle, kMiddle);
  EXPECT_NEAR(overlap.r, 0.5f, 0.02f);
  EXPECT_NEAR(overlap.g, 0.25f, 0.02f);

  // Another material, a tint, a clip or a place in the world of its own keeps a batch apart.
  EXPECT_EQ(draw({{.mesh = &left, .material = blended}, {.mesh = &right, .material = other}}).At(kMiddle, kMiddle),
            joined.At(kMiddle, kMiddle));
  EXPECT_EQ(calls, 2);
  draw({{.mesh = &left, .material = blended}, {.mesh = &right, .material = blended, .tint = {1, 1, 1, 0.9f}}});
  EXPECT_EQ(calls, 2);
  draw({{.mesh = &left, .material = blended},
        {.mesh = &right, .material = blended, .clip = ClipRect{{-1, -1, 1}, {1, 1, 1}}}});
  EXPECT_EQ(calls, 2);
  draw({{.mesh = &left, .material = blended}, {.mesh = &right, .material = blended, .localToWorld = moved}});
  EXPECT_EQ(calls, 2);

  // What comes between keeps the runs apart.
  const Image three = draw({{.mesh = &left, .material = blended},
                            {.mesh = &top, .material = other},
                            {.mesh = &right, .material = blended},
                            {.mesh = &top, .material = blended}});
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(three.At(kMiddle, kSide - 4), Color32(0, 0, 255));
  EXPECT_EQ(three.At(kMiddle, kMiddle), joined.At(kMiddle, kMiddle));
}

TEST_F(Drawing, AHeadlessRunStartsNoGraphicsUntilItIsAsked) {
  // The graphics, once started, last as long as the process does.
  if (!Display::deviceName().empty()) GTEST_SKIP() << "an earlier test in this process started the graphics";
  AddWall(Color::red, 2);
  FrameLoop::Step();
  Display::Present();
  EXPECT_EQ(Display::deviceName(), "");
  EXPECT_TRUE(Shows(Color::red));
  EXPECT_NE(Display::deviceName(), "");
}

TEST_F(Drawing, BlendedThingsGoBackToFrontOverTheNearestOpaqueOne) {
  AddWall(Color::red.WithAlpha(0.5f), 2, shaders::kUnlitTransparent);
  AddWall(Color::green.WithAlpha(0.5f), 3, shaders::kUnlitTransparent);
  AddWall(Color::blue, 4);
  AddWall(Color::white, 5);
  AddWall(Color::white, 6, shaders::kAdditive);
  EXPECT_TRUE(Shows({0.5f, 0.25f, 0.25f}));
}

// A measurement of what each kind of draw costs leaves out that kind alone.
TEST_F(Drawing, AKindOfDrawLeftOutIsAllThatIsMissing) {
  camera->clearFlags = CameraClearFlags::Skybox;
  AddWall(Color::blue, 4);
  AddWall(Color::red.WithAlpha(0.5f), 3, shaders::kUnlitTransparent);
  AddWall(Color::green.WithAlpha(0.5f), 2, shaders::kOverlay);
  using Kind = gl::Painter::Kind;
  struct Case {
    Kind leftOut;
    Color shows;
  };
  const Case cases[] = {
      {Kind::None, {0.25f, 0.5f, 0.25f}},
      {Kind::Interface, {0.5f, 0, 0.5f}},
      {Kind::Blended, {0, 0.5f, 0.5f}},
      {Kind::Sky, {0.25f, 0.5f, 0.25f}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.leftOut));
    gl::Painter::leftOut = each.leftOut;
    EXPECT_TRUE(Shows(each.shows));
    // The wall, the sky, the blended wall and the flat one.
    EXPECT_EQ(Display::statistics().drawCalls, each.leftOut == Kind::None ? 4 : 3);
  }
  gl::Painter::leftOut = Kind::None;
}

TEST_F(Drawing, OnlyWhatIsInViewAndOnASeenLayerIsDrawn) {
  const Ref<MeshRenderer> mirrored = AddWall(Color::red, 3);
  mirrored->transform()->set_localScale({-1, 1, 1});
  const Ref<MeshRenderer> behind = AddWall(Color::green, -2);
  AddWall(Color::green, 2)->gameObject()->set_layer(9);
  AddWall(Color::green, 2)->set_enabled(false);
  camera->cullingMask = ~(1 << 9);

  EXPECT_TRUE(Shows(Color::red));
  EXPECT_EQ(Display::statistics().drawCalls, 1);
  EXPECT_TRUE(mirrored->isVisible());
  EXPECT_FALSE(behind->isVisible());
}

TEST_F(Drawing, ALaterCameraDrawsOverAnEarlierOneInsideItsViewport) {
  AddWall(Color::red, 1);
  AddWall(Color::green, 5)->gameObject()->set_layer(9);
  const Ref<Camera> weapon = AddCamera();
  weapon->clearFlags = CameraClearFlags::Depth;
  weapon->cullingMask = 1 << 9;
  weapon->rect = {0.5f, 0.5f, 0.5f, 0.5f};
  weapon->depth = 1;
  EXPECT_TRUE(Shows(Color::green, 48, 48));
  EXPECT_TRUE(Shows(Color::red, 16, 48));
  weapon->depth = -1;
  EXPECT_TRUE(Shows(Color::red, 48, 48));
}

TEST_F(Drawing, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
  const Ref<MeshRenderer> wall = AddWall(Color::red, 2);
  EXPECT_EQ(Material::Plain(shaders::kUnlit)->color, Color::white);
  EXPECT_EQ(wall->material(), wall->material());

  Instantiate(wall)->material()->color = Color::blue;
  EXPECT_EQ(wall->sharedMaterial()->color, Color::red);
}

TEST_F(Drawing, TexelsShowTheRightWayUpAndOnlyOnceApplied) {
  const Ref<Texture2D> texture = Create<Texture2D>(Image::Filled(2, 2, Color::blue));
  texture->SetPixel(0, 0, Color::red);
  AddWall(Color::white, 2)->material()->mainTexture = texture;
  EXPECT_TRUE(Shows(Color::red, 8, 8));
  EXPECT_TRUE(Shows(Color::blue, 8, 56));

  texture->SetPixel(0, 0, Color::green);
  EXPECT_TRUE(Shows(Color::red, 8, 8));
  texture->Apply();
  EXPECT_TRUE(Shows(Color::green, 8, 8));
}

// Seen from afar, a texture with mipmaps shows the mean of its texels, whatever the length of its sides, where the
// finest level alone would show one colour or the other.
TEST_F(Drawing, AFarTextureShowsTheMeanOfItsTexels) {
  for (const auto [width, height] : {std::pair(256, 256), std::pair(255, 257)}) {
    Image checks = Image::Filled(width, height, Color::red);
    for (int y = 0; y < height; ++y) {
      for (int x = (y + 1) % 2; x < width; x += 2) {
        checks.At(x, y) = Color::blue;
      }
    }
    const Ref<MeshRenderer> wall = AddWall(Color::white, 2);
    wall->material()->mainTexture = Create<Texture2D>(std::move(checks), FilterMode::Trilinear, /*mipmaps=*/true);
    EXPECT_TRUE(Shows({0.5f, 0, 0.5f})) << width << " x " << height;
    DestroyImmediate(wall->gameObject());
  }
}

TEST_F(Drawing, FogAndLightFollowTheSettingsUnlessTheCameraHasItsOwn) {
  AddWall(Color::white, 10, shaders::kLit);
  RenderSettings::lighting = {.ambient = Color::black, .sunColor = Color::red, .sunDirection = Vector3::forward};
  EXPECT_TRUE(Shows(Color::red));

  const Ref<Light> light = GameObject::Create("Light")->AddComponent<Light>();
  light->color = Color::green;
  light->intensity = 1;
  light->cullingMask = 0;
  EXPECT_TRUE(Shows(Color::red));
  light->cullingMask = -1;
  EXPECT_TRUE(Shows(Color::green));

  RenderSettings::fogSettings = {.color = Color::blue, .start = 5, .end = 15};
  EXPECT_TRUE(Shows({0, 0.5f, 0.5f}));
  camera->lighting = RenderSettings::lighting;
  EXPECT_TRUE(Shows(Color::red));
}

TEST_F(Drawing, APlacedModelIsClippedAndLiesBetweenTheBatchesAroundIt) {
  const Ref<MeshRenderer> model = AddWall(Color::green, 5);
  DynamicMesh backdrop;
  backdrop.AddRect({-1, -1, 2, 2}, {}, Color::red);
  DynamicMesh badge;
  badge.AddRect({-1, 0, 2, 1}, {}, Color::blue);
  const Matrix4x4 place = Matrix4x4::Translate(Vector3::forward);
  submitted = [&](DrawList& list) {
    list.Add({.mesh = &badge, .localToWorld = place, .sortingOrder = 2});
    list.Add({.mesh = &backdrop, .localToWorld = place, .sortingOrder = 1});
    list.PlaceModels({.root = model->transform(), .sortingOrder = 1, .clip = ClipRect{{0, -1, 1}, {1, 1, 1}}});
  };
  EXPECT_TRUE(Shows(Color::red, 16, 16));
  EXPECT_TRUE(Shows(Color::green, 48, 16));
  EXPECT_TRUE(Shows(Color::blue, 48, 48));
  submitted = nullptr;
}

TEST_F(Drawing, ACameraRendersIntoATextureWithAClearBackground) {
  AddWall(Color::red.WithAlpha(0.2f), 2)->transform()->set_localScale(Vector3::one);
  camera->backgroundColor = Color::clear;
  camera->targetTexture = Create<RenderTexture>(32, 32);
  camera->targetTexture->antiAliasing = 4;
  camera->Render();

  RenderTexture::active = camera->targetTexture;
  const Ref<Texture2D> copy = Create<Texture2D>(16, 16);
  copy->ReadPixels({16, 16, 16, 16}, 0, 0);
  EXPECT_EQ(copy->GetPixel(0, 0), Color::red);
  EXPECT_EQ(copy->GetPixel(15, 15), Color::clear);
}

// The interface's sheet sends only the block that a new picture took. Blocks on the same rows go as one, and a
// texture that was applied whole in the meantime goes whole.
TEST_F(Drawing, TheChangedBlocksOfATextureAreWhatItShowsNext) {
  const Ref<Texture2D> texture = Create<Texture2D>(Image::Filled(kSide, kSide, Color32(10, 20, 30, 255)));
  const Ref<RenderTexture> target = Create<RenderTexture>(kSide, kSide, 0);
  const auto shown = [&] {
    Graphics::Blit(texture, target);
    return target->ReadImage();
  };
  const auto paint = [&](int x, int y, int width, int height, Color32 color) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        texture->image().At(column, row) = color;
      }
    }
  };
  ASSERT_EQ(shown().texels, texture->image().texels);

  paint(3, 5, 4, 2, Color32(255, 0, 0, 255));
  texture->ApplyBlock(3, 5, 4, 2);
  paint(40, 5, 2, 2, Color32(0, 255, 0, 255));
  texture->ApplyBlock(40, 5, 2, 2);
  paint(kSide - 5, kSide - 3, 5, 3, Color32(0, 0, 255, 128));
  texture->ApplyBlock(kSide - 5, kSide - 3, 5, 3);
  EXPECT_EQ(shown().texels, texture->image().texels);

  // Painted but not applied, the texel stays as it was on the device until the whole texture is applied.
  paint(20, 20, 1, 1, Color32(255, 255, 255, 255));
  EXPECT_EQ(shown().At(20, 20), Color32(10, 20, 30, 255));
  paint(30, 30, 2, 2, Color32(255, 255, 0, 255));
  texture->ApplyBlock(30, 30, 2, 2);
  texture->Apply();
  EXPECT_EQ(shown().texels, texture->image().texels);

  EXPECT_THROW(texture->ApplyBlock(kSide - 1, 0, 2, 1), ArgumentError);
  EXPECT_THROW(texture->ApplyBlock(0, -1, 1, 1), ArgumentError);
}

// A texture that holds only the rows reached so far is its whole height on the device, shows the rows it has grown and
// the blocks applied in them, and grows in place; a block above its rows does not fit.
TEST_F(Drawing, ATextureHoldingTheRowsReachedShowsThemAndGrowsInPlace) {
  const Color32 fill(255, 255, 255, 0);
  const Color32 red(200, 10, 10, 255);
  const Ref<Texture2D> texture = Create<Texture2D>(Image{.width = kSide});
  texture->HoldRowsAsReached(kSide);
  EXPECT_EQ(texture->height(), kSide);
  const Ref<RenderTexture> target = Create<RenderTexture>(kSide, kSide, 0);
  const auto shownRows = [&] {
    Graphics::Blit(texture, target);
    Image shown = target->ReadImage();
    shown.texels.resize(texture->image().texels.size());
    return shown.texels;
  };
  texture->GrowImage(8, fill);
  const Color32* storage = texture->image().texels.data();
  EXPECT_EQ(shownRows(), texture->image().texels);

  // Grown after the first upload, the new rows and a block in them are sent.
  texture->GrowImage(20, fill);
  for (int column = 3; column < 9; ++column) {
    texture->image().At(column, 15) = red;
  }
  texture->ApplyBlock(3, 15, 6, 1);
  EXPECT_EQ(texture->image().height, 20);
  EXPECT_EQ(shownRows(), texture->image().texels);
  EXPECT_EQ(texture->image().texels.data(), storage) << "growing moved the image";

  texture->GrowImage(kSide * 2, fill);
  EXPECT_EQ(texture->image().height, kSide);
  EXPECT_EQ(shownRows(), texture->image().texels);
  EXPECT_EQ(texture->image().texels.data(), storage);

  const Ref<Texture2D> few = Create<Texture2D>(Image{.width = kSide});
  few->HoldRowsAsReached(kSide);
  few->GrowImage(4, fill);
  EXPECT_THROW(few->ApplyBlock(0, 4, 1, 1), ArgumentError);
  EXPECT_THROW(few->GetPixels(0, 2, 1, 3), ArgumentError);
}

TEST_F(Drawing, AnImageEffectRunsOnlyWhileItIsEnabled) {
  AddWall({0.5f, 0.2f, 0}, 2);
  camera->gameObject()->AddComponent<ScriptBehaviour>();
  const Ref<Glow> glow = camera->gameObject()->AddComponent<Glow>();
  EXPECT_TRUE(Shows({0.7f, 0.2f, 0}));
  glow->set_enabled(false);
  EXPECT_TRUE(Shows({0.5f, 0.2f, 0}));
}

TEST_F(Drawing, AnImmediateQuadCoversOneFinishedFrame) {
  AddWall(Color::red, 2);
  Material::Plain(shaders::kOverlay)->SetPass(0);
  GL::PushMatrix();
  GL::LoadOrtho();
  GL::Begin(GL::QUADS);
  GL::Color(Color::blue.WithAlpha(0.5f));
  for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    GL::Vertex3(corner.x, corner.y, -1);
  }
  GL::End();
  GL::PopMatrix();
  EXPECT_TRUE(Shows({0.5f, 0, 0.5f}));
  FrameLoop::Step();
  EXPECT_TRUE(Shows(Color::red));
}

// A picture that an opaque quad covers whole as its frame ends, promised the frame before, draws none of its cameras
// and is the same to the texel; the promise holds for one frame, and only while it is still kept as that frame draws.
TEST_F(Drawing, APictureCoveredWholeDrawsNoCameraAndIsTheSame) {
  Display::OpenOffscreen(kSide, kSide);
  AddWall(Color::red, 2);
  AddWall(Color::green, 3);
  const Color white(1, 1, 1, 1);
  const auto frame = [&](bool covered) {
    FrameLoop::Step();
    Material::Plain(shaders::kOverlay)->SetPass(0);
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::QUADS);
    GL::Color(covered ? white : white.WithAlpha(0.5f));
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
      GL::Vertex3(corner.x, corner.y, -1);
    }
    GL::End();
    GL::PopMatrix();
    const int drawCalls = Display::statistics().drawCalls;
    Display::Present();
    return std::pair(ScreenSurface::Target()->ReadImage(), drawCalls);
  };
  const auto [half, halfCalls] = frame(false);
  EXPECT_NE(half.At(kMiddle, kMiddle), Color32(255, 255, 255, 255)) << "the walls show through a half cover";
  const auto [drawn, drawnCalls] = frame(true);
  EXPECT_GT(drawnCalls, 0);

  // What the scene's hooks build, such as the interface's meshes, is still built under the cover, ready for the
  // first picture after it.
  int built = 0;
  DynamicMesh quad;
  quad.AddRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color32(255, 255, 255, 255));
  submitted = [&](DrawList& list) {
    ++built;
    list.Add({.mesh = &quad});
  };
  bool asked = false;
  Display::CoverNextPicture(white, [&asked] { return asked = true; });
  const auto [covered, coveredCalls] = frame(true);
  EXPECT_TRUE(asked);
  EXPECT_EQ(coveredCalls, 0) << "a camera was drawn under the cover";
  EXPECT_EQ(covered.texels, drawn.texels);
  EXPECT_EQ(built, 1) << "the scene's hooks were not asked for the covered camera";
  submitted = nullptr;

  // Not renewed, it lapses.
  const auto [after, afterCalls] = frame(false);
  EXPECT_EQ(after.texels, half.texels);
  // Withdrawn as the frame draws, the cameras are drawn.
  Display::CoverNextPicture(white, [] { return false; });
  const auto [withdrawn, withdrawnCalls] = frame(false);
  EXPECT_EQ(withdrawn.texels, half.texels);
  EXPECT_EQ(withdrawnCalls, halfCalls);
  // A screenshot draws the screen whole: the last frame's half cover over the near wall.
  Display::CoverNextPicture(white, [] { return true; });
  EXPECT_TRUE(Shows({1, 0.5f, 0.5f}));
}

// A loading screen's frames are drawn only when asked for, when the interval is up, or when the screen changes size.
TEST_F(Drawing, ALimitedScreenDrawsOnlyTheFramesThatAreDue) {
  int drawn = 0;
  submitted = [&](DrawList&) { ++drawn; };
  Display::OpenOffscreen(kSide, kSide);
  const auto drawsAFrame = [&] {
    const int before = drawn;
    FrameLoop::Step();
    Display::Present();
    EXPECT_EQ(drawn > before, Display::drawsThisFrame());
    return drawn > before;
  };
  Display::LimitPictures(3600);
  EXPECT_TRUE(drawsAFrame());
  EXPECT_FALSE(drawsAFrame());
  EXPECT_FALSE(drawsAFrame());
  Display::RequestPicture();
  EXPECT_TRUE(drawsAFrame());
  EXPECT_FALSE(drawsAFrame());
  Display::Resize(kSide * 2, kSide);
  EXPECT_TRUE(drawsAFrame());
  EXPECT_FALSE(drawsAFrame());

  Display::LimitPictures(0.01f);
  EXPECT_TRUE(drawsAFrame());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(drawsAFrame());

  // The interval runs from the moment a picture is shown, so one that is slower to draw than the interval is not
  // followed by another at once; the same limit set again, as a second still screen takes over, asks for nothing.
  Display::LimitPictures(0.05f);
  submitted = [&](DrawList&) {
    ++drawn;
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  };
  EXPECT_TRUE(drawsAFrame());
  submitted = [&](DrawList&) { ++drawn; };
  EXPECT_FALSE(drawsAFrame());
  Display::LimitPictures(0.05f);
  EXPECT_FALSE(drawsAFrame());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(drawsAFrame());

  Display::LimitPictures(0);
  EXPECT_TRUE(drawsAFrame());
  EXPECT_TRUE(drawsAFrame());
  submitted = nullptr;
}

TEST_F(Drawing, AViewportPictureSitsAtItsInset) {
  const Ref<GUITexture> marker = GameObject::Create("Marker")->AddComponent<GUITexture>();
  marker->texture = Create<Texture2D>(Image::Filled(1, 1, Color::green));
  marker->transform()->set_position({0.5f, 0.25f, 0});
  marker->transform()->set_localScale(Vector3::zero);
  marker->pixelInset = {0, 0, 8, 8};
  EXPECT_TRUE(Shows(Color::green, 36, 20));
  EXPECT_TRUE(Shows(Color::black, 30, 20));
}

TEST_F(Drawing, ALineFacesTheCameraWhicheverWayItRuns) {
  const Ref<LineRenderer> line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetWidth(0.5f, 0.5f);
  for (const Vector3 half : {Vector3::right, Vector3::left, Vector3::up}) {
    line->positions = {Vector3(0, 0, 2) - half, Vector3(0, 0, 2) + half};
    EXPECT_TRUE(Shows(Color::white));
  }
}

TEST_F(Drawing, AWarmedUpCameraDrawsNoMixOfStateForTheFirstTimeAndLeavesTheScreenAsItWas) {
  RenderSettings::fogSettings = {.color = Color::blue, .start = 50, .end = 60};
  AddWall(Color::white, 8, shaders::kLit)->material()->mainTexture =
      Create<Texture2D>(Image::Filled(4, 4, Color::red), FilterMode::Point, /*mipmaps=*/true);
  const Ref<MeshRenderer> decal = AddWall(Color::white.WithAlpha(0.5f), 7, shaders::kUnlitTransparent);
  // An icon's sides are seldom powers of two, and the renderer samples such a texture with code of its own.
  decal->material()->mainTexture = Create<Texture2D>(Image::Filled(5, 3, Color::green), FilterMode::Bilinear);
  decal->material()->mainTexture->wrapMode = TextureWrapMode::Clamp;
  AddWall(Color::gray, 6, shaders::kAdditive)->material()->doubleSided = true;
  const Ref<MeshRenderer> flash = AddWall(Color::white, 5, shaders::kLitCutout);
  flash->transform()->set_localScale({-10, 10, 10});
  flash->material()->emission = Color::gray;
  flash->material()->fog = false;
  const Ref<Material> shade = Material::Plain(shaders::kMultiply);
  submitted = [shade](DrawList& list) { list.batches.push_back({.mesh = &Mesh::Quad()->packed(), .material = shade}); };

  camera->WarmUp();
  const Image picture = Display::Capture();
  EXPECT_EQ(Display::statistics().newDrawStates, 0);
  EXPECT_GE(Display::statistics().drawCalls, 5);
  camera->WarmUp();
  EXPECT_EQ(Display::Capture().At(kMiddle, kMiddle), picture.At(kMiddle, kMiddle));

  // A shader that no material had asked for costs nothing until it is drawn. Which shaders have been asked for is the
  // process's to remember: a scene drawn before this test, or this test run before, has asked for some already.
  const std::vector<Ref<Shader>> found = Shader::Found();
  std::string_view unasked;
  for (const std::string_view name : {shaders::kLitHighlight, shaders::kLitTransparent, shaders::kUnlitCutout,
                                      shaders::kOverlayGreyscale, shaders::kOverlayAdditive}) {
    if (std::ranges::none_of(found, [&](const Ref<Shader>& shader) { return shader->name() == name; })) {
      unasked = name;
      break;
    }
  }
  if (unasked.empty()) GTEST_SKIP() << "every shader that this test could draw first has been drawn in this process";
  const Ref<Material> glow = Material::Plain(unasked);
  submitted = [glow](DrawList& list) { list.batches.push_back({.mesh = &Mesh::Quad()->packed(), .material = glow}); };
  Display::Capture();
  EXPECT_GT(Display::statistics().newDrawStates, 0);
  submitted = nullptr;
}

TEST_F(Drawing, ScreenPointsAndWorldPointsAgree) {
  camera->transform()->set_position({3, 2, 1});
  camera->transform()->set_eulerAngles({20, 70, 0});
  camera->rect = {0.25f, 0, 0.75f, 1};
  const Vector3 point = camera->transform()->TransformPoint({1, 0.5f, 4});
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    const Vector3 onScreen = camera->WorldToScreenPoint(point);
    EXPECT_GT(onScreen.x, camera->pixelRect().center().x);
    EXPECT_NEAR(onScreen.z, 4, 1e-4);
    EXPECT_LT(Vector3::Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-3);
    const Ray ray = camera->ScreenPointToRay(onScreen);
    EXPECT_LT(Vector3::Distance(ray.GetPoint(Vector3::Distance(ray.origin, point)), point), 1e-3);
  }
}

// A camera keeps the matrices of its last ray while nothing they are made from changes: asked again after each change,
// of its place, its turn, its lens or a matrix set on it, it gives to the bit the ray of a camera so set from the
// start.
TEST_F(Drawing, ARayAskedAgainFollowsEachChangeOfTheCamera) {
  const auto fresh = [](const Camera& like) {
    const Ref<Camera> other = GameObject::Create("Fresh")->AddComponent<Camera>();
    other->transform()->set_position(like.transform()->position());
    other->transform()->set_rotation(like.transform()->rotation());
    other->rect = like.rect;
    other->orthographic = like.orthographic;
    other->fieldOfView = like.fieldOfView;
    other->orthographicSize = like.orthographicSize;
    other->nearClipPlane = like.nearClipPlane;
    other->farClipPlane = like.farClipPlane;
    return other;
  };
  const auto same = [](const Ray& a, const Ray& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.origin.z == b.origin.z &&
           a.direction.x == b.direction.x && a.direction.y == b.direction.y && a.direction.z == b.direction.z;
  };
  const Vector3 point(200, 150, 0);
  const std::vector<std::pair<std::string, std::function<void(Camera&)>>> changes = {
      {"nothing", [](Camera&) {}},
      {"moved", [](Camera& c) { c.transform()->set_position({3, 2, 1}); }},
      {"turned", [](Camera& c) { c.transform()->set_eulerAngles({20, 70, 0}); }},
      {"its parent moved",
       [](Camera& c) {
         const Ref<Transform> holder = GameObject::Create("Holder")->transform();
         c.transform()->SetParent(holder, true);
         holder->set_position({0, 5, 0});
       }},
      {"a wider lens", [](Camera& c) { c.fieldOfView = 80; }},
      {"nearer", [](Camera& c) { c.nearClipPlane = 0.1f; }},
      {"further", [](Camera& c) { c.farClipPlane = 50; }},
      {"its parent turned", [](Camera& c) { c.transform()->parent()->set_eulerAngles({0, 30, 10}); }},
      {"half the screen", [](Camera& c) { c.rect = {0.25f, 0, 0.5f, 1}; }},
      {"the window resized", [](Camera&) { Display::Resize(kSide * 3, kSide); }},
      {"orthographic", [](Camera& c) { c.orthographic = true; }},
      {"a larger view", [](Camera& c) { c.orthographicSize = 9; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change(*camera);
    const Ref<Camera> other = fresh(*camera);
    EXPECT_TRUE(same(camera->ScreenPointToRay(point), other->ScreenPointToRay(point)));
    DestroyImmediate(other->gameObject());
  }

  const Ray before = camera->ScreenPointToRay(point);
  camera->set_aspect(3);
  EXPECT_FALSE(same(camera->ScreenPointToRay(point), before)) << "a set aspect";
  camera->ResetAspect();
  EXPECT_TRUE(same(camera->ScreenPointToRay(point), before));
  Matrix4x4 view = camera->worldToCameraMatrix();
  view.m[12] += 1;
  camera->set_worldToCameraMatrix(view);
  EXPECT_FALSE(same(camera->ScreenPointToRay(point), before)) << "a view set on it";
  camera->ResetWorldToCameraMatrix();
  EXPECT_TRUE(same(camera->ScreenPointToRay(point), before));
  Matrix4x4 projection = camera->projectionMatrix();
  projection.m[0] *= 2;
  camera->set_projectionMatrix(projection);
  EXPECT_FALSE(same(camera->ScreenPointToRay(point), before)) << "a projection set on it";
  camera->ResetProjectionMatrix();
  EXPECT_TRUE(same(camera->ScreenPointToRay(point), before));
}

// A floor of tiles around the camera, a checker of two sub-meshes, and a strip of tiles in a third far off to one side.
Ref<Mesh> TiledFloor() {
  MeshData data;
  data.subMeshes.resize(3);
  const auto addTile = [&data](Vector3 corner, int subMesh) {
    const int first = static_cast<int>(data.vertices.size());
    for (const Vector3 offset : {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0)}) {
      data.vertices.push_back(corner + offset);
      data.colors.push_back(subMesh == 0 ? Color32(255, 0, 0) : subMesh == 1 ? Color32(0, 255, 0) : Color32(0, 0, 255));
    }
    data.subMeshes[subMesh].insert(data.subMeshes[subMesh].end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  for (int x = -24; x < 24; ++x) {
    for (int z = -24; z < 24; ++z) {
      addTile({static_cast<float>(x), -1, static_cast<float>(z)}, (x + z) & 1);
    }
  }
  for (int z = 0; z < 8; ++z) {
    addTile({40, -1, static_cast<float>(z)}, 2);
  }
  return Create<Mesh>(std::move(data));
}

TEST_F(Drawing, ALargeMeshHandsOverOnlyItsRunsInViewAndShowsTheSame) {
  camera->transform()->set_eulerAngles({20, 30, 0});
  const Ref<Mesh> floor = TiledFloor();
  const DynamicMesh& grouped = floor->packed();
  ASSERT_FALSE(grouped.runs.empty());
  DynamicMesh whole;
  whole.vertices = grouped.vertices;
  whole.indices = grouped.indices;
  // A material for each, as a map has, so that the three are not joined into one call.
  const std::vector<Ref<Material>> materials = {Create<Material>(shaders::kUnlit), Create<Material>(shaders::kUnlit),
                                                Create<Material>(shaders::kUnlit)};
  int first = 0;
  std::vector<std::pair<int, int>> ranges;
  for (const std::vector<int>& subMesh : floor->data().subMeshes) {
    ranges.emplace_back(first, static_cast<int>(subMesh.size()));
    first += static_cast<int>(subMesh.size());
  }
  const auto draw = [&](const DynamicMesh& mesh) {
    submitted = [&](DrawList& list) {
      for (size_t i = 0; i < ranges.size(); ++i) {
        list.Add(
            {.mesh = &mesh, .firstIndex = ranges[i].first, .indexCount = ranges[i].second, .material = materials[i]});
      }
    };
    FrameLoop::Step();
    Image picture = Display::Capture();
    submitted = nullptr;
    return std::pair(picture, Display::statistics());
  };

  const auto [wholePicture, wholeStatistics] = draw(whole);
  const auto [cutPicture, cutStatistics] = draw(grouped);
  EXPECT_EQ(cutPicture.texels, wholePicture.texels);
  EXPECT_GT(std::ranges::count_if(wholePicture.texels, [](Color32 texel) { return texel.r > 128 || texel.g > 128; }),
            kSide * kSide / 4);
  EXPECT_EQ(wholeStatistics.drawCalls, 3);
  EXPECT_EQ(wholeStatistics.triangles, floor->triangles().size() / 3);
  // The strip far to the side is not drawn at all, and most of the floor lies behind or beside the camera.
  EXPECT_EQ(cutStatistics.drawCalls, 2);
  EXPECT_LT(cutStatistics.triangles, wholeStatistics.triangles / 3);
  EXPECT_GT(cutStatistics.triangles, 0);
}

// The sky hands over only its pieces in view, whichever way the camera looks, and paints the same as its triangles
// handed over whole.
TEST_F(Drawing, TheSkyHandsOverOnlyItsPiecesInViewAndShowsTheSame) {
  Display::Resize(160, 90);
  camera->fieldOfView = 60;
  camera->clearFlags = CameraClearFlags::Skybox;
  Sky& sky = RenderSettings::sky;
  sky.stars = 200;
  sky.zenith = Color(0.05f, 0.1f, 0.3f, 1);
  RenderSettings::lighting.sunDirection = Quaternion::Euler({35, 70, 0}) * Vector3::forward;
  const Vector3 toSun = -RenderSettings::lighting.sunDirection;
  const DynamicMesh& dome = SkyDome(sky, toSun);
  ASSERT_FALSE(dome.runs.empty());
  DynamicMesh whole;
  whole.vertices = dome.vertices;
  whole.indices = dome.indices;
  const int triangles = dome.indexCount() / 3;

  const Ref<RenderTexture> screen = ScreenSurface::Target();
  const auto paint = [&](const DynamicMesh& mesh) {
    Matrix4x4 turn = camera->worldToCameraMatrix();
    turn.SetColumn(3, {0, 0, 0, 1});
    gl::View view = gl::View::InPixels(screen);
    view.worldToClip = Matrix4x4::Perspective(camera->fieldOfView, camera->aspect(), 0.01f, 100) * turn;
    const gl::Painter painter(view);
    painter.Clear(Color::black);
    const int before = gl::Painter::statistics.triangles;
    painter.Draw({.mesh = &mesh, .material = Material::Plain(shaders::kSky)});
    return std::pair(screen->ReadImage(), gl::Painter::statistics.triangles - before);
  };
  int handedAtTheHorizon = 0;
  const std::pair<std::string_view, Quaternion> views[] = {
      {"at the horizon", Quaternion::Euler({0, 10, 0})}, {"at the horizon behind", Quaternion::Euler({-5, 190, 0})},
      {"at the sun", Quaternion::LookRotation(toSun)},   {"up", Quaternion::Euler({-80, 0, 0})},
      {"down", Quaternion::Euler({80, 60, 0})},
  };
  for (const auto& [name, rotation] : views) {
    SCOPED_TRACE(name);
    camera->transform()->set_rotation(rotation);
    const auto [wholePicture, wholeTriangles] = paint(whole);
    const auto [cutPicture, cutTriangles] = paint(dome);
    EXPECT_EQ(cutPicture.texels, wholePicture.texels);
    EXPECT_EQ(wholeTriangles, triangles);
    EXPECT_GT(cutTriangles, 0);
    EXPECT_LT(cutTriangles, triangles / 2);
    if (name.starts_with("at the horizon")) handedAtTheHorizon += cutTriangles;
    // The camera's own sky is the same pieces.
    camera->clearFlags = CameraClearFlags::SolidColor;
    Display::Capture();
    const int withoutSky = Display::statistics().triangles;
    camera->clearFlags = CameraClearFlags::Skybox;
    Display::Capture();
    EXPECT_EQ(Display::statistics().triangles - withoutSky, cutTriangles);
  }
  EXPECT_LT(handedAtTheHorizon, triangles * 2 * 3 / 10);
}

// The draws kept of a picture are handed over again as they were: into a cleared screen they paint the same picture,
// and their states alone, their triangles in one draw, or the draws that differ only in their texture joined, are
// counted as the draws had them.
TEST_F(Drawing, KeptDrawsHandedOverAgainPaintTheSamePicture) {
  camera->transform()->set_eulerAngles({20, 30, 0});
  const Ref<Mesh> floor = TiledFloor();
  const DynamicMesh& grouped = floor->packed();
  const std::vector<Ref<Material>> materials = {Create<Material>(shaders::kUnlit), Create<Material>(shaders::kUnlit),
                                                Create<Material>(shaders::kUnlit)};
  // Each its own texture, all alike: the draws change state, and one draw with the first one's paints the same.
  for (const Ref<Material>& material : materials) {
    material->mainTexture = Create<Texture2D>(Image::Filled(2, 2, Color::white));
  }
  submitted = [&](DrawList& list) {
    int first = 0;
    for (size_t i = 0; i < floor->data().subMeshes.size(); ++i) {
      const int count = static_cast<int>(floor->data().subMeshes[i].size());
      list.Add({.mesh = &grouped, .firstIndex = first, .indexCount = count, .material = materials[i]});
      first += count;
    }
  };
  FrameLoop::Step();
  gl::DrawRecording::Start();
  const Image picture = Display::Capture();
  gl::DrawRecording::Stop();
  const FrameStatistics drawn = Display::statistics();
  submitted = nullptr;
  EXPECT_EQ(gl::DrawRecording::draws(), drawn.drawCalls);
  EXPECT_EQ(gl::DrawRecording::triangles(), drawn.triangles);
  EXPECT_EQ(gl::DrawRecording::meshes(), 1);
  EXPECT_GT(drawn.drawCalls, 1);
  EXPECT_EQ(gl::DrawRecording::stateChanges(), drawn.drawCalls);
  EXPECT_EQ(gl::DrawRecording::joinedDraws(), 1);

  const Ref<RenderTexture> screen = ScreenSurface::Target();
  const auto handedOver = [&](gl::DrawRecording::Replay replay) {
    gl::Painter(gl::View::InPixels(screen)).Clear(Color::black);
    EXPECT_GE(gl::DrawRecording::HandOver(replay, 1), 0);
    Image again = screen->ReadImage();
    for (Color32& texel : again.texels) {
      texel.a = 255;
    }
    return again;
  };
  EXPECT_EQ(handedOver(gl::DrawRecording::Replay::Same).texels, picture.texels);
  EXPECT_EQ(handedOver(gl::DrawRecording::Replay::TrianglesOnly).texels, picture.texels);
  EXPECT_EQ(handedOver(gl::DrawRecording::Replay::Joined).texels, picture.texels);
  EXPECT_NE(handedOver(gl::DrawRecording::Replay::StatesOnly).texels, picture.texels);
}

// Boxes and balls of many sizes all around the camera, turned every way, in one mesh large enough to be grouped, each
// corner a colour of its own.
Ref<Mesh> ClosedShapes() {
  MeshData data;
  int placed = 0;
  for (int x = -6; x <= 6; x += 2) {
    for (int z = -6; z <= 6; z += 2) {
      for (const int y : {-2, 1}) {
        if (x == 0 && z == 0) continue;
        const Ref<Mesh> shape = placed % 3 == 0 ? Mesh::Sphere() : Mesh::Cube();
        const Quaternion turn = Quaternion::Euler(placed * 17.0f, placed * 31.0f, placed * 7.0f);
        const float size = 0.5f + static_cast<float>(placed % 4) * 0.3f;
        data.Append(shape->data(),
                    Matrix4x4::TRS({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, turn,
                                   Vector3::one * size),
                    0);
        ++placed;
      }
    }
  }
  for (size_t i = 0; i < data.colors.size(); ++i) {
    data.colors[i] = Color32(static_cast<uint8_t>(40 + i * 37 % 200), static_cast<uint8_t>(40 + i * 71 % 200),
                             static_cast<uint8_t>(40 + i * 13 % 200));
  }
  return Create<Mesh>(std::move(data));
}

// The device culls the back faces of a one-sided material: those triangles are not handed over at all, whichever way
// the camera and the mesh are turned, mirrored or seen in parallel projection, and the picture is the same.
TEST_F(Drawing, OfALargeMeshTheTrianglesThatTheDeviceCullsAreNotHandedOverAndItShowsTheSame) {
  constexpr int kWide = 240;
  Display::Resize(kWide, kWide);
  const Ref<Mesh> shapes = ClosedShapes();
  const DynamicMesh& packed = shapes->packed();
  ASSERT_FALSE(packed.runs.empty());
  DynamicMesh whole;
  whole.vertices = packed.vertices;
  whole.indices = packed.indices;
  // Without the faces that hide others, so that only the culling is weighed.
  DynamicMesh grouped;
  grouped.vertices = packed.vertices;
  grouped.indices = packed.indices;
  grouped.runs = packed.runs;
  grouped.planes = packed.planes;
  const Ref<Material> oneSided = Create<Material>(shaders::kUnlit);
  const Ref<Material> twoSided = Create<Material>(shaders::kUnlit);
  twoSided->doubleSided = true;
  const auto draw = [&](const DynamicMesh& mesh, const Ref<Material>& material, const Matrix4x4& placing) {
    submitted = [&](DrawList& list) { list.Add({.mesh = &mesh, .material = material, .localToWorld = placing}); };
    FrameLoop::Step();
    Image picture = Display::Capture();
    submitted = nullptr;
    return std::pair(picture, Display::statistics());
  };

  struct Case {
    const char* what;
    Vector3 eye;
    Vector3 angles;
    bool orthographic;
    Matrix4x4 placing;
  };
  const Case cases[] = {
      {"looking along the ground", {0, 0, 0}, {0, 30, 0}, false, Matrix4x4::identity},
      {"looking down from above", {0, 4, 0}, {60, -100, 0}, false, Matrix4x4::identity},
      {"among the shapes, close to a box", {1.2f, 1, -2.4f}, {-10, 150, 0}, false, Matrix4x4::identity},
      {"the mesh mirrored", {0, 0, 0}, {10, 200, 0}, false, Matrix4x4::Scale({-1, 1, 1})},
      {"the mesh turned and moved",
       {0, 0, 0},
       {5, 80, 0},
       false,
       Matrix4x4::TRS({0.5f, -0.3f, 1}, Quaternion::Euler(0, 40, 10), Vector3::one * 1.2f)},
      {"in parallel projection", {0, 0, -8}, {30, 45, 0}, true, Matrix4x4::identity},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    camera->transform()->set_position(each.eye);
    camera->transform()->set_eulerAngles(each.angles);
    camera->orthographic = each.orthographic;
    camera->orthographicSize = 6;
    const auto [wholePicture, wholeStatistics] = draw(whole, oneSided, each.placing);
    const auto [cutPicture, cutStatistics] = draw(grouped, oneSided, each.placing);
    const auto [bothSidesPicture, bothSidesStatistics] = draw(grouped, twoSided, each.placing);
    EXPECT_EQ(cutPicture.texels, wholePicture.texels);
    EXPECT_GT(std::ranges::count_if(wholePicture.texels, [](Color32 texel) { return texel.r + texel.g + texel.b > 0; }),
              kWide * kWide / 8);
    // Of what the frustum may see, about half faces away; a material drawn on both sides keeps all of it.
    EXPECT_LT(cutStatistics.triangles, bothSidesStatistics.triangles * 6 / 10);
    EXPECT_GT(cutStatistics.triangles, bothSidesStatistics.triangles * 3 / 10);
    EXPECT_EQ(cutStatistics.drawCalls, 1);
  }
}

// A wall of panels with gaps between them, as a map's faces are cut: each panel a fan from its first corner.
void AddPanels(MeshData& data, int subMesh, Vector3 from, Vector3 along, int panels, float height, Color32 color) {
  const Vector3 up(0, height, 0);
  for (int panel = 0; panel < panels; ++panel) {
    const Vector3 corner = from + along * (static_cast<float>(panel) * 2);
    const int first = static_cast<int>(data.vertices.size());
    for (const Vector3 point : {corner, corner + up, corner + along * 1.5f + up, corner + along * 1.5f}) {
      data.vertices.push_back(point);
      data.colors.push_back(color);
    }
    data.subMeshes[subMesh].insert(data.subMeshes[subMesh].end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

// The closed shapes, with a yard of panelled walls round the camera between the nearer shapes and the farther ones.
Ref<Mesh> WalledShapes() {
  MeshData data = ClosedShapes()->data();
  data.subMeshes.resize(2);
  const Color32 colors[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
  AddPanels(data, 1, {-3.5f, -3, 3.5f}, {1, 0, 0}, 4, 6, colors[0]);
  AddPanels(data, 1, {3.5f, -3, 3.5f}, {0, 0, -1}, 4, 6, colors[1]);
  AddPanels(data, 1, {3.5f, -3, -3.5f}, {-1, 0, 0}, 4, 6, colors[2]);
  AddPanels(data, 1, {-3.5f, -3, -3.5f}, {0, 0, 1}, 4, 6, colors[3]);
  return Create<Mesh>(std::move(data));
}

// Large flat faces hide the runs behind them: those are not handed over, and the picture is the same, from inside the
// yard, through its gaps, from outside it, with the mesh mirrored or turned. A parallel projection hides nothing.
TEST_F(Drawing, OfALargeMeshWhatItsOwnWallsHideIsNotHandedOverAndItShowsTheSame) {
  constexpr int kWide = 240;
  Display::Resize(kWide, kWide);
  const Ref<Mesh> shapes = WalledShapes();
  const DynamicMesh& grouped = shapes->packed();
  const int shapesEnd = static_cast<int>(shapes->data().subMeshes[0].size());
  // Each panel is one, and so are the boxes' larger sides.
  EXPECT_EQ(
      std::ranges::count_if(grouped.occluders, [&](const Occluder& face) { return face.firstIndex >= shapesEnd; }), 16);
  DynamicMesh whole;
  whole.vertices = grouped.vertices;
  whole.indices = grouped.indices;
  DynamicMesh runsOnly;
  runsOnly.vertices = grouped.vertices;
  runsOnly.indices = grouped.indices;
  runsOnly.runs = grouped.runs;
  runsOnly.planes = grouped.planes;
  const Ref<Material> oneSided = Create<Material>(shaders::kUnlit);
  const Ref<Material> walls = Create<Material>(shaders::kUnlit);
  walls->doubleSided = true;
  const auto draw = [&](const DynamicMesh& mesh, const Matrix4x4& placing) {
    submitted = [&](DrawList& list) {
      list.Add({.mesh = &mesh, .indexCount = shapesEnd, .material = oneSided, .localToWorld = placing});
      list.Add({.mesh = &mesh, .firstIndex = shapesEnd, .material = walls, .localToWorld = placing});
    };
    FrameLoop::Step();
    Image picture = Display::Capture();
    submitted = nullptr;
    return std::pair(picture, Display::statistics());
  };

  struct Case {
    const char* what;
    Vector3 eye;
    Vector3 angles;
    bool orthographic;
    Matrix4x4 placing;
    bool hides;
  };
  const Case cases[] = {
      {"inside, looking along the ground", {0, 0, 0}, {0, 30, 0}, false, Matrix4x4::identity, true},
      {"inside, looking down at a corner", {0.5f, 2, 0.5f}, {25, 45, 0}, false, Matrix4x4::identity, true},
      {"close to a gap", {0.25f, 0, 3}, {0, 10, 0}, false, Matrix4x4::identity, true},
      {"outside, looking in", {0, 1, -12}, {5, 0, 0}, false, Matrix4x4::identity, true},
      {"the mesh mirrored", {0, 0, 0}, {10, 200, 0}, false, Matrix4x4::Scale({-1, 1, 1}), true},
      {"the mesh turned and moved",
       {0, 0, 0},
       {5, 80, 0},
       false,
       Matrix4x4::TRS({0.5f, -0.3f, 1}, Quaternion::Euler(0, 40, 10), Vector3::one * 1.2f),
       true},
      {"in parallel projection", {0, 0, -8}, {30, 45, 0}, true, Matrix4x4::identity, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    camera->transform()->set_position(each.eye);
    camera->transform()->set_eulerAngles(each.angles);
    camera->orthographic = each.orthographic;
    camera->orthographicSize = 6;
    const auto [wholePicture, wholeStatistics] = draw(whole, each.placing);
    const auto [runsPicture, runsStatistics] = draw(runsOnly, each.placing);
    const auto [cutPicture, cutStatistics] = draw(grouped, each.placing);
    EXPECT_EQ(cutPicture.texels, wholePicture.texels);
    EXPECT_EQ(runsPicture.texels, wholePicture.texels);
    EXPECT_GT(std::ranges::count_if(wholePicture.texels, [](Color32 texel) { return texel.r + texel.g + texel.b > 0; }),
              kWide * kWide / 8);
    if (each.hides) {
      EXPECT_LT(cutStatistics.triangles, runsStatistics.triangles);
    } else {
      EXPECT_EQ(cutStatistics.triangles, runsStatistics.triangles);
    }
    EXPECT_GT(cutStatistics.triangles, 0);
  }
}

// A thing whose box lies wholly behind a large mesh's faces is not handed over at all, and the picture is the same as
// when it is drawn; one that shows anywhere, through a gap, past an edge or in front, is drawn.
TEST_F(Drawing, AThingWhollyBehindALargeMeshsFacesIsNotDrawnAndItShowsTheSame) {
  constexpr int kWide = 240;
  Display::Resize(kWide, kWide);
  const Ref<Material> walls = Create<Material>(shaders::kUnlit);
  walls->doubleSided = true;
  MeshRenderer::AddTo(GameObject::Create("Yard"), WalledShapes(), walls);
  const Ref<Material> red = Create<Material>(shaders::kUnlit);
  red->color = Color::red;
  const Ref<GameObject> box = GameObject::Create("Box");
  box->transform()->set_localScale(Vector3::one * 0.4f);
  const Ref<MeshRenderer> boxRenderer = MeshRenderer::AddTo(box, Mesh::Cube(), red);
  const auto draw = [&](bool asRenderer) { return DrawBox(*boxRenderer, red, asRenderer); };

  struct Case {
    const char* what;
    Vector3 at;
    bool hidden;
  };
  const Case cases[] = {
      {"behind a panel", {-0.75f, 0, 6}, true},
      {"far behind a panel", {-2, -1, 14}, true},
      {"behind a gap", {0.25f, 0, 6}, false},
      {"behind a panel's edge and the gap beside it", {0, 0, 6}, false},
      {"in front of the wall", {-0.75f, 0, 2}, false},
      {"seen over the wall", {-0.75f, 5.6f, 6}, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    box->transform()->set_position(each.at);
    const auto [drawn, drawnCalls] = draw(false);
    const auto [left, leftCalls] = draw(true);
    EXPECT_EQ(left.texels, drawn.texels);
    EXPECT_EQ(leftCalls, each.hidden ? drawnCalls - 1 : drawnCalls);
  }
}

// A wall whose baked light cut it into cells hides a thing behind it across its cells' edges, and the picture is the
// same as when the thing is drawn; a cell missing from the wall lets it show, and it is drawn.
TEST_F(Drawing, AThingBehindAWallCutIntoCellsIsNotDrawnAndItShowsTheSame) {
  constexpr int kWide = 240;
  Display::Resize(kWide, kWide);
  const auto cutWall = [](bool holed) {
    MeshData data = ClosedShapes()->data();
    data.subMeshes.resize(2);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (holed && row == 4 && column == 4) continue;
        const Vector3 corner(-2 + column * 0.5f, -2 + row * 0.5f, 3.5f);
        const int first = static_cast<int>(data.vertices.size());
        for (const Vector3 point :
             {corner, corner + Vector3(0, 0.5f, 0), corner + Vector3(0.5f, 0.5f, 0), corner + Vector3(0.5f, 0, 0)}) {
          data.vertices.push_back(point);
          data.colors.push_back(
              Color32(static_cast<uint8_t>(120 + 10 * row), 90, static_cast<uint8_t>(60 + 20 * column)));
        }
        data.subMeshes[1].insert(data.subMeshes[1].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
    return Create<Mesh>(std::move(data));
  };
  const Ref<Material> walls = Create<Material>(shaders::kUnlit);
  walls->doubleSided = true;
  const Ref<MeshRenderer> yard = MeshRenderer::AddTo(GameObject::Create("Yard"), cutWall(false), walls);
  const Ref<Material> red = Create<Material>(shaders::kUnlit);
  red->color = Color::red;
  const Ref<GameObject> box = GameObject::Create("Box");
  box->transform()->set_position({0.25f, 0.25f, 6});
  box->transform()->set_localScale(Vector3::one * 0.8f);
  const Ref<MeshRenderer> boxRenderer = MeshRenderer::AddTo(box, Mesh::Cube(), red);
  const auto draw = [&](bool asRenderer) { return DrawBox(*boxRenderer, red, asRenderer); };
  for (const bool holed : {false, true}) {
    SCOPED_TRACE(holed ? "a cell missing" : "whole");
    yard->GetComponent<MeshFilter>()->sharedMesh = cutWall(holed);
    const auto [drawn, drawnCalls] = draw(false);
    const auto [left, leftCalls] = draw(true);
    EXPECT_EQ(left.texels, drawn.texels);
    EXPECT_EQ(leftCalls, holed ? drawnCalls : drawnCalls - 1);
    EXPECT_EQ(std::ranges::count(drawn.texels, Color32(255, 0, 0)) > 0, holed);
  }
}

// The grid says a box is hidden only when a face that the device draws fills every cell that the box may cover,
// nearer than all of it.
TEST(Occlusion, ABoxIsHiddenOnlyBehindAFaceThatIsDrawnAndFillsAllItCovers) {
  MeshData data;
  data.subMeshes.resize(1);
  // Two panels across the view 4 m ahead, 1.5 m wide with a gap of 0.5 m between them at x from -0.5 to 0, and a
  // third, smaller than the least occluder, to the side.
  AddPanels(data, 0, {-2, -2, 4}, {1, 0, 0}, 1, 4, {255, 255, 255});
  AddPanels(data, 0, {0, -2, 4}, {1, 0, 0}, 1, 4, {255, 255, 255});
  AddPanels(data, 0, {-2, 2.2f, 4}, {0.1f, 0, 0}, 1, 0.1f, {255, 255, 255});
  DynamicMesh mesh;
  for (const Vector3& point : data.vertices)
    mesh.vertices.push_back({.position = point});
  mesh.indices.assign(data.subMeshes[0].begin(), data.subMeshes[0].end());
  GroupTriangleRuns(mesh, 0, mesh.indexCount());
  FindOccluders(mesh, 0, mesh.indexCount());
  ASSERT_EQ(mesh.occluders.size(), 2);
  EXPECT_EQ(mesh.occluders[0].triangleCount, 2);

  const Ref<Camera> lens = GameObject::Create("Lens")->AddComponent<Camera>();
  lens->fieldOfView = 60;
  const auto hides = [&](const Ref<Material>& material, const Bounds& box, Matrix4x4 placing = Matrix4x4::identity) {
    const Matrix4x4 worldToClip = lens->projectionMatrix() * lens->worldToCameraMatrix();
    OcclusionMap occlusion(320, 320);
    occlusion.Add(mesh, 0, mesh.indexCount(), worldToClip * placing, *material, Mirrors(placing));
    return occlusion.Hides(box, worldToClip);
  };
  const Ref<Material> twoSided = Create<Material>(shaders::kUnlit);
  twoSided->doubleSided = true;
  const Ref<Material> oneSided = Create<Material>(shaders::kUnlit);
  const Ref<Material> blended = Create<Material>(shaders::kUnlitTransparent);
  blended->doubleSided = true;

  struct Case {
    const char* what;
    Bounds box;
    bool hidden;
  };
  const Case cases[] = {
      {"behind the right panel", {{1, 0, 8}, Vector3::one}, true},
      {"behind the left panel", {{-1.25f, 0, 6}, Vector3::one * 0.5f}, true},
      {"behind the gap", {{-0.25f, 0, 8}, Vector3::one * 0.2f}, false},
      {"behind both panels and the gap", {{-0.25f, 0, 8}, {2, 1, 1}}, false},
      {"behind a panel's edge, reaching past it", {{3.2f, 0, 8}, Vector3::one}, false},
      {"in front of a panel", {{1, 0, 3}, Vector3::one * 0.5f}, false},
      {"through a panel", {{1, 0, 4}, Vector3::one}, false},
      {"just behind a panel", {{1, 0, 4.01f}, {0.5f, 0.5f, 0.001f}}, false},
      {"far behind, seen over the panels", {{1, 16, 30}, Vector3::one}, false},
      {"behind the small panel", {{-3.85f, 4.5f, 8}, Vector3::one * 0.01f}, false},
      {"behind the camera", {{0, 0, -5}, Vector3::one}, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    EXPECT_EQ(hides(twoSided, each.box), each.hidden);
    EXPECT_FALSE(hides(blended, each.box));
  }
  // A one-sided face hides only from the side that it faces, mirrored or not.
  const Bounds behind{{1, 0, 8}, Vector3::one};
  const Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
  EXPECT_TRUE(hides(twoSided, {{-1, 0, 8}, Vector3::one}, mirror));
  EXPECT_FALSE(hides(twoSided, behind, mirror));
  const bool fromTheFront = hides(oneSided, behind);
  EXPECT_EQ(hides(oneSided, {{-1, 0, 8}, Vector3::one}, mirror), fromTheFront);
  lens->transform()->set_position({0, 0, 8});
  lens->transform()->set_eulerAngles({0, 180, 0});
  EXPECT_TRUE(hides(twoSided, {{1, 0, 0}, Vector3::one}));
  EXPECT_NE(hides(oneSided, {{1, 0, 0}, Vector3::one}), fromTheFront);
}

// A face whose baked light cuts it into many cells hides what lies behind it as one face, across the edges of its
// cells; one with a cell missing is no such face, and only its cells hide what lies behind each of them.
TEST(Occlusion, AFaceCutIntoCellsHidesAsOneWhereTheyTileIt) {
  const auto wall = [](std::optional<std::pair<int, int>> missing) {
    DynamicMesh mesh;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        if (missing == std::pair(row, column)) continue;
        const Vector3 corner(static_cast<float>(column) - 2, static_cast<float>(row) - 2, 4);
        mesh.AddQuad({.position = corner}, {.position = corner + Vector3::up}, {.position = corner + Vector3(1, 1, 0)},
                     {.position = corner + Vector3::right});
      }
    }
    GroupTriangleRuns(mesh, 0, mesh.indexCount());
    FindOccluders(mesh, 0, mesh.indexCount());
    return mesh;
  };
  const Ref<Camera> lens = GameObject::Create("Lens")->AddComponent<Camera>();
  lens->fieldOfView = 60;
  const Ref<Material> walls = Create<Material>(shaders::kUnlit);
  walls->doubleSided = true;
  const auto hides = [&](const DynamicMesh& mesh, const Bounds& box) {
    const Matrix4x4 worldToClip = lens->projectionMatrix() * lens->worldToCameraMatrix();
    OcclusionMap occlusion(320, 320);
    occlusion.Add(mesh, 0, mesh.indexCount(), worldToClip, *walls, false);
    return occlusion.Hides(box, worldToClip);
  };
  const Bounds acrossCells{{0, 0, 8}, {2, 2, 1}};
  const Bounds behindOneCell{{-0.5f, -0.5f, 12}, Vector3::one * 0.3f};

  const DynamicMesh whole = wall({});
  ASSERT_EQ(whole.occluders.size(), 1);
  EXPECT_EQ(whole.occluders[0].cornerCount, 4);
  EXPECT_TRUE(hides(whole, acrossCells));
  EXPECT_TRUE(hides(whole, behindOneCell));
  EXPECT_FALSE(hides(whole, {{0, 0, 8}, {9, 1, 1}}));  // reaching past its edges
  EXPECT_FALSE(hides(whole, {{0, 0, 3}, Vector3::one}));

  const DynamicMesh holed = wall(std::pair(1, 1));
  EXPECT_EQ(holed.occluders.size(), 15);
  EXPECT_FALSE(hides(holed, acrossCells));
  EXPECT_FALSE(hides(holed, behindOneCell));
  EXPECT_TRUE(hides(holed, {{1.5f, 1.5f, 12}, Vector3::one * 0.3f}));
}

// Faces in one plane whose areas add up to their hull's but that overlap, as two squares overlapping at a corner do,
// leave gaps in the hull as large as the overlap: they are no whole face, and what lies behind a gap is not hidden.
TEST(Occlusion, FacesThatOverlapInOnePlaneAreNoWholeFaceThoughTheirAreasMatchTheHull) {
  DynamicMesh mesh;
  for (const Vector3 corner : {Vector3(-1.5f, -1.5f, 4), Vector3(-0.5f, -0.5f, 4)}) {
    for (const Vector3 cell : {Vector3::zero, Vector3::right, Vector3::up, Vector3(1, 1, 0)}) {
      const Vector3 at = corner + cell;
      mesh.AddQuad({.position = at}, {.position = at + Vector3::up}, {.position = at + Vector3(1, 1, 0)},
                   {.position = at + Vector3::right});
    }
  }
  GroupTriangleRuns(mesh, 0, mesh.indexCount());
  FindOccluders(mesh, 0, mesh.indexCount());
  EXPECT_EQ(mesh.occluders.size(), 8u);
  EXPECT_TRUE(std::ranges::none_of(mesh.occluders, [](const Occluder& each) { return each.cornerCount > 0; }));

  const Ref<Camera> lens = GameObject::Create("Lens")->AddComponent<Camera>();
  lens->fieldOfView = 60;
  const Ref<Material> walls = Create<Material>(shaders::kUnlit);
  walls->doubleSided = true;
  const Matrix4x4 worldToClip = lens->projectionMatrix() * lens->worldToCameraMatrix();
  OcclusionMap occlusion(320, 320);
  occlusion.Add(mesh, 0, mesh.indexCount(), worldToClip, *walls, false);
  // Behind the gaps between the squares and the corners of their hull.
  EXPECT_FALSE(occlusion.Hides({{1.66f, -1.66f, 8}, Vector3::one * 0.1f}, worldToClip));
  EXPECT_FALSE(occlusion.Hides({{-1.66f, 1.66f, 8}, Vector3::one * 0.1f}, worldToClip));
  // Behind the squares.
  EXPECT_TRUE(occlusion.Hides({{-1.5f, -1.5f, 8}, Vector3::one * 0.3f}, worldToClip));
  EXPECT_TRUE(occlusion.Hides({{1.5f, 1.5f, 8}, Vector3::one * 0.3f}, worldToClip));
  DestroyImmediate(lens->gameObject());
}

TEST(TriangleRuns, RunsCutEachSubMeshInOrderIntoNeighboursAndOnlyThoseSeenAreHandedOver) {
  const Ref<Mesh> floor = TiledFloor();
  const DynamicMesh& mesh = floor->packed();
  int first = 0;
  auto run = mesh.runs.begin();
  for (const std::vector<int>& subMesh : floor->data().subMeshes) {
    const int end = first + static_cast<int>(subMesh.size());
    for (int reached = first; reached < end; ++run) {
      ASSERT_NE(run, mesh.runs.end());
      EXPECT_EQ(run->firstIndex, reached);
      EXPECT_LE(run->indexCount, 3 * 64);
      const Vector3 size = run->bounds.size();
      EXPECT_LE(std::max({size.x, size.y, size.z}), 8);
      reached += run->indexCount;
      EXPECT_LE(reached, end);
    }
    first = end;
  }
  EXPECT_EQ(run, mesh.runs.end());

  // A camera on the strip of the third sub-mesh, looking along it, sees it whole and nothing of the floor's far side.
  const auto view = [](Vector3 eye, Vector3 angles) {
    const Ref<Camera> lens = GameObject::Create("Lens")->AddComponent<Camera>();
    lens->fieldOfView = 60;
    lens->transform()->set_position(eye);
    lens->transform()->set_eulerAngles(angles);
    return Frustum(lens->projectionMatrix() * lens->worldToCameraMatrix());
  };
  const int red = static_cast<int>(floor->data().subMeshes[0].size());
  const int strip = static_cast<int>(mesh.indices.size()) - 8 * 6;
  std::vector<uint32_t> seen;
  EXPECT_EQ(SeeRuns(mesh, strip, 8 * 6, view({40.5f, 0, -3}, {8, 0, 0}), seen), RunsSeen::All);
  EXPECT_EQ(SeeRuns(mesh, 0, red / 2, view({40.5f, 0, -3}, {8, 0, 0}), seen), RunsSeen::None);
  // Looking down from above the floor, only the runs around the spot below.
  const Frustum fromAbove = view({10, 4, 0}, {90, 0, 0});
  ASSERT_EQ(SeeRuns(mesh, 0, red, fromAbove, seen), RunsSeen::Some);
  EXPECT_LT(seen.size(), red / 10);
  for (const uint32_t index : seen) {
    EXPECT_GT(mesh.vertices[index].position.x, 3);
    EXPECT_LT(std::abs(mesh.vertices[index].position.z), 12);
  }
  // A range that does not start and end where runs do is handed over whole.
  EXPECT_EQ(SeeRuns(mesh, 6, red - 6, fromAbove, seen), RunsSeen::All);
  EXPECT_EQ(SeeRuns(mesh, 0, red - 3, fromAbove, seen), RunsSeen::All);
  DynamicMesh ungrouped;
  ungrouped.vertices = mesh.vertices;
  ungrouped.indices = mesh.indices;
  EXPECT_EQ(SeeRuns(ungrouped, 0, red, fromAbove, seen), RunsSeen::All);
}

TEST(Showcase, ASceneBringsItsAtmosphereAndTakesItAway) {
  SceneManager::LoadScene("Showcase");
  FrameLoop::StepFor(1.5f);
  EXPECT_TRUE(RenderSettings::fog);
  Display::SaveScreenshot(TestFolders::Screenshot("render_showcase"));
  Camera::main()->transform()->set_eulerAngles({-28, 140, 0});
  Display::SaveScreenshot(TestFolders::Screenshot("render_sky"));

  SceneManager::LoadScene("Blank");
  FrameLoop::StepFor(0.1f);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_TRUE(Renderer::Active().empty());
}

// A window manager gives the window the input focus on the press that brings it forward; without this the video
// layer drops that press, and the first click on a game behind another window is lost.
TEST(Display, TheClickThatBringsTheWindowForwardReachesTheGame) {
  gl::Window::Require();
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

// The game's first frames run while the display and the graphics driver load: they draw and present nothing and see
// no window, and the first frame once the display has opened draws.
TEST(Display, FramesRunWhileTheDisplayOpensAndTheFirstOnceItHasOpenedDraws) {
  if (gl::Window::IfOpen() != nullptr) GTEST_SKIP() << "the process has its window already";
  SceneManager::LoadScene("Blank");
  Display::StartOpeningOffscreen(64, 48);
  int undrawn = 0;
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (bool wasOpening = true; wasOpening && std::chrono::steady_clock::now() < patience;) {
    wasOpening = Display::stillOpening();
    FrameLoop::Step();
    if (wasOpening && !Display::stillOpening()) break;  // It opened during the frame, which may have drawn.
    EXPECT_EQ(Display::drawsThisFrame(), !wasOpening);
    Display::Present();
    if (wasOpening) ++undrawn;
  }
  EXPECT_GT(undrawn, 0) << "the driver loaded before the first frame";
  ASSERT_FALSE(Display::stillOpening());
  FrameLoop::Step();
  EXPECT_TRUE(Display::drawsThisFrame());
  EXPECT_NE(gl::Window::IfOpen(), nullptr);
  Display::Present();
  EXPECT_EQ(Display::Capture().width, 64);
}

// What the first picture would wait for is made on the thread that opens the display: a texture of one colour, which
// then takes only the blocks applied to it, and the screen's picture. Each shows what one made the usual way shows.
TEST(Display, TexturesMadeWhileTheDisplayOpensShowWhatTheyHold) {
  if (gl::Window::IfOpen() != nullptr) GTEST_SKIP() << "the process has its window already";
  SceneManager::LoadScene("Blank");
  const Color32 fill(255, 255, 255, 0);
  Display::StartOpeningOffscreen(kSide, kSide);
  Texture2D::StartFillingOnDevice(kSide, kSide, fill);
  std::thread::id openedOn;
  ASSERT_TRUE(gl::Window::WhileOpening([&openedOn] { openedOn = std::this_thread::get_id(); }));
  const Ref<Texture2D> ahead = Create<Texture2D>(Image::Filled(kSide, kSide, fill));
  ahead->UseFilledOnDevice(fill);
  // Another of the same size but not filled so takes nothing, and is sent whole.
  const Ref<Texture2D> other = Create<Texture2D>(Image::Filled(kSide, kSide, Color32(10, 20, 30, 255)));
  other->UseFilledOnDevice(Color32(10, 20, 30, 255));
  for (int row = 5; row < 9; ++row) {
    for (int column = 3; column < 40; ++column) {
      ahead->image().At(column, row) = Color32(200, 10, 10, 255);
    }
  }
  ahead->ApplyBlock(3, 5, 37, 4);

  Display::FinishOpening();
  EXPECT_NE(openedOn, std::thread::id());
  EXPECT_NE(openedOn, std::this_thread::get_id());
  EXPECT_FALSE(gl::Window::WhileOpening([] {})) << "work taken on after the display opened";
  const Ref<RenderTexture> target = Create<RenderTexture>(kSide, kSide, 0);
  const auto shown = [&target](const Ref<Texture2D>& texture) {
    Graphics::Blit(texture, target);
    return target->ReadImage();
  };
  EXPECT_EQ(shown(ahead).texels, ahead->image().texels);
  EXPECT_EQ(shown(other).texels, other->image().texels);
  // Applied whole, what was made ahead no longer stands for it.
  ahead->image().At(0, 0) = Color32(0, 0, 255, 255);
  ahead->Apply();
  EXPECT_EQ(shown(ahead).texels, ahead->image().texels);

  // The screen's picture, made ahead for its size, starts clear and shows what is drawn.
  FrameLoop::Step();
  Display::Present();
  const Image first = Display::Capture();
  ASSERT_EQ(first.width, kSide);
  EXPECT_EQ(first.At(kMiddle, kMiddle), Color32(0, 0, 0, 255));
}

TEST(Display, WithNoScreenAWindowIsRefusedAndSaysWhatIsMissing) {
  if (gl::Window::IfOpen() != nullptr) GTEST_SKIP() << "the process has its window already";
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    unsetenv(variable);
  try {
    Display::OpenWindow({.title = "Nowhere"});
    ADD_FAILURE() << "a window opened with nothing to show it on";
  } catch (const NotSupported& error) {
    EXPECT_TRUE(std::string_view(error.what()).find("needs a display") != std::string_view::npos) << error.what();
  }
  EXPECT_EQ(gl::Window::IfOpen(), nullptr);
}

}  // namespace
}  // namespace quenzo
