#include "game/menus/match/direction_pointers.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/target_marker.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

// A camera at the origin looking along z, two arrows for nearby targets and one for a target shown while live, and the
// local player at the origin.
struct Pointers {
  Pointers() {
    camera = GameObject::Create("Camera")->transform();
    DirectionPointers::cachedCamera = camera->gameObject()->AddComponent<Camera>();
    const Ref<GameObject> ring = GameObject::Create("Ring");
    for (const PointerKind kind : {PointerKind::Nearby, PointerKind::Nearby, PointerKind::WhileLive}) {
      const Ref<GameObject> arrow = GameObject::Create("Arrow");
      arrow->transform()->SetParent(ring->transform());
      arrow->AddComponent<UISprite>();
      arrow->AddComponent<TargetMarker>()->kind = kind;
      arrow->SetActive(false);
    }
    pointers = ring->AddComponent<DirectionPointers>();
    const Ref<GameObject> items = GameObject::Create("Items");
    ItemManager::sharedManager = items->AddComponent<ItemManager>();
    const Ref<PlayerController> player = GameObject::CreateDormant("Player")->AddComponent<PlayerController>();
    player->myTransform = player->transform();
    PlayerController::SetLocal(player);
  }

  // The first ring stays the only one, so each test's ring goes with its test.
  ~Pointers() {
    DestroyImmediate(pointers->gameObject());
    DirectionPointers::Instance = nullptr;
    DirectionPointers::cachedCamera = nullptr;
  }

  Ref<PointerTarget> Target(Vector3 at, PointerKind kind = PointerKind::Nearby) const {
    const Ref<GameObject> object = GameObject::Create("Target");
    object->transform()->set_position(at);
    const Ref<PointerTarget> target = object->AddComponent<PointerTarget>();
    target->kind = kind;
    return target;
  }

  Ref<TargetMarker> ArrowOf(const Ref<PointerTarget>& target) const {
    for (const Ref<TargetMarker>& arrow : pointers->GetComponentsInChildren<TargetMarker>(true)) {
      if (arrow->target == target) return arrow;
    }
    return nullptr;
  }

  Ref<Transform> camera;
  Ref<DirectionPointers> pointers;
};

TEST(DirectionPointers, AnArrowStandsOnItsRingAtTheBearingOfItsTarget) {
  const Pointers ring;
  const struct {
    Vector3 at;
    Vector2 arrow;
  } cases[] = {{{0, 0, 5}, {0, 200}}, {{5, 0, 0}, {200, 0}}, {{-5, 0, 0}, {-200, 0}}, {{0, 0, -5}, {0, -200}}};
  for (const auto& [at, arrow] : cases) {
    const Ref<PointerTarget> target = ring.Target(at);
    ring.pointers->AddTarget(target);
    ring.pointers->AddTarget(target);  // Once is enough.
    EXPECT_EQ(ring.pointers->get_ActiveCount(), 1u);
    FrameLoop::Step(0.1f);
    const Vector3 place = ring.ArrowOf(target)->transform()->localPosition();
    EXPECT_NEAR(place.x, arrow.x, 1e-3f) << at;
    EXPECT_NEAR(place.y, arrow.y, 1e-3f) << at;
    ring.pointers->RemoveTarget(target);
    EXPECT_EQ(ring.pointers->get_ActiveCount(), 0u);
  }
}

// A kind that points only at what is out of view: no arrow while the target is ahead of the camera, one behind.
TEST(DirectionPointers, AnArrowForWhatIsOutOfViewStepsAsideWhileItsTargetIsSeen) {
  const Pointers ring;
  ring.pointers->kindSettings = {{PointerKind::Nearby, 10, 200, true}};
  const Ref<PointerTarget> target = ring.Target({0, 0, 5});
  ring.pointers->AddTarget(target);
  FrameLoop::Step(0.1f);
  const Ref<TargetMarker> arrow = ring.ArrowOf(target);
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  target->transform()->set_position({0, 0, -5});
  FrameLoop::Step(0.1f);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_NEAR(arrow->transform()->localPosition().y, -200, 1e-3f);
  // Ahead, above or below the view, as something on the ground close by: the player needs no turn.
  for (const Vector3 at : {Vector3{0.5f, 0, 5}, Vector3{0, -8, 1}}) {
    target->transform()->set_position(at);
    FrameLoop::Step(0.1f);
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << at;
  }
}

TEST(DirectionPointers, ATargetOutOfRangeLosesItsArrowUntilItComesBack) {
  const Pointers ring;
  const Ref<PointerTarget> target = ring.Target({0, 0, 10.5f});
  ring.pointers->AddTarget(target);
  EXPECT_FALSE(ring.pointers->IsInRange(target));
  FrameLoop::Step(0.1f);
  EXPECT_TRUE(ring.ArrowOf(target)->outOfRange);
  target->transform()->set_position({0, 0, 9});
  FrameLoop::Step(0.1f);
  EXPECT_FALSE(ring.ArrowOf(target)->outOfRange);
  EXPECT_TRUE(ring.ArrowOf(target)->gameObject()->activeSelf());
}

TEST(DirectionPointers, ArrowsRunOutByKindAndComeBackWhenReleased) {
  const Pointers ring;
  const Ref<PointerTarget> first = ring.Target({0, 0, 1});
  const Ref<PointerTarget> second = ring.Target({0, 0, 2});
  const Ref<PointerTarget> third = ring.Target({0, 0, 3});
  const Ref<PointerTarget> far = ring.Target({0, 0, 500}, PointerKind::WhileLive);
  for (const Ref<PointerTarget>& target : {first, second, third, far})
    ring.pointers->AddTarget(target);
  EXPECT_EQ(ring.pointers->get_ActiveCount(), 3u);
  EXPECT_FALSE(ring.ArrowOf(third));
  EXPECT_TRUE(ring.pointers->IsInRange(far));  // Kind 1 reaches a thousand units.
  ring.pointers->gameObject()->SetActive(false);
  EXPECT_EQ(ring.pointers->get_ActiveCount(), 0u);
  ring.pointers->gameObject()->SetActive(true);
  ring.pointers->AddTarget(third);
  EXPECT_TRUE(ring.ArrowOf(third));
}

// A released arrow swells and fades over its 0.3 s before it goes; one that keeps its target just goes, and one bound
// again while it fades stays shown.
TEST(TargetMarker, AReleasedArrowSwellsAndFadesOutUnlessItIsBoundAgain) {
  const Pointers ring;
  // A target of the arrow's own, which the ring does not know.
  const Ref<Component> target = GameObject::Create("Target")->transform();
  const Ref<TargetMarker> arrow = ring.pointers->GetComponentsInChildren<TargetMarker>(true)[0];
  const auto look = [&] { return std::pair(arrow->get_Widget()->alpha(), arrow->transform()->localScale().x); };
  FrameLoop::Step(0.1f);
  arrow->Show(target);
  arrow->Release();
  // Each look that differs from the one before, frame by frame until the arrow goes.
  std::vector<std::pair<float, float>> looks;
  for (int frame = 0; frame < 10 && arrow->gameObject()->activeSelf(); ++frame) {
    if (looks.empty() || looks.back() != look()) looks.push_back(look());
    FrameLoop::Step(0.1f);
  }
  ASSERT_EQ(looks.size(), 3u);
  for (size_t i = 0; i < looks.size(); ++i) {
    const std::pair<float, float> expected[] = {{0.7f, 1.333f}, {0.4f, 1.667f}, {0.1f, 2.0f}};
    EXPECT_NEAR(looks[i].first, expected[i].first, 1e-3f) << i;
    EXPECT_NEAR(looks[i].second, expected[i].second, 1e-3f) << i;
  }
  EXPECT_FALSE(arrow->gameObject()->activeSelf());

  arrow->Show(target);
  arrow->Hide();
  FrameLoop::Step(0.1f);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  EXPECT_EQ(look(), std::pair(1.0f, 1.0f));

  arrow->Show(target);
  arrow->Release();
  FrameLoop::Step(0.1f);
  ASSERT_LT(look().first, 1);
  arrow->Show(target);
  for (int frame = 0; frame < 5; ++frame)
    FrameLoop::Step(0.1f);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_EQ(look(), std::pair(1.0f, 1.0f));
}

}  // namespace
}  // namespace quenzo
