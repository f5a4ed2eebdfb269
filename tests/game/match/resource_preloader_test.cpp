#include "game/match/setup/resource_preloader.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"

namespace quenzo {
namespace {

TEST(ResourcePreloader, HoldsThePrefabsWithoutMakingThemAndOutlivesTheScene) {
  const Ref<ResourcePreloader> preloader = GameObject::Create("Preloader")->AddComponent<ResourcePreloader>();
  // Nothing is read until it is asked to read behind what is shown; then a few milliseconds a frame.
  EXPECT_TRUE(preloader->get_Prefabs().empty());
  FrameLoop::Step();
  EXPECT_FALSE(preloader->get_IsLoaded());
  ResourcePreloader::LoadBehind();
  for (int frame = 0; frame < 1000 && !preloader->get_IsLoaded(); ++frame)
    FrameLoop::Step();
  ASSERT_TRUE(preloader->get_IsLoaded());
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
