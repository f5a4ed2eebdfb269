#include "game/match/setup/resource_preloader.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"

namespace quenzo {
namespace {

TEST(ResourcePreloader, HoldsThePrefabsWithoutMakingThemAndOutlivesTheScene) {
  const Ref<ResourcePreloader> preloader = GameObject::Create("Preloader")->AddComponent<ResourcePreloader>();
  const size_t held = preloader->get_Prefabs().size();
  EXPECT_GT(held, 5u);
  for (const Ref<GameObject>& prefab : preloader->get_Prefabs())
    EXPECT_FALSE(prefab->activeInHierarchy());
  SceneManager::LoadScene("Blank");
  FrameLoop::Step();
  FrameLoop::Step();
  ASSERT_TRUE(preloader);
  EXPECT_EQ(preloader->get_Prefabs().size(), held);
}

}  // namespace
}  // namespace quenzo
