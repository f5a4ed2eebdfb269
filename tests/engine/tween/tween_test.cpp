/*
 * Runs tweens on a transform by stepping the frame loop in quarter seconds, then compares where
 * the target stands with values worked by hand. The fixture's moves are linear, so a value partway
 * is the start plus the distance times the elapsed fraction. The ease curves are sampled directly,
 * without frames.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

class TweenTest : public testing::Test {
 protected:
  TweenParms MoveTo(float x) {
    return TweenParms().Prop(TweenProperties::LocalPosition(target), {x, 0, 0}).Ease(EaseType::Linear);
  }
  float X() const { return target->localPosition().x; }
  static void Quarters(int count) {
    for (int i = 0; i < count; ++i) {
      FrameLoop::Step(0.25f);
    }
  }

  Ref<Transform> target = GameObject::Create()->transform();
};

TEST(EaseTest, CurvesAreContinuousAndKeepTheirNumbers) {
  for (const EaseType ease : EnumValues<EaseType>()) {
    for (int i = 0; i < 2000; ++i) {
      // Samples lie as far apart as the 0.0005 offset below, so neighbouring pairs meet and the
      // last ends at about 1.
      const float t = static_cast<float>(i) / 2000;
      ASSERT_NEAR(EvaluateEase(ease, t), EvaluateEase(ease, t + 0.0005f), 0.04f) << EnumName(ease) << " at " << t;
    }
  }
  // Built from raw numbers, so renumbering the enumerators can fail here though no curve changed.
  EXPECT_NEAR(EvaluateEase(EaseType{3}, 0.25f), 0.1464f, 1e-4f);
  EXPECT_FLOAT_EQ(EvaluateEase(EaseType{6}, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(EvaluateEase(EaseType{7}, 0.5f), 0.125f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnce) {
  int completions = 0;
  Tweens::To(target, 1, MoveTo(8).Delay(0.5f).OnComplete([&] { ++completions; }));
  Quarters(1);
  EXPECT_TRUE(Tweens::IsTweening(target));
  target->set_localPosition({4, 0, 0});
  Quarters(3);
  // Half a second has run since the delay ended: 4 + (8 - 4) * 0.5 = 6. A start read at creation
  // would give 4.
  EXPECT_FLOAT_EQ(X(), 6);
  Quarters(6);
  EXPECT_FLOAT_EQ(X(), 8);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(target));
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTimeStands) {
  Time::set_timeScale(0);
  Tweens::To(target, 1, MoveTo(8));
  Tweens::To(target, 1, TweenParms().Prop(TweenProperties::LocalScale(target), Vector3::zero).Unscaled());
  Quarters(4);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(target->localScale(), Vector3::zero);
}

TEST_F(TweenTest, AKilledOrOrphanedTweenStopsWithoutItsCallback) {
  Tweens::To(target, 1, MoveTo(8).OnComplete([] { FAIL(); }));
  Quarters(1);
  EXPECT_EQ(Tweens::Kill(target), 1);
  Quarters(4);
  EXPECT_FLOAT_EQ(X(), 2);

  Tweens::To(target, 1, MoveTo(8).OnComplete([] { FAIL(); }));
  Destroy(target->gameObject());
  Quarters(5);
}

TEST_F(TweenTest, ANewTweenTakesOverOnlyThePropertiesItMoves) {
  Tweens::EnableOverwriteManager();
  Tweens::To(target, 2, MoveTo(8).Prop(TweenProperties::LocalScale(target), Vector3::zero));
  Quarters(1);
  Tweens::To(target, 0.5f, MoveTo(-1));
  // The first tween's 2 seconds run out here too; had it kept x, it would end at 8.
  Quarters(8);
  EXPECT_FLOAT_EQ(X(), -1);
  EXPECT_EQ(target->localScale(), Vector3::zero);
}

TEST_F(TweenTest, AnglesTurnTheShortWayRound) {
  target->set_localEulerAngles({0, 340, 0});
  Tweens::To(target, 1, TweenParms().Prop(TweenProperties::LocalEulerAngles(target), {}).Ease(EaseType::Linear));
  Quarters(2);
  // Halfway from 340 to 360 is 350; the long way down to 0 would give 170.
  EXPECT_NEAR(target->localEulerAngles().y, 350, 0.01f);
}

TEST_F(TweenTest, ASequencePlaysItsPartsThereAndBack) {
  const auto sequence = Tweens::NewSequence(TweenParms().Loops(kLoopForever, LoopType::Yoyo));
  sequence->Append(Tweens::To(target, 0.5f, MoveTo(4)));
  sequence->Append(Tweens::To(target, 0.5f, MoveTo(10)));
  Quarters(1);
  EXPECT_EQ(X(), 0) << "it waits for Play";
  sequence->Play();
  // The second part starts where the first ended, so its middle is 4 + (10 - 4) * 0.5 = 7.
  for (const float expected : {2, 4, 7, 10, 7, 4, 2, 0, 2, 4, 7}) {
    Quarters(1);
    EXPECT_FLOAT_EQ(X(), expected);
  }
  // Counts one, though two parts move the target.
  EXPECT_EQ(Tweens::Kill(target), 1);
}

}  // namespace
}  // namespace quenzo
