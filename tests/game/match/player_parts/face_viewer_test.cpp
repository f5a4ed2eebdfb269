#include "game/match/player_parts/face_viewer.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

// The name over a player, as the player's prefab carries it, seen by a camera at the origin looking along z.
struct NameInView {
  Ref<Camera> camera;
  Ref<Transform> name;

  NameInView() {
    const Ref<GameObject> eye = GameObject::Create("Eye");
    eye->set_tag("MainCamera");
    camera = eye->AddComponent<Camera>();
    const auto prefab = Resources::Load<GameObject>(PlayerController::kPrefab);
    const Ref<Transform> shipped = prefab->transform()->Find("NameText");
    EXPECT_TRUE(shipped);
    const Ref<GameObject> copy = Instantiate(shipped->gameObject());
    copy->transform()->SetParent(nullptr);
    copy->SetActive(true);
    name = copy->transform();
  }
  ~NameInView() {
    Destroy(camera->gameObject());
    Destroy(name->gameObject());
  }

  // Height on the screen, in pixels, of the name's own unit of height at this depth.
  float HeightAt(float depth) {
    name->set_position({0.3f, 0.2f, depth});
    FrameLoop::Step();
    const Vector3 foot = name->position();
    const Vector3 head = foot + Vector3::up * name->localScale().y;
    return camera->WorldToScreenPoint(head).y - camera->WorldToScreenPoint(foot).y;
  }
};

// A name a step away is no bigger on the screen than one across a room, and one far off does not fade to a dot.
TEST(FaceViewer, ANameKeepsItsScreenSizeNearAndFar) {
  NameInView view;
  const float steady = view.HeightAt(6);
  ASSERT_GT(steady, 0);
  for (const float depth : {0.7f, 1.f, 2.f, 4.f, 9.f, 12.f})
    EXPECT_NEAR(view.HeightAt(depth), steady, steady * 0.05f) << "at a depth of " << depth;
  // Farther still it may shrink, but only as a thing in the world does.
  EXPECT_LT(view.HeightAt(40), steady);
  EXPECT_GT(view.HeightAt(40), steady * 0.25f);
}

}  // namespace
}  // namespace quenzo
