/*
 * Checks 4x4 transforms: composing and inverting them, their element layout, projections and the
 * handling of bad input. Matrices are mostly judged by where they send points, compared with
 * results from separate vector and quaternion arithmetic or worked by hand. Tests of bad input
 * open a LogCapture before the calls and count what it collected.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using test::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                      float tolerance = 1e-4f) {
  // Stops at the first element that is off and names its index. Storage is by column, so index i
  // is row i % 4, column i / 4.
  for (int i = 0; i < 16; ++i) {
    if (Mathf::Abs(actual.m[i] - expected.m[i]) > tolerance) {
      return ::testing::AssertionFailure()
             << "element " << i << " is " << actual.m[i] << ", expected " << expected.m[i];
    }
  }
  return ::testing::AssertionSuccess();
}

struct TrsCase {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};
class Matrix4x4TrsTest : public ::testing::TestWithParam<TrsCase> {
 protected:
  // Rebuilds the matrix from the current parameter at each call, so both tests share one recipe.
  Matrix4x4 Trs() const {
    const auto& c = GetParam();
    return Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
  }
};

TEST_P(Matrix4x4TrsTest, ScalesThenRotatesThenTranslates) {
  const auto& c = GetParam();
  const Quaternion rotation = Quaternion::Euler(c.euler);
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
  for (const Vector3& p : points) {
    // The expected point is made without a matrix, by scaling, rotating and moving in turn, so it
    // checks the composition independently.
    const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, p);
    EXPECT_TRUE(Near(Trs().MultiplyPoint(p), expected));
    // The bottom row of a TRS matrix is (0, 0, 0, 1), so dividing by w changes nothing and both
    // point methods must agree.
    EXPECT_TRUE(Near(Trs().MultiplyPoint3x4(p), expected));
    // A vector is a direction, so the translation is left out.
    EXPECT_TRUE(Near(Trs().MultiplyVector(p), rotation * Vector3::Scale(c.scale, p)));
  }
}

TEST_P(Matrix4x4TrsTest, InverseRoundTrips) {
  const Matrix4x4 m = Trs();
  const Matrix4x4 inverse = m.Inverse();
  EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::Identity()));
  EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::Identity()));
  const Vector3 p{4, -1, 2.5f};
  // The looser tolerance allows for float error that builds up over two transforms with offsets of
  // up to 100.
  EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
  EXPECT_TRUE(NearMatrix(inverse.Inverse(), m, 1e-3f));
}

// Uneven scales combined with a rotation mean that transposing the rotation part is not enough to
// invert it. The last row mirrors x, which makes the determinant negative but still invertible.
INSTANTIATE_TEST_SUITE_P(
    Transforms, Matrix4x4TrsTest,
    ::testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, TrsCase{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
                      TrsCase{{-5, 0, 10}, {30, 45, 60}, {2, 2, 2}},
                      TrsCase{{100, -50, 7}, {-10, 200, 15}, {0.5f, 3, 1.25f}},
                      TrsCase{{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}}));

TEST(Matrix4x4Test, StoresColumnMajor) {
  const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
  // Column 3 starts at index 3 * 4 = 12, so the translation fills 12 to 14.
  EXPECT_EQ(m.m[12], 7.0f);
  EXPECT_EQ(m.m[13], 8.0f);
  EXPECT_EQ(m.m[14], 9.0f);
  EXPECT_EQ(m(0, 3), 7.0f);
  EXPECT_TRUE(Near(m.GetColumn(3).ToVector3(), {7, 8, 9}));
  EXPECT_FLOAT_EQ(m.GetRow(0).w, 7.0f);
  EXPECT_TRUE(NearMatrix(m.Transpose().Transpose(), m));
  // Transposing moves row 0, column 3 to row 3, column 0, which is index 3.
  EXPECT_EQ(m.Transpose().m[3], 7.0f);
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
  const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
  // This yaw takes (0, 0, 1) to (1, 0, 0), so the two orders below end in different places.
  const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // Turn first, then move.
  EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::Forward()), {11, 0, 0}));
  // Move first, then turn: (10, 0, 1) turns to (1, 0, -10).
  EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::Forward()), {1, 0, -10}));
}

TEST(Matrix4x4Test, SingularHasZeroInverse) {
  // A scale of 0 on y makes the determinant 0, so no inverse exists. The zero matrix is expected
  // exactly, rather than infinities or NaN.
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_TRUE(NearMatrix(flat.Inverse(), Matrix4x4::Zero(), 0.0f));
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToClipEnds) {
  // The checks depend on MultiplyPoint dividing by w, since a perspective matrix reaches the clip
  // ends only after that division.
  const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // OpenGL view space looks down -z.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-4f);
  // The top edge of the field of view lands on y = 1.
  const float top = std::tan(30 * Mathf::Deg2Rad) * 10;
  // The 60 degrees span the full height, so half of it gives tan(30) * 10, about 5.77, at depth
  // 10. The width is that height times the aspect ratio.
  EXPECT_NEAR(p.MultiplyPoint({0, top, -10}).y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({top * 16.0f / 9.0f, 0, -10}).x, 1.0f, 1e-4f);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -0.1f}), {-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -100}), {1, 1, 1}));
  // Orthographic depth is linear, so the midpoint (0.1 + 100) / 2 = 50.05 lands on 0. In a
  // perspective matrix it would not.
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -50.05f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, DegenerateProjectionsAreLoggedAndIdentity) {
  LogCapture log;
  // In turn these have zero aspect, equal near and far planes, a zero field of view, and equal
  // left and right edges. Each would put a zero in a denominator.
  EXPECT_TRUE(NearMatrix(Matrix4x4::Perspective(60, 0, 0.3f, 100), Matrix4x4::Identity(), 0.0f));
  EXPECT_TRUE(NearMatrix(Matrix4x4::Perspective(60, 1, 5, 5), Matrix4x4::Identity(), 0.0f));
  EXPECT_TRUE(NearMatrix(Matrix4x4::Perspective(0, 1, 0.3f, 100), Matrix4x4::Identity(), 0.0f));
  EXPECT_TRUE(NearMatrix(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::Identity(), 0.0f));
  EXPECT_EQ(log.Count("Invalid perspective projection parameters"), 3);
  EXPECT_EQ(log.Count("Invalid orthographic projection parameters"), 1);
}

TEST(Matrix4x4Test, LeftHandedCameraViewLooksDownPlusZ) {
  // What the camera code builds: a camera at (0, 0, -10) looking along +z
  // must see the origin in front of it, at the centre of the screen.
  const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) *
                         Matrix4x4::TRS({0, 0, -10}, Quaternion::Identity(), Vector3::One()).Inverse();
  // Undoing the camera pose puts the origin at z = 10, and the z flip makes that -10, which is in
  // front for a projection looking down -z.
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1, 0.3f, 100);
  const Vector3 clip = (projection * view).MultiplyPoint(Vector3::Zero());
  EXPECT_NEAR(clip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y, 0.0f, 1e-5f);
  // Depth 10 lies between the planes at 0.3 and 100, so z must fall strictly inside the clip
  // range.
  EXPECT_GT(clip.z, -1.0f);
  EXPECT_LT(clip.z, 1.0f);
  // Right stays right on screen.
  EXPECT_GT((projection * view).MultiplyPoint({1, 0, 0}).x, 0.0f);
}

TEST(Matrix4x4Test, BadIndicesAreLogged) {
  LogCapture log;
  Matrix4x4 m = Matrix4x4::Identity();
  // Valid indices are 0 to 3. The getters answer with zero, the setter leaves the matrix as it
  // was, and each bad call logs one line.
  EXPECT_TRUE(m.GetColumn(4) == Vector4::Zero());
  EXPECT_TRUE(m.GetRow(-1) == Vector4::Zero());
  m.SetColumn(9, Vector4::One());
  EXPECT_TRUE(NearMatrix(m, Matrix4x4::Identity(), 0.0f));
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace engine
