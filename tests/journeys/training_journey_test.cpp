// The training as a player on a keyboard and mouse meets it between its lessons.

#include <array>

#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/online/profile/profile_window.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/training/training_dummy.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/moves.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

using TrainingJourney = Journey;

constexpr char kWalkWithKeys[] = "Walk with W A S D to the green ring";
constexpr char kWalkByTouch[] = "Use the stick on the left to walk to the green ring";

// A pause frees the mouse, and the hints still name the keys after Resume, by the button or by Escape; a finger on
// the screen turns them to touch.
TEST_F(TrainingJourney, AfterAPauseTheHintsStillNameTheKeys) {
  Play(FreshProfile(), [](Game& game) {
    game.FailOnLayoutFaults(true);
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.WaitToSee("Move the mouse to look around", 2);
    // Paused during the first lesson, the mouse is free again: the hint says to click the view, as it did at first.
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Resume");
    game.WaitUntil("the training to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Click the view, then move the mouse to look around"));
    EXPECT_FALSE(game.Sees("Drag on the right to look around")) << "the first lesson speaks of touch after a pause";
    game.LookAtScreen("resumed in the first lesson");
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    for (int frame = 0; frame < 20; ++frame) {
      game.Look({14, 0});
      game.Step();
    }
    game.WaitToSee(kWalkWithKeys);
    for (const bool byButton : {true, false}) {
      game.Back();
      game.WaitToSee("Paused");
      byButton ? game.Tap("Resume") : game.Back();
      game.WaitUntil("the training to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
      game.Wait(0.5f);
      EXPECT_FALSE(Cursor::IsCaptured());
      EXPECT_TRUE(game.Sees(kWalkWithKeys)) << (byButton ? "after Resume" : "after Escape");
      EXPECT_FALSE(game.Sees(kWalkByTouch));
      game.LookAtScreen(byButton ? "resumed by the button" : "resumed by escape");
      game.TapTheView();
      ASSERT_TRUE(Cursor::IsCaptured());
    }
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Resume");
    Game::TouchDown(1, Game::OpenViewPoint());
    game.Step();
    InputFeed::TouchUp(1);
    game.WaitToSee(kWalkByTouch, 2);
  });
}

// The knife's dummy is marked from afar; close up, where the marker would stand among the weapons along the top of
// the HUD, it steps out of sight.
TEST_F(TrainingJourney, TheKnifeDummysMarkerKeepsClearOfTheWeaponsCloseUp) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    const Ref<GameObject> dummy = game.Find("KnifeTarget");
    ASSERT_TRUE(dummy);
    dummy->GetComponent<TrainingDummy>()->BeginRise(0);
    const Ref<Transform> markerPlace = dummy->transform()->Find("Marker");
    ASSERT_TRUE(markerPlace);
    const Ref<GameObject> marker = markerPlace->gameObject();
    ASSERT_TRUE(marker);
    game.WaitUntil("the marker", [&] { return marker->activeInHierarchy(); }, 5);
    const auto markerSeen = [&] {
      const auto parts = marker->GetComponentsInChildren<Renderer>();
      return !parts.empty() && std::ranges::all_of(parts, [](const Ref<Renderer>& part) { return part->enabled(); });
    };
    const Vector3 feet = dummy->transform()->position();
    TurnTowards(game, feet + Vector3{0, 1.3f, 0});
    game.Wait(0.2f);
    EXPECT_TRUE(markerSeen()) << "the marker hidden from afar";
    game.Screenshot("training_knife_dummy_afar");
    // The weapons' bottom edge, as a fraction of the view's height from its foot.
    const float weaponsFoot = 1 - 170.0f / 720;
    for (const float reach : {3.0f, 2.0f, 1.3f}) {
      WalkTo(game, feet, reach);
      TurnTowards(game, feet + Vector3{0, 1.3f, 0});
      game.Wait(0.2f);
      const Vector3 top = Camera::main()->WorldToViewportPoint(marker->transform()->position() + Vector3{0, 0.25f, 0});
      EXPECT_TRUE(!markerSeen() || top.y < weaponsFoot) << "the marker among the weapons at " << reach << " m";
      game.Screenshot(fmt::format("training_knife_dummy_{}cm", static_cast<int>(reach * 100)));
    }
  });
}

// A target knocked down lies flat on the lane to the gate, and a player walks straight over it.
TEST_F(TrainingJourney, AKnockedDownTargetLeavesTheWayFree) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.TapAt({900, 420});
    for (int frame = 0; frame < 20; ++frame) {
      game.Look({14, 0});
      game.Step();
    }
    game.WaitToSee(kWalkWithKeys);
    const Ref<GameObject> target = game.Find("Target1");
    ASSERT_TRUE(target);
    const Ref<TrainingDummy> dummy = target->GetComponent<TrainingDummy>();
    dummy->BeginRise(0);
    game.WaitUntil("the target to stand", [&] { return dummy->IsStanding(); }, 5);
    for (int hit = 0; hit < 3; ++hit) {
      dummy->RegisterHit(false);
      game.Wait(0.4f);
    }
    game.WaitUntil("the target to fall", [&] { return dummy->IsDead(); }, 5);
    game.Wait(1.5f);
    const Vector3 lying = target->transform()->position();
    const Vector3 beyond = lying + Vector3{0, 0, 2.5f};
    // Straight on from a few steps before it to a step past it, over where it lies.
    WalkTo(game, lying - Vector3{0, 0, 3}, 0.3f);
    TurnTowards(game, beyond);
    game.Wait(0.3f);
    const Vector3 from = Position();
    const Vector3 way = Vector3{beyond.x - from.x, 0, beyond.z - from.z}.normalized();
    float aside = 0;
    game.Hold(KeyCode::W);
    for (int step = 0; step < 40 && Position().z < beyond.z; ++step) {
      TurnTowards(game, beyond);
      game.Wait(0.1f);
      const Vector3 gone = Position() - from;
      aside = std::max(aside, std::abs(gone.x * way.z - gone.z * way.x));
    }
    game.Release(KeyCode::W);
    EXPECT_GT(Position().z, beyond.z) << "the target lying on the lane stopped the player";
    EXPECT_LT(aside, 0.3f) << "the target lying on the lane pushed the player aside";
  });
}

// A newcomer who leaves the training by the pause menu comes to the menu under the name that the game gave him: his
// own is asked only after the armoury's first visit, which comes after the training.
TEST_F(TrainingJourney, LeftByThePauseMenuItLeavesTheNewcomerHisGivenName) {
  Play(FreshProfile(), [](Game& game) {
    game.FailOnLayoutFaults(true);
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    game.TapAt({900, 420});
    for (int frame = 0; frame < 20; ++frame) {
      game.Look({14, 0});
      game.Step();
    }
    game.WaitToSee(kWalkWithKeys);
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Leave match");
    game.WaitForScene("MainMenu");
    AwaitMenu(game);
    game.Wait(3);
    game.LookAtScreen("the menu after leaving the training");
    EXPECT_FALSE(game.Sees("Your name")) << "the name is asked before the armoury's first visit";
    EXPECT_EQ(ProfileWindow::GetNickname(), ProfileWindow::GetDefaultNickname());
  });
}

// From the path, each shot of the rifle at a target's drawn head, with the crosshair held on it and the sight down,
// lands on the head: the ring of a head hit shows, and three such shots knock the target down.
TEST_F(TrainingJourney, AShotAtATargetsDrawnHeadIsAHeadHit) {
  Play(FreshProfile(), [](Game& game) {
    ComeToTheTargets(game);
    ASSERT_TRUE(EffectRingAlt::Instance);
    // A head hit's ring plays where the target stands; the ring of a body hit is another.
    const auto headRingsAt = [](Vector3 feet) {
      return std::ranges::count_if(EffectRingAlt::Instance->GetComponentsInChildren<PooledEffect>(),
                                   [&](const Ref<PooledEffect>& effect) {
                                     return Vector3::Distance(effect->transform()->position(), feet) < 0.05f;
                                   });
    };
    for (const char* name : {"Target0", "Target1", "Target2"}) {
      const Ref<GameObject> target = game.Find(name);
      ASSERT_TRUE(target);
      const Ref<TrainingDummy> dummy = target->GetComponent<TrainingDummy>();
      game.WaitUntil("the target to stand", [&] { return dummy->IsStanding(); }, 5);
      // The middle of the head as the dummy's model draws it, above its feet.
      const Vector3 head = target->transform()->position() + Vector3{0, 2.11f, 0};
      for (int shot = 0; shot < 3; ++shot) {
        for (int settle = 0; settle < 3; ++settle) {
          AimAt(game, head, 90, 0.25f);
          game.Wait(0.2f);
        }
        const auto ringsBefore = headRingsAt(target->transform()->position());
        game.MouseDown(0);
        game.Step();
        game.MouseUp(0);
        game.Step();
        EXPECT_GT(headRingsAt(target->transform()->position()), ringsBefore)
            << "shot " << shot << " at the head of " << name;
        if (shot == 0 && target == game.Find("Target1")) game.Screenshot("training_head_shot");
        game.Wait(0.5f);
      }
      EXPECT_TRUE(dummy->IsDead()) << name << " stands after three shots at its head";
    }
  });
}

// From the path, shots with the crosshair held on the middle of a target's painted rings land on its board, from the
// hip and through the sight alike: each takes a hit off the target, and three knock it down.
TEST_F(TrainingJourney, ShotsAtATargetsRingsFromTheHipAndThroughTheSightHitItsBoard) {
  Play(FreshProfile(), [](Game& game) {
    ComeToTheTargets(game);
    const Ref<WeaponScope> scope = PlayerController::Local()->scope;
    // Which shots at each target go through the sight.
    const std::array<std::array<bool, 3>, 3> sighted{{{false, false, false}, {true, true, true}, {false, true, false}}};
    const std::array<const char*, 3> names{"Target0", "Target1", "Target2"};
    for (size_t index = 0; index < names.size(); ++index) {
      const Ref<GameObject> target = game.Find(names[index]);
      ASSERT_TRUE(target);
      const Ref<TrainingDummy> dummy = target->GetComponent<TrainingDummy>();
      game.WaitUntil("the target to stand", [&] { return dummy->IsStanding(); }, 5);
      // The middle of the rings as the dummy's model paints them, above its feet.
      const Vector3 rings = target->transform()->position() + Vector3{0, 1.39f, 0};
      for (size_t shot = 0; shot < 3; ++shot) {
        if (sighted[index][shot] != scope->IsZoomed()) {
          game.MouseDown(1);
          game.Step();
          game.MouseUp(1);
          game.Wait(0.6f);
        }
        for (int settle = 0; settle < 3; ++settle) {
          AimAt(game, rings, 90, 0.25f);
          game.Wait(0.2f);
        }
        const int before = dummy->HitsLeft();
        // A click, pressed and let go within one frame.
        game.MouseDown(0);
        game.MouseUp(0);
        game.Step();
        game.Step();
        EXPECT_EQ(dummy->HitsLeft(), before - 1)
            << "shot " << shot << (sighted[index][shot] ? " through the sight" : " from the hip") << " at the rings of "
            << names[index];
        game.Wait(0.5f);
      }
      EXPECT_TRUE(dummy->IsDead()) << names[index] << " stands after three shots at its rings";
    }
  });
}

}  // namespace
}  // namespace quenzo
