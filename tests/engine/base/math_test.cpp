/*
 * Pins the conventions of the vector, rotation, matrix, geometry, colour and random code. Fixed
 * cases settle handedness, rotation order and rounding, while seeded random rotations check that
 * independent routes to one result agree. Degenerate input has to give a defined answer instead of
 * NaN or an error.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"

namespace quenzo {
namespace {

// The message names both arguments again, so pass expressions without side effects.
#define EXPECT_CLOSE(a, b) EXPECT_LT(Vector3::Distance(a, b), 2e-3f) << (a) << " against " << (b)

TEST(Maths, SpaceIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_CLOSE(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
  EXPECT_CLOSE(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
  // Z turns right to up, X turns up to forward, and Y turns forward back to right. Another order
  // would end elsewhere.
  EXPECT_CLOSE(Quaternion::Euler(90, 90, 90) * Vector3::right, Vector3::right);
  EXPECT_CLOSE(Quaternion::Euler(-10, 20, -30).eulerAngles(), Vector3(350, 20, 330));
  // With X at 90 degrees, Y and Z turn about the same axis, so just their difference, 40 - 10 =
  // 30, can be recovered. It is reported as Y, with Z at 0.
  EXPECT_CLOSE(Quaternion::Euler(90, 40, 10).eulerAngles(), Vector3(90, 30, 0));
}

TEST(Maths, RotationsAndMatricesAgreeWithOneAnother) {
  Random::set_seed(1);
  for (int i = 0; i < 500; ++i) {
    const Quaternion turn = Random::rotation();
    const Vector3 point = Random::onUnitSphere();
    EXPECT_EQ(Quaternion::Euler(turn.eulerAngles()), turn);
    EXPECT_EQ(Quaternion::LookRotation(turn * Vector3::forward, turn * Vector3::up), turn);
    EXPECT_CLOSE(Quaternion::FromToRotation(point, turn * point) * point, turn * point);
    // Opposite directions have a zero cross product, so the turn needs some other perpendicular
    // axis.
    EXPECT_CLOSE(Quaternion::FromToRotation(point, -point) * point, -point);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp({}, turn, 0.25f), {}), Quaternion::Angle(turn, {}) / 4, 0.01f);

    const Matrix4x4 pose = Matrix4x4::TRS({1, 2, 3}, turn, {2, -1, 0.5f});
    EXPECT_CLOSE(pose.MultiplyPoint(point), turn * Vector3::Scale(point, {2, -1, 0.5f}) + Vector3(1, 2, 3));
    // The shift by -9 puts the point's z between -8 and -4, which keeps the perspective divide
    // well away from zero.
    const Matrix4x4 view = Matrix4x4::Perspective(60, 1.5f, 1, 10) * Matrix4x4::Translate({0, 0, -9}) * pose;
    EXPECT_CLOSE(view.inverse().MultiplyPoint(view.MultiplyPoint(point)), point);
  }
}

TEST(Maths, DegenerateInputGivesUsableAnswers) {
  EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
  EXPECT_EQ(Vector3::Angle(Vector3::zero, -Vector3::one), 0);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  EXPECT_CLOSE(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
  EXPECT_EQ(Matrix4x4::Scale(Vector3::zero).inverse(), Matrix4x4::zero);
  // Casting infinity to int is undefined in C++, so the result has to be clamped first.
  EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), std::numeric_limits<int>::max());
}

TEST(Maths, HalvesRoundToEvenAndAnglesGoTheShortWay) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // The short way from 10 to 350 is -20 degrees, and half of that lands on 0.
  EXPECT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
}

TEST(Maths, SmoothDampArrivesWithoutOvershooting) {
  float value = 0;
  float velocity = 200;
  // 120 frames of 1/60 second make two seconds, ten times the smoothing time.
  for (int frame = 0; frame < 120; ++frame) {
    value = Mathf::SmoothDamp(value, 5, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    EXPECT_LE(value, 5);
  }
  EXPECT_NEAR(value, 5, 1e-3f);
}

TEST(Maths, RaysMeetBoxesAndPlanesOnlyAhead) {
  const Bounds box({0, 0, 5}, {2, 2, 2});
  float distance = 0;
  EXPECT_TRUE(box.IntersectRay(Ray({}, Vector3::forward), &distance));
  // The box is centred at z = 5 with size 2, so its near face is at 4.
  EXPECT_EQ(distance, 4);
  EXPECT_FALSE(box.IntersectRay(Ray({}, Vector3::back)));
  EXPECT_FALSE(box.IntersectRay(Ray({0, 2, 0}, Vector3::forward)));
  EXPECT_TRUE(Plane(Vector3::up, Vector3(0, -3, 0)).Raycast(Ray({}, Vector3::down), distance));
  EXPECT_EQ(distance, 3);
}

TEST(Maths, ColoursSurviveHexAndHsv) {
  const Color color = Color::Parse("#12c4f0").value();
  Vector3 hsv;
  Color::RGBToHSV(color, hsv.x, hsv.y, hsv.z);
  EXPECT_EQ(Color::HSVToRGB(hsv.x, hsv.y, hsv.z).ToHex(), "12C4F0");
  EXPECT_EQ(Color::Parse("#00000000"), Color::clear);
  EXPECT_FALSE(Color::Parse("#12c4fg"));
}

TEST(Random, IntegerRangesLeaveOutTheUpperBoundAndRepeatWithTheSeed) {
  const auto draw = [] {
    // Seeding inside the lambda makes both draws start from the same state.
    Random::set_seed(7);
    std::vector<int> values(100);
    std::ranges::generate(values, [] { return Random::Range(-1, 2); });
    return values;
  };
  const std::vector<int> values = draw();
  EXPECT_EQ(std::set(values.begin(), values.end()), (std::set{-1, 0, 1}));
  EXPECT_EQ(draw(), values);
  EXPECT_EQ(Random::Range(0, 0), 0);
}

}  // namespace
}  // namespace quenzo
