/*
 * Gives the math tests comparisons with a tolerance that return a gtest AssertionResult, so a
 * failing EXPECT_TRUE prints the values involved. Vectors are compared by distance, rotations by
 * the angle between them and angles by the shortest turn, so two notations of one rotation or
 * angle pass. The functions are inline because several test sources include this header.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::test {

// The tolerance bounds the length of the difference, not each component: errors of 0.00007 on all
// three axes make about 0.00012 and fail at the default.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
  if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
  if (Vector2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y
                                       << ")";
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
  // In double: a float acos cannot resolve angles below about 0.05 degrees.
  auto norm = [](const Quaternion& q) {
    // Widening the first factor makes each product and the sum run in double.
    return std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z + double{q.w} * q.w);
  };
  // Dividing by both lengths lets inputs that are not quite unit length be compared. A zero
  // quaternion gives NaN here, which fails the check below.
  const double dot = (double{actual.x} * expected.x + double{actual.y} * expected.y +
                      double{actual.z} * expected.z + double{actual.w} * expected.w) /
                     (norm(actual) * norm(expected));
  // The absolute value folds q and -q together, and min stops a rounded 1.0000001 from turning
  // acos into NaN. The dot product is the cosine of half the angle, hence the factor 2: 0.7071
  // gives 45, so a 90 degree turn.
  const double degrees = 2.0 * std::acos(std::min(std::abs(dot), 1.0)) * 180.0 / 3.14159265358979323846;
  if (degrees <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ", " << actual.w << ") is " << degrees
                                       << " degrees from (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ", " << expected.w << ")";
}

// Same angle modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 0.01f) {
  // The difference is wrapped first, so 359.995 and 0 are 0.005 apart and pass.
  if (Mathf::Abs(Mathf::DeltaAngle(actual, expected)) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

}  // namespace engine::test
