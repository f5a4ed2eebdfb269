/*
 * Steps tweens by quarters of a second and checks the position they give and the ends they report.
 * The fixture's tween goes from 0 to 8 in one second, so a quarter moves it by 2.
 */
#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/tweens/ui_play_tween.h"
#include "engine/ui/tweens/widget_tweens.h"

namespace quenzo {
namespace {

class WidgetTweenTest : public testing::Test {
 protected:
  // A count of 0 reads the position without running a frame.
  float XAfterQuarters(int count) {
    for (int i = 0; i < count; ++i) {
      FrameLoop::Step(0.25f);
    }
    return object->transform()->localPosition().x;
  }

  Ref<GameObject> object = GameObject::Create();
  Ref<TweenPosition> tween = TweenPosition::Begin(object, 1, {8, 0, 0});
};

TEST_F(WidgetTweenTest, PlaysOnceOnRealTimeAndCanBeReversed) {
  // Scaled time stands still, so any movement comes from real time.
  Time::set_timeScale(0);
  int finishes = 0;
  tween->onFinished.Add(tween, [&] { ++finishes; });
  EXPECT_EQ(XAfterQuarters(1), 2);
  EXPECT_EQ(XAfterQuarters(5), 8);
  EXPECT_FALSE(tween->enabled());
  tween->PlayReverse();
  EXPECT_EQ(XAfterQuarters(1), 6);
  EXPECT_EQ(XAfterQuarters(5), 0);
  EXPECT_EQ(finishes, 2);
}

TEST_F(WidgetTweenTest, PingPongTurnsAtBothEnds) {
  tween->style = UITweenStyle::PingPong;
  // Four quarters reach 8 and the fifth comes back to 6. The ninth is one past the turn at 0,
  // which gives 2.
  EXPECT_EQ(XAfterQuarters(5), 6);
  EXPECT_EQ(XAfterQuarters(4), 2);
  EXPECT_EQ(XAfterQuarters(1), 4);
}

TEST_F(WidgetTweenTest, AnEntranceReplaysWhenItsObjectIsShownAgain) {
  tween->replayOnShow = true;
  EXPECT_EQ(XAfterQuarters(6), 8);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(XAfterQuarters(0), 0);
  EXPECT_EQ(XAfterQuarters(4), 8);
}

TEST_F(WidgetTweenTest, APlayerRestartsItsGroupAndReportsTheLastToEnd) {
  // This tween lasts eight quarters and the position's only four, so after six quarters the group
  // has not ended, and after nine it has.
  TweenScale::Begin(object, 2, Vector3::zero);
  XAfterQuarters(9);
  const Ref<UIPlayTween> player = object->AddComponent<UIPlayTween>();
  int finishes = 0;
  player->onFinished.Add(player, [&] { ++finishes; });
  player->PlayForward();
  EXPECT_EQ(XAfterQuarters(1), 2);
  XAfterQuarters(5);
  EXPECT_EQ(finishes, 0);
  XAfterQuarters(3);
  EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace quenzo
