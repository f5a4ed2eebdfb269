#include "game/match/setup/pre_render_camera.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/frame_loop.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/state/match_type.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Tells, as it goes, what it was called, where it stood and under whom.
class Witness : public ScriptBehaviour {
 public:
  void OnDestroy() override {
    names.push_back(gameObject()->name());
    parents.push_back(transform()->parent() ? transform()->parent()->name() : "");
    heights.push_back(transform()->position().y);
  }
  static inline std::vector<std::string> names;
  static inline std::vector<std::string> parents;
  static inline std::vector<float> heights;
};

// An enemy prefab whose first child is a red block, and whose second is one that must not be drawn.
Ref<GameObject> EnemyPrefab(const std::string& name) {
  const Ref<GameObject> prefab = GameObject::CreateDormant(name);
  for (const char* part : {"Shown", "Hidden"}) {
    const Ref<GameObject> child = GameObject::Create(part, prefab->transform());
    const Ref<MeshRenderer> renderer = MeshRenderer::AddTo(child, Mesh::Cube(), Material::Plain(shaders::kUnlit));
    renderer->material()->color = std::string_view(part) == "Shown" ? Color::red : Color::green;
    child->AddComponent<Witness>();
  }
  return prefab;
}

TEST(PreRenderCamera, TakesOnlyTheFirstMarkThatCloningLeaves) {
  const struct {
    const char* name;
    const char* kept;
  } cases[] = {{"Body(Clone)", "Body"},
               {"Body", "Body"},
               {"Body(Clone)(Clone)", "Body(Clone)"},
               {"(Clone) Body", " Body"},
               {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(PreRenderCamera::WithoutCloneSuffix(c.name), c.kept) << c.name;
}

TEST(PreRenderCamera, DrawsTheSpawnersEnemiesOnceIntoItsTargetAndThenLeavesWithItsRig) {
  Display::Resize(64, 64);
  MatchType::Current().IsMultiplayer = true;  // The spawner itself stays still.
  const Ref<GameObject> enemies = GameObject::Create("Enemies");
  enemies->set_tag(WaveSpawner::kTag);
  const Ref<WaveSpawner> spawner = enemies->AddComponent<WaveSpawner>();
  MatchType::Current().IsMultiplayer = false;
  const Ref<GameObject> prefab = EnemyPrefab("EnemyBrute");
  spawner->enemyPrefabs = {prefab, nullptr, GameObject::CreateDormant("EnemyEmpty")};

  const Ref<GameObject> rig = SpawnObject(
      "{position: [0, -3000, 0], children: [{name: Stage, children: [{name: Camera, rotation: [90, 0, 0], "
      "Camera: {enabled: false, clearFlags: SolidColor, backgroundColor: [0, 0, 1, 1]}, "
      "PreRenderCamera: {renderCamera: .}}]}]}");
  const Ref<PreRenderCamera> pre = rig->GetComponentInChildren<PreRenderCamera>();
  const Ref<GameObject> lamp = GameObject::Create("Lamp");
  pre->cleanupObjects = {lamp};
  const Ref<RenderTexture> target = pre->renderTarget;
  ASSERT_TRUE(target);
  EXPECT_EQ(target->width(), 32);
  EXPECT_EQ(target->height(), 32);
  EXPECT_EQ(target->depth(), 24);
  EXPECT_EQ(pre->renderCamera->targetTexture, target);
  EXPECT_FALSE(pre->renderCamera->useOcclusionCulling);

  FrameLoop::Step();
  EXPECT_FALSE(rig) << "the rig is gone, and the camera with it";
  EXPECT_FALSE(lamp);
  // The red block was drawn 20 below the camera, in the middle of its view, over the blue it clears to.
  const Image image = target->ReadImage();
  const Color32 middle = image.At(16, 16);
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.b, 50);
  EXPECT_EQ(image.At(0, 0).b, 255);

  // Of the prefab only its first child was cloned, renamed, under the camera's parent.
  EXPECT_EQ(Witness::names, std::vector<std::string>{"Shown"});
  EXPECT_EQ(Witness::parents, std::vector<std::string>{"Stage"});
  ASSERT_EQ(Witness::heights.size(), 1u);
  EXPECT_FLOAT_EQ(Witness::heights[0], -3020);
  EXPECT_EQ(prefab->transform()->childCount(), 2);
}

}  // namespace
}  // namespace quenzo
