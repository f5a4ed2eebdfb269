/*
 * Tests the animation of objects: curves by themselves, the reading of clips and controllers, the
 * Animation component with its fades, layers and events, and the Animator with its states. The
 * tests on a scene build an object from YAML with Spawn, let frames go by with Run, and then look
 * at the arm, the leg and the calls that the listener has noted. The frames last a sixteenth of a
 * second, which a float holds exactly, so many poses are compared for equality.
 */
#include "engine/animation/animation.h"

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/passed_events.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_widget.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

using Calls = std::vector<std::string>;

class ClipListener : public ScriptBehaviour {
 public:
  // What is described here is what YAML can name: tracks drive glow and tint, events call the
  // three methods.
  static void Describe(Schema<ClipListener>& schema) {
    schema.Field("glow", &ClipListener::glow)
        .Field("tint", &ClipListener::tint)
        .Method("Say", &ClipListener::Say)
        .Method("Count", &ClipListener::Count)
        .Method("Vanish", &ClipListener::Vanish);
  }

  void Say(std::string text) { calls.push_back(std::move(text)); }
  void Count(int number) { calls.push_back(std::to_string(number)); }
  void Vanish() { DestroyImmediate(gameObject()); }

  float glow = 0;
  Color tint = Color::white;
  Calls calls;
};

QUENZO_REGISTER(ClipListener);

// An object with an arm and a leg at rest 1 above it, animated by the component given.
class AnimationTest : public testing::Test {
 protected:
  // Another call turns the fixture's references to a new object and does not destroy the one
  // before. The arm lies a level down, at body/arm, though clips name it just "arm"; the leg's
  // rest turn and scale tell tracks measured from rest apart from those that set a value outright.
  void Spawn(std::string_view component) {
    object = SpawnObject(
        fmt::format("{{ClipListener: {{}}, children: [{{name: body, children: [{{name: arm, position: [0, 1, 0]}}]}},"
                    " {{name: leg, position: [0, 1, 0], rotation: [0, 90, 0], scale: 2}}], {}}}",
                    component));
    animation = object->GetComponent<Animation>();
    animator = object->GetComponent<Animator>();
    listener = object->GetComponent<ClipListener>();
    arm = object->transform()->Find("body/arm");
    leg = object->transform()->Find("leg");
  }

  // In steps that add up exactly.
  static void Run(float seconds) {
    // Run(0.25f) makes four steps; a time between two sixteenths is rounded up to a whole step.
    for (int step = 0; step < seconds * 16; ++step) {
      FrameLoop::Step(1.0f / 16);
    }
  }

  std::string AnimatorState() const { return animator->GetCurrentAnimatorStateInfo().name; }

  Ref<GameObject> object;
  Ref<Animation> animation;
  Ref<Animator> animator;
  Ref<ClipListener> listener;
  Ref<Transform> arm;
  Ref<Transform> leg;
};

TEST(AnimationCurve, FollowsItsEases) {
  // Where no ease is named it is smooth, 3t² - 2t³: a quarter of the way gives 0.15625, and of 8
  // that is 1.25. A list without times spreads its keys evenly, so [0, 4, 8, 12] has 4 at a third
  // and 8 at two thirds, and 6 between them.
  const struct {
    const char* keys;
    float time;
    float value;
  } cases[] = {{"[0, 8]", 0.25f, 1.25f},
               {"[0, 4, 8, 12]", 0.5f, 6},
               {"[0, 8, 8, 0]", 0.5f, 8},
               {"{0: 0, 2 linear: 8}", 0.5f, 2},
               {"{0: 0, 1 in: 8}", 0.5f, 2},
               {"{0: 0, 1 out: 8}", 0.5f, 6},
               {"{0: 0, 1 back: 8}", 0.5f, 8.7f},
               {"{0: 3, 1 step: 8}", 0.99f, 3},
               {"{0: 3, 1 step: 8}", 1, 8},
               {"{1: 3, 2: 8}", 0, 3},
               {"[[0, 0], [0.1, 1], [0.85, 1], [1, 0]]", 0.1f, 1},
               {"[[0, 0], [0.1, 1], [0.85, 1], [1, 0]]", 0.5f, 1},
               {"[[0, 0], [0.1, 1], [0.85, 1], [1, 0]]", 1, 0},
               {"[[0, 1], [1, 0]]", 0.9f, 0.028f},
               {"5", 9, 5}};
  // A named ease shapes the stretch that ends at its key: halfway, "in" has gone a quarter and
  // "out" three quarters, "back" has overshot 8, and "step" holds the old value until the key's
  // own time.
  for (const auto& [keys, time, value] : cases) {
    EXPECT_NEAR(ContentNode::Parse(keys).As<AnimationCurve>().Evaluate(time), value, 0.001f) << keys;
  }
  // The line climbs from 0 at time 1 to 4 at time 2. Before it, ping-pong mirrors 0.75 to 1.25,
  // which gives 1; after it, the loop brings 3.75 back to 1.75, which gives 3.
  AnimationCurve wave = AnimationCurve::Linear(1, 0, 2, 4);
  wave.preWrapMode = WrapMode::PingPong;
  wave.postWrapMode = WrapMode::Loop;
  EXPECT_FLOAT_EQ(wave.Evaluate(0.75f), 1);
  EXPECT_FLOAT_EQ(wave.Evaluate(3.75f), 3);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

// A curve's key is one number; a key of several, or a pair that is not [time, value], is refused where it stands.
TEST(AnimationCurve, AKeyOfSeveralNumbersIsRefusedWithItsFileAndLine) {
  for (const char* keys : {"[[0, 1, 2], [1, 0]]", "[[0, 0], 1]", "[0, [1, 2]]", "{0: [1, 2], 1: 0}", "[[1, 0], [0, 1]]",
                           "[[0, [1]], [1, 0]]", "{0: 0, 1: '#ff0000'}"}) {
    try {
      ContentNode::Parse(std::string("\n") + keys, "fade.yaml").As<AnimationCurve>();
      ADD_FAILURE() << keys << " was read";
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("fade.yaml:2")) << keys;
    }
  }
}

TEST(AnimationClip, FaultyContentIsRefused) {
  // In turn: an unknown track, a list of keys with no clip length to spread over, times that run
  // backwards, an unknown ease, turn and rotation on the same part, single numbers where a move
  // needs three, and an event after the clip's end.
  for (const char* clip :
       {"tracks: {arm: {spin: 1}}", "tracks: {arm: {turn.x: [0, 1]}}", "tracks: {arm: {turn.x: {1: 0, 0.5: 1}}}",
        "tracks: {arm: {turn.x: {1 wobble: 0}}}", "tracks: {arm: {turn.x: 1, rotation.y: 1}}",
        "{length: 1, tracks: {arm: {move: [0, 1]}}}", "{length: 1, events: [{time: 2, call: Say}]}"}) {
    EXPECT_THROW(AnimationClip::Load(ContentNode::Parse(clip)), ContentError) << clip;
  }
  // One goes to a state that is not there, the other waits for a parameter that is not declared.
  for (const char* controller : {"states: {A: {next: {to: B}}}", "states: {A: {next: {to: A, when: go}}}"}) {
    EXPECT_THROW(RuntimeAnimatorController::Load(ContentNode::Parse(controller)), ContentError) << controller;
  }
}

TEST_F(AnimationTest, AClipDrivesEveryKindOfTrackAndKeepsItsLastPose) {
  Spawn(R"(Animation: {clip: Show, clips: {Show: {length: 1, ease: linear, tracks: {
      arm: {position.x: [0, 4], active: {0: true, 0.75: false}},
      leg: {move: [[0, 0, 0], [0, 2, 0]], turn.x: [0, 60], grow: [1, 2]},
      tail: {turn.x: [0, 60]},
      .: {ClipListener.glow: [0, 8], ClipListener.tint.a: [1, 0]}}}}})");
  // Halfway, position.x is set outright to 2, while the leg's tracks are measured from rest: 1 + 1
  // up, 30 degrees on top of its own 90, and a scale of 2 times 1.5. The track of the absent tail
  // must not hinder the others.
  Run(0.5f);
  EXPECT_EQ(arm->localPosition(), Vector3(2, 1, 0));
  EXPECT_EQ(leg->localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(leg->localRotation(), Quaternion::Euler(30, 90, 0));
  EXPECT_EQ(leg->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(listener->glow, 4);
  EXPECT_EQ(listener->tint, Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(arm->gameObject()->activeSelf());

  Run(1);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FALSE(arm->gameObject()->activeSelf());
  EXPECT_EQ(leg->localPosition(), Vector3(0, 3, 0));

  animation->Play("Show");
  animation->GetState("Show")->set_normalizedTime(0.25f);
  // Applies the pose without a frame going by: a quarter of the way is 2 of the glow's 8.
  animation->Sample();
  EXPECT_EQ(listener->glow, 2);
}

// Each clip drives the parts through its own tracks, however often the clips take turns.
TEST_F(AnimationTest, ClipsThatTakeTurnsOnAPartEachDriveItByTheirOwnTracks) {
  Spawn(R"(Animation: {clip: Hold, wrapMode: Loop, clips: {
      Hold: {length: 1, tracks: {leg: {move.x: 4, turn.x: 30, grow: 2}}},
      Sway: {length: 1, ease: linear, tracks: {leg: {turn.x: [0, 60]}, arm: {move.x: [0, 8]}}}}})");
  // Sway's 15 degrees must be measured from the rest pose and not from the 30 where Hold left the
  // leg. The second round has Hold follow Sway in the same way.
  for (int turn = 0; turn < 2; ++turn) {
    animation->Play("Hold", PlayMode::StopAll);
    Run(0.25f);
    EXPECT_EQ(leg->localPosition(), Vector3(4, 1, 0)) << turn;
    EXPECT_EQ(leg->localRotation(), Quaternion::Euler(30, 90, 0)) << turn;
    EXPECT_EQ(leg->localScale(), Vector3(4, 4, 4)) << turn;

    animation->Play("Sway", PlayMode::StopAll);
    Run(0.25f);
    EXPECT_EQ(leg->localRotation(), Quaternion::Euler(15, 90, 0)) << turn;
    EXPECT_FLOAT_EQ(arm->localPosition().x, 2) << turn;
    animation->Stop();
  }
}

// A track of one key sets the same every frame: one measured from the rest pose keeps to it, and one that sets some
// axes of a position leaves the others as scripts have moved them since.
TEST_F(AnimationTest, ATrackOfOneKeyLeavesWhatItDoesNotSet) {
  Spawn(R"(Animation: {clip: Hold, wrapMode: Loop, clips: {Hold: {length: 1, tracks: {
      arm: {position.x: 4}, leg: {turn.x: 30}}}}})");
  Run(0.25f);
  EXPECT_EQ(arm->localPosition(), Vector3(4, 1, 0));
  EXPECT_EQ(leg->localRotation(), Quaternion::Euler(30, 90, 0));

  // Both parts are moved behind the clip's back. The arm gets its x of 4 again and keeps the new y
  // of 5; the leg's turn is still added to the rotation it had at rest.
  arm->set_localPosition({0, 5, 0});
  leg->set_localRotation(Quaternion::identity);
  Run(0.25f);
  EXPECT_EQ(arm->localPosition(), Vector3(4, 5, 0));
  EXPECT_EQ(leg->localRotation(), Quaternion::Euler(30, 90, 0));
}

// A clip played again looks its parts up afresh: one put in the place of a part that went, or one that was missing,
// is driven, and a part that stayed goes on being driven with the others.
TEST_F(AnimationTest, AClipPlayedAgainDrivesThePartsThatTookThePlaceOfOthers) {
  Spawn(R"(Animation: {clips: {Sway: {length: 1, ease: linear, tracks: {
      arm: {move.x: [0, 8]}, leg: {turn.x: [0, 60]}, tail: {move.y: [0, 4]}}}}})");
  animation->Play("Sway");
  Run(0.25f);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 2);
  animation->Stop();

  DestroyImmediate(arm->gameObject());
  const Ref<Transform> newArm = SpawnObject("{name: arm, position: [0, 1, 0]}")->transform();
  newArm->gameObject()->set_name("arm");
  newArm->SetParent(object->transform()->Find("body"), false);
  const Ref<Transform> tail = SpawnObject("{name: tail}")->transform();
  tail->gameObject()->set_name("tail");
  tail->SetParent(object->transform(), false);
  // Parts are looked up by name here, so the new arm and the tail must be named and in place by
  // now.
  animation->Play("Sway");
  Run(0.5f);
  EXPECT_FLOAT_EQ(newArm->localPosition().x, 4);
  EXPECT_FLOAT_EQ(tail->localPosition().y, 2);
  EXPECT_EQ(leg->localRotation(), Quaternion::Euler(30, 90, 0));
}

TEST_F(AnimationTest, AClipDrivesAWidgetThroughItsSetters) {
  Spawn(R"(UIWidget: {}, Animation: {clip: Fade, clips: {Fade: {length: 1, ease: linear, tracks: {
      .: {UIWidget.alpha: [1, 0], UIWidget.width: [100, 200]}}}}})");
  Run(0.25f);
  EXPECT_FLOAT_EQ(object->GetComponent<UIWidget>()->alpha(), 0.75f);
  EXPECT_EQ(object->GetComponent<UIWidget>()->width(), 125);
}

TEST_F(AnimationTest, EventsFireOnceEachTimeTheyArePassed) {
  // Each case runs 1.75 seconds over a clip of 1. The loop passes its end once, so "end" and
  // "start" both come between the 7s; ping-pong turns round there and meets only the 7 again. At
  // speed 40 a single step covers 2.5 seconds, and the events must still come once each and in
  // order.
  const struct {
    WrapMode mode;
    float speed;
    Calls calls;
  } cases[] = {{WrapMode::Once, 1, {"start", "7", "end"}},
               {WrapMode::Once, -1, {"end", "7", "start"}},
               {WrapMode::ClampForever, 40, {"start", "7", "end"}},
               {WrapMode::Loop, 1, {"start", "7", "end", "start", "7"}},
               {WrapMode::Loop, -1, {"end", "7", "start", "end", "7"}},
               {WrapMode::PingPong, 1, {"start", "7", "end", "7"}}};
  for (const auto& [mode, speed, calls] : cases) {
    Spawn(R"(Animation: {clips: {Talk: {length: 1, events: [
        {time: 0, call: Say, string: start}, {time: 0.5, call: Count, int: 7}]}}})");
    animation->GetClip("Talk")->AddEvent({1, "Say", "end"});
    animation->GetState("Talk")->wrapMode = mode;
    animation->GetState("Talk")->speed = speed;
    animation->Play("Talk");
    Run(1.75f);
    EXPECT_EQ(listener->calls, calls) << EnumName(mode) << speed;
    // ClampForever goes on counting as playing while it holds its last pose.
    EXPECT_EQ(animation->IsPlaying("Talk"), mode != WrapMode::Once);
  }
}

TEST_F(AnimationTest, ACrossFadeAskedForEveryFrameEndsOnTimeAndRestsWhatItDoesNotDrive) {
  Spawn(R"(Animation: {clip: Walk, wrapMode: Loop, clips: {
      Walk: {length: 1, tracks: {arm: {move.x: 4}, leg: {move.x: 4}}}, Idle: {length: 1, tracks: {arm: {move.x: 8}}}}})");
  // A request for the fade already under way must let it go on: begun anew each frame, it would
  // not get past its first step.
  const auto fadeFor = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      animation->CrossFade("Idle", 0.5f);
      Run(1.0f / 16);
    }
  };
  // Four frames are half of the fade, so the clips weigh the same: the arm's 4 and 8 mix to 6, and
  // the leg, which Idle does not drive, is halfway back to its rest.
  fadeFor(4);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 6);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 2);
  fadeFor(4);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 8);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 0);
  EXPECT_FALSE(animation->IsPlaying("Walk"));
}

TEST_F(AnimationTest, AHigherLayerBorrowsOnlyItsOwnParts) {
  Spawn(R"(Animation: {clip: Walk, clips: {Walk: {length: 1, wrap: Loop, tracks: {arm: {move.x: 4}, leg: {move.x: 4}}},
      Shoot: {length: 0.5, tracks: {arm: {move.x: 9}}}}})");
  // On a layer of its own, Shoot does not stop Walk but covers its arm with 9, while Walk goes on
  // driving the leg. When Shoot's half second is over, the arm falls back to Walk's 4.
  animation->GetState("Shoot")->layer = 1;
  animation->Play("Shoot");
  Run(0.25f);
  EXPECT_EQ(arm->localPosition().x, 9);
  EXPECT_EQ(leg->localPosition().x, 4);
  Run(0.5f);
  EXPECT_EQ(arm->localPosition().x, 4);
}

// Whether anything plays, through each way that a clip starts or stops.
TEST_F(AnimationTest, WhetherItPlaysFollowsEveryWayAClipStartsAndStops) {
  Spawn(R"(Animation: {clip: Walk, wrapMode: Loop, clips: {Walk: {length: 1, tracks: {arm: {move.x: 4}}},
      Shoot: {length: 0.5, wrap: Once, tracks: {arm: {move.x: 9}}}, Wave: {length: 1, tracks: {leg: {move.x: 2}}}}})");
  EXPECT_TRUE(animation->isPlaying());
  animation->set_enabled(false);
  EXPECT_FALSE(animation->isPlaying());
  animation->set_enabled(true);
  EXPECT_TRUE(animation->IsPlaying("Walk"));
  animation->Stop("Walk");
  EXPECT_FALSE(animation->isPlaying());

  animation->Play("Shoot");
  Run(1);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(arm->localPosition().x, 9);

  animation->Play("Walk");
  animation->CrossFade("Wave", 0.25f);
  Run(0.5f);
  EXPECT_FALSE(animation->IsPlaying("Walk"));
  EXPECT_TRUE(animation->isPlaying());
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());

  // On two layers Walk and Wave play side by side, so removing one must leave the other counted as
  // playing.
  animation->GetState("Wave")->layer = 1;
  animation->Play("Walk");
  animation->Play("Wave");
  animation->RemoveClip("Wave");
  EXPECT_TRUE(animation->isPlaying());
  Run(0.25f);
  EXPECT_EQ(arm->localPosition().x, 4);
  animation->RemoveClip("Walk");
  EXPECT_FALSE(animation->isPlaying());
  // With no clip left, nothing may write to the arm, so the value set by hand has to stay.
  arm->set_localPosition({1, 1, 0});
  Run(0.25f);
  EXPECT_EQ(arm->localPosition().x, 1);
}

// A state is found by its own name first, and by its clip's name only when no state has the name.
TEST_F(AnimationTest, AStateIsFoundByItsNameBeforeByItsClips) {
  Spawn(R"(Animation: {clips: {Walk: {length: 1}, Wave: {length: 1}}})");
  const Ref<AnimationClip> walk = animation->GetClip("Walk");
  const Ref<AnimationClip> wave = animation->GetClip("Wave");
  // The names are crossed on purpose: the clip Walk ends up in the state Stroll, and the state
  // Walk plays the clip Wave. Once that state is removed, "Walk" can be found by Stroll's clip
  // alone.
  animation->AddClip(walk, "Stroll");
  animation->RemoveClip("Walk");
  animation->AddClip(wave, "Walk");
  EXPECT_EQ(animation->GetState("Walk")->clip, wave);
  EXPECT_EQ(animation->GetState("Wave")->name(), "Wave");
  animation->RemoveClip("Walk");
  EXPECT_EQ(animation->GetState("Walk")->name(), "Stroll");
  EXPECT_FALSE(animation->GetState("Run"));
}

TEST_F(AnimationTest, AnEventMayDestroyItsObject) {
  // Both events fall in one step. The first destroys the object along with its listener, so the
  // step has to end without calling Count on what is gone.
  Spawn("Animation: {clip: Go, clips: {Go: {events: [{time: 0.5, call: Vanish}, {time: 0.5, call: Count}]}}}");
  Run(1);
  EXPECT_FALSE(object);
}

TEST_F(AnimationTest, AnAnimatorFollowsItsParameters) {
  Spawn(R"(Animator: {unscaledTime: true, controller: {
      parameters: {open: trigger, ready: false, taps: 0},
      states: {
        Idle: {next: {to: Opening, when: [open, ready]}},
        Opening: {next: {to: Open}, clip: &lid {length: 1, ease: linear, tracks: {arm: {position.x: [0, 4]}},
                                               events: [{time: end, call: Say, string: wide}]}},
        Open: {next: {to: Closing, when: not ready}},
        Closing: {clip: *lid, speed: -2, next: {to: Idle}},
        Broken: {clip: {length: 1, events: [{time: 0, call: Say, string: crack}]}}},
      any: {to: Broken, when: taps > 2}}})");
  Time::set_timeScale(0);
  // Idle waits for both parameters, so the trigger alone changes nothing, but it stays raised
  // until it is used.
  animator->SetTrigger("open");
  Run(0.5f);
  EXPECT_EQ(AnimatorState(), "Idle");
  animator->SetBool("ready", true);
  Run(0.5f);
  EXPECT_EQ(arm->localPosition().x, 2);
  Run(1);
  EXPECT_EQ(AnimatorState(), "Open");
  EXPECT_EQ(arm->localPosition().x, 4);
  EXPECT_EQ(listener->calls, Calls{"wide"});

  animator->SetBool("ready", false);
  // Closing plays the shared clip backwards from its end at double speed: a quarter of a second
  // takes it back by half, from 4 to 2.
  Run(0.25f);
  EXPECT_EQ(arm->localPosition().x, 2);
  animator->SetBool("ready", true);
  Run(1);
  EXPECT_EQ(AnimatorState(), "Idle") << "the trigger was used up";

  listener->calls.clear();
  // The rule under "any" goes on holding in Broken itself, yet "crack" is heard once in two
  // seconds: the state must not be entered anew each frame.
  animator->SetInteger("taps", 3);
  Run(2);
  EXPECT_EQ(listener->calls, Calls{"crack"});
  object->SetActive(false);
  EXPECT_EQ(AnimatorState(), "Idle");
}

// Raised, an event that nothing here describes would be dropped without a word: the content's check names it, once.
TEST_F(AnimationTest, TheContentsCheckNamesAnEventThatNoComponentBesideTheAnimatorHears) {
  Spawn(R"(Animator: {controller: {states: {
      Idle: {clip: {length: 1, events: [{time: 0, call: Say, string: hi}, {time: 1, call: Shout}]}},
      Loud: {clip: {length: 1, events: [{time: 0.5, call: Shout}]}}}}})");
  const Ref<RuntimeAnimatorController> controller = animator->runtimeAnimatorController();
  // Two clips call Shout and it is still named once; Say is left out because ClipListener
  // describes it.
  EXPECT_THAT(animation::UnheardEvents(*object, controller->animationClips()),
              testing::ElementsAre(testing::HasSubstr("the method Shout that a clip's event calls")));
  // Without the script Say goes unheard as well, and it comes first, as the first clip calls it
  // before Shout.
  DestroyImmediate(listener);
  EXPECT_THAT(animation::UnheardEvents(*object, controller->animationClips()),
              testing::ElementsAre(testing::HasSubstr("method Say "), testing::HasSubstr("method Shout ")));
}

}  // namespace
}  // namespace quenzo
