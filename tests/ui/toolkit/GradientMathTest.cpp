/*
 * Checks gradient arithmetic against fixed expected values. MakeTransform takes a rectangle and a
 * direction, which DirectionFromAngle can supply, and TransformPoint then carries points into a
 * unit square turned about (0.5, 0.5). BlendCorners and QuadCorners use the same kind of
 * normalised coordinates, with y upwards. The tests share constants but no changing state.
 */
#include "ui/toolkit/GradientMath.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Vector2;

constexpr float kTolerance = 1e-5f;
// A 200 x 100 graphic centred on its pivot.
constexpr Rect kRect{-100.0f, -50.0f, 200.0f, 100.0f};

struct TransformCase {
  const char* name;
  Vector2 direction;
  // Where the bottom-left, bottom-right, top-left and top-right corners land.
  Vector2 bottomLeft, bottomRight, topLeft, topRight;
};

class GradientTransformTest : public ::testing::TestWithParam<TransformCase> {};

// For a direction (cos, sin), the new x is xx * x - xy * y + xOffset and the new y is yx * x + yy
// * y + yOffset. At 90 degrees the corner (-100, -50) gives 0 + 0.5 + 0.5 = 1 and -0.5 + 0 + 0.5 =
// 0. At 45 degrees corners leave the 0 to 1 range: the half diagonal 0.7071 reaches 0.5 + 0.7071 =
// 1.2071.
TEST_P(GradientTransformTest, TurnsTheNormalisedRectangleAboutItsCentre) {
  const TransformCase& c = GetParam();
  const GradientMath::GradientTransform t = GradientMath::MakeTransform(kRect, c.direction);
  auto expectAt = [&](Vector2 point, Vector2 expected, const char* corner) {
    const Vector2 got = GradientMath::GradientTransform::TransformPoint(t, point);
    EXPECT_NEAR(got.x, expected.x, kTolerance) << corner;
    EXPECT_NEAR(got.y, expected.y, kTolerance) << corner;
  };
  expectAt({-100, -50}, c.bottomLeft, "bottom-left");
  expectAt({100, -50}, c.bottomRight, "bottom-right");
  expectAt({-100, 50}, c.topLeft, "top-left");
  expectAt({100, 50}, c.topRight, "top-right");
  expectAt({0, 0}, {0.5f, 0.5f}, "centre");
}

INSTANTIATE_TEST_SUITE_P(
    Directions, GradientTransformTest,
    ::testing::Values(TransformCase{"Identity", {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}},
                      // Angle 90: the second coordinate runs left to right.
                      TransformCase{"Angle90", GradientMath::DirectionFromAngle(90), {1, 0}, {1, 1}, {0, 0}, {0, 1}},
                      TransformCase{"Angle45", GradientMath::DirectionFromAngle(45), {0.5f, -0.2071068f},
                                    {1.2071068f, 0.5f}, {-0.2071068f, 0.5f}, {0.5f, 1.2071068f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientMathTest, TheTransformHoldsItsSixWeights) {
  // This rectangle is not centred on the pivot, so its position enters the offsets: ax = 0.55 and
  // ay = 0.7 give xOffset = 0.73 and yOffset = -0.36. With kRect both would be 0 and each offset a
  // plain 0.5.
  const GradientMath::GradientTransform t = GradientMath::MakeTransform({10, 20, 200, 100}, {0.6f, 0.8f});
  const float ax = 10.0f / 200 + 0.5f;
  const float ay = 20.0f / 100 + 0.5f;
  EXPECT_FLOAT_EQ(t.xx, 0.6f / 200);
  EXPECT_FLOAT_EQ(t.xy, 0.8f / 100);
  EXPECT_FLOAT_EQ(t.xOffset, -(ax * 0.6f - ay * 0.8f - 0.5f));
  EXPECT_FLOAT_EQ(t.yx, 0.8f / 200);
  EXPECT_FLOAT_EQ(t.yy, 0.6f / 100);
  EXPECT_FLOAT_EQ(t.yOffset, -(ax * 0.8f + ay * 0.6f - 0.5f));
}

TEST(GradientMathTest, DirectionsFromAnglesAndTheAspectCorrection) {
  const Vector2 d45 = GradientMath::DirectionFromAngle(45);
  EXPECT_NEAR(d45.x, 0.7071068f, kTolerance);
  EXPECT_NEAR(d45.y, 0.7071068f, kTolerance);
  EXPECT_NEAR(GradientMath::DirectionFromAngle(0).x, 1.0f, kTolerance);
  EXPECT_NEAR(GradientMath::DirectionFromAngle(90).y, 1.0f, kTolerance);

  // Scaling x by height over width, 100 / 200, gives (0.3536, 0.7071); dividing by its length
  // 0.7906 gives (0.4472, 0.8944).
  const Vector2 corrected = GradientMath::CorrectForAspect(kRect, d45);
  EXPECT_NEAR(corrected.x, 0.4472136f, kTolerance);
  EXPECT_NEAR(corrected.y, 0.8944272f, kTolerance);
  EXPECT_EQ(GradientMath::CorrectForAspect({0, 0, 0, 100}, d45), d45) << "no width: no ratio";
}

TEST(GradientMathTest, BlendCornersInterpolatesWithoutClamping) {
  const Color bl{1, 0, 0, 1}, br{0, 1, 0, 1}, tl{0, 0, 1, 1}, tr{1, 1, 1, 0};
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {0, 0}), bl);
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {1, 0}), br);
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {0, 1}), tl);
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {1, 1}), tr);
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {0.5f, 0.5f}), Color(0.5f, 0.5f, 0.5f, 0.75f));
  // One whole step left of the square: bl - (br - bl) = (1, 0, 0) - (-1, 1, 0) = (2, -1, 0).
  EXPECT_EQ(GradientMath::BlendCorners(bl, br, tl, tr, {-1, 0}), Color(2, -1, 0, 1)) << "extrapolated";
}

// Clockwise from the top left. The index is the vertex index, so reordering the table would pair
// vertices with the wrong corners.
TEST(GradientMathTest, QuadCornersFollowTheCharacterVertexOrder) {
  EXPECT_EQ(GradientMath::QuadCorners[0], Vector2(0, 1));
  EXPECT_EQ(GradientMath::QuadCorners[1], Vector2(1, 1));
  EXPECT_EQ(GradientMath::QuadCorners[2], Vector2(1, 0));
  EXPECT_EQ(GradientMath::QuadCorners[3], Vector2(0, 0));
}

TEST(GradientMathTest, MultiplyClampsAndRoundsHalvesToEven) {
  // 255 * 0.5 = 127.5 goes to the even 128, while 510 is held at 255 and -255 at 0 instead of
  // wrapping around.
  EXPECT_EQ(GradientMath::Multiply({255, 255, 255, 255}, {0.5f, 2.0f, -1.0f, 1.0f}), Color32(128, 255, 0, 255));
  EXPECT_EQ(GradientMath::Multiply({200, 100, 50, 255}, Color::White()), Color32(200, 100, 50, 255));
}

}  // namespace
