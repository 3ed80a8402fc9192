/*
 * Compares point conversion through chains of transforms with a plain reference calculation, bit
 * for bit. PlainToWorld and PlainToLocal work out the answer from the local values of a chain
 * given root first, and ExpectPlainAnswers sets it against TransformPoint and
 * InverseTransformPoint. The chains come from hand-picked cases, from a seeded generator of
 * awkward values, and from transforms that are changed after being read, where an answer kept from
 * before the change would show up as a mismatch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The smallest positive float; it becomes zero if any step flushes subnormals, which the bit
// comparison would notice.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// One level of a chain, root first: what its transform holds.
struct Level {
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale = Vector3::One();
  Vector3 position = Vector3::Zero();
};

// Bytes are compared because == would call 0 and -0 equal and would call a NaN different from
// itself. Here the sign of a zero counts, and two NaNs match only if their bits do.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Gives the raw bits beside the decimal values, since %g prints six significant digits: 1 and the
// next float above it both read as 1 and differ only in the hexadecimal part.
std::string Show(const Vector3& v) {
  std::uint32_t bits[3];
  std::memcpy(bits, &v, sizeof bits);
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g) bits %08x %08x %08x", static_cast<double>(v.x),
                static_cast<double>(v.y), static_cast<double>(v.z), bits[0], bits[1], bits[2]);
  return text;
}

// A divisor smaller in size than 1e-12 gives 0 instead of an infinity or NaN, so 3 divided by a
// scale of 0 is 0. A NaN divisor fails the comparison and goes on to the division, which yields
// NaN.
float SafeDivide(float value, float by) { return std::fabs(by) < 1e-12f ? 0.0f : value / by; }

// The full step at every level, with no level passed over: what the
// transforms' answers must equal bit for bit.
Vector3 PlainToWorld(const std::vector<const Transform*>& rootFirst, Vector3 point) {
  // The point starts in the leaf's space, so the levels are applied from the leaf up to the root.
  // An empty chain returns the point unchanged.
  for (auto level = rootFirst.rbegin(); level != rootFirst.rend(); ++level) {
    const Transform& t = **level;
    // Scale, then turn, then shift; another order gives another point. In the case "plain holder
    // above a turned one", (0, 1, 0) is halved to (0, 0.5, 0), is left in place by the turn about
    // y, and the holder's shift brings it to about (12.5, -29.75, 0).
    point = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), point);
  }
  return point;
}

// Undoes PlainToWorld from the root down, with the steps of each level reversed: take off the
// position, turn back, divide by the scale. With a scale of (0, 1, 1) the point (3, 1, 0) becomes
// (0, 1, 0), because SafeDivide answers 0 for x.
Vector3 PlainToLocal(const std::vector<const Transform*>& rootFirst, Vector3 point) {
  for (const Transform* t : rootFirst) {
    const Vector3 v = Quaternion::Inverse(t->LocalRotation()) * (point - t->LocalPosition());
    const Vector3 s = t->LocalScale();
    point = {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
  }
  return point;
}

class TransformPointTest : public scenetest::EngineTest {
 protected:
  // Builds the chain and returns its transforms, root first.
  std::vector<const Transform*> Build(const std::vector<Level>& levels) {
    std::vector<const Transform*> chain;
    Transform* parent = nullptr;
    for (const Level& level : levels) {
      // Each new object goes under the one before it, so the order of the levels is the order of
      // the chain. The setters write local values, which do not depend on the parent.
      Transform* t = GameObject::Create("Level", parent)->GetTransform();
      t->SetLocalRotation(level.rotation);
      t->SetLocalScale(level.scale);
      t->SetLocalPosition(level.position);
      chain.push_back(t);
      parent = t;
    }
    return chain;
  }

  // The chain must not be empty and must reach up to a transform without a parent, otherwise the
  // reference would leave out levels that the transform itself goes through. The same point is
  // used once as a local and once as a world point, so the two directions are tested separately
  // and not as a round trip.
  static void ExpectPlainAnswers(const std::vector<const Transform*>& chain, const Vector3& point,
                                 const std::string& what) {
    const Transform& leaf = *chain.back();
    const Vector3 world = leaf.TransformPoint(point);
    EXPECT_TRUE(SameBits(world, PlainToWorld(chain, point)))
        << what << ": to world " << Show(point) << " gave " << Show(world) << ", the full step "
        << Show(PlainToWorld(chain, point));
    const Vector3 local = leaf.InverseTransformPoint(point);
    EXPECT_TRUE(SameBits(local, PlainToLocal(chain, point)))
        << what << ": to local " << Show(point) << " gave " << Show(local) << ", the full step "
        << Show(PlainToLocal(chain, point));
  }
};

// Holders that neither turn nor scale pass points through without the full
// step; the cases are the values where doing so could change a bit.
struct PointCase {
  // Also becomes part of the test's name once its spaces are replaced, so it has to be unique in
  // the list and made of letters, digits and spaces.
  const char* name;
  std::vector<Level> levels;
  Vector3 point;
};

const Level kHolder{};
// Only moves. Both non-zero offsets are exact in binary, so (12.5, -30.25) taken to local space
// gives exact zeros.
const Level kShifted{Quaternion::Identity(), Vector3::One(), {12.5f, -30.25f, 0.0f}};

class TransformPlainPointTest : public TransformPointTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(TransformPlainPointTest, AnswersAsTheFullStepDoesBitForBit) {
  const PointCase& c = GetParam();
  ExpectPlainAnswers(Build(c.levels), c.point, c.name);
}

// Why a bit could change: adding a position of +0 turns a -0 in the point into +0, so handing the
// point back untouched would keep the wrong sign. A scale one float step above 1 counts too, since
// 7 times that value rounds to a float above 7. The last two cases mix plain and turned levels, so
// passing over one level must not drop its neighbour's work.
INSTANTIATE_TEST_SUITE_P(
    Points, TransformPlainPointTest,
    ::testing::Values(
        PointCase{"swimming fish", {kHolder, kHolder, kHolder, kShifted}, {3.5f, -1.25f, 0.0f}},
        PointCase{"negative zero in the point", {kHolder, kShifted}, {1.0f, -0.0f, -0.0f}},
        PointCase{"negative zero after the shift", {kHolder, kShifted}, {12.5f, -30.25f, -0.0f}},
        PointCase{"negative zero in a holder position",
                  {{Quaternion::Identity(), Vector3::One(), {-0.0f, 2.0f, -0.0f}}, kHolder},
                  {0.0f, -0.0f, 0.0f}},
        PointCase{"axis of negative zeros",
                  {{Quaternion(-0.0f, 0.0f, -0.0f, 1.0f), Vector3::One(), {1.0f, 0.0f, -0.0f}}},
                  {0.0f, -0.0f, 5.0f}},
        PointCase{"infinite point", {kHolder, kShifted}, {kInf, 1.0f, -kInf}},
        PointCase{"not a number", {kHolder, kShifted}, {kNaN, 0.0f, 1.0f}},
        PointCase{"subnormal point", {kHolder, kShifted}, {kTiny, -kTiny, 0.0f}},
        PointCase{"the other sign of the same turn", {{Quaternion(0.0f, 0.0f, 0.0f, -1.0f), Vector3::One(), {}}},
                  {1.0f, 2.0f, 0.0f}},
        PointCase{"scale a hair off one",
                  {{Quaternion::Identity(), {1.0f, std::nextafter(1.0f, 2.0f), 1.0f}, {0.5f, 0.0f, 0.0f}}},
                  {3.0f, 7.0f, 0.0f}},
        PointCase{"mirrored", {{Quaternion::Identity(), {-1.0f, 1.0f, 1.0f}, {}}}, {3.0f, 0.0f, 0.0f}},
        PointCase{"zero scale", {{Quaternion::Identity(), {0.0f, 1.0f, 1.0f}, {}}}, {3.0f, 1.0f, 0.0f}},
        PointCase{"turned by a hair", {{Quaternion(1e-7f, 0.0f, 0.0f, 1.0f), Vector3::One(), {}}},
                  {0.0f, 3.0f, 4.0f}},
        PointCase{"turned holder above plain ones",
                  {{Quaternion::Euler(10.0f, 40.0f, 0.0f), {2.0f, 2.0f, 2.0f}, {1.0f, 2.0f, 3.0f}}, kHolder, kShifted},
                  {0.25f, 0.0f, 0.0f}},
        PointCase{"plain holder above a turned one",
                  {kShifted, {Quaternion::Euler(0.0f, 90.0f, 0.0f), {1.0f, 0.5f, 1.0f}, {}}},
                  {0.0f, 1.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<PointCase>& info) {
      // GoogleTest refuses spaces in parameter names but accepts underscores.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// Chains and points drawn from the values where passing a level over could
// differ from the full step: zeros of both signs, ones, infinities, NaN,
// subnormals, and turns and scales next to the plain ones.
TEST_F(TransformPointTest, ChainsOfAwkwardValuesAnswerAsTheFullStep) {
  const std::array<float, 10> values = {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -7.75f, kTiny, kInf, kNaN, 1e30f};
  const float hair = 1e-7f;
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  // The first four leave a point unturned, though their bits differ from one another; the next
  // three are off by a hair about one axis each, and the last two are real turns.
  const std::array<Quaternion, 9> rotations = {Quaternion::Identity(),
                                               Quaternion(-0.0f, -0.0f, -0.0f, 1.0f),
                                               Quaternion(0.0f, -0.0f, 0.0f, 1.0f),
                                               Quaternion(0.0f, 0.0f, 0.0f, -1.0f),
                                               Quaternion(hair, 0.0f, 0.0f, 1.0f),
                                               Quaternion(0.0f, hair, 0.0f, 1.0f),
                                               Quaternion(0.0f, 0.0f, hair, 1.0f),
                                               Quaternion::Euler(0.0f, 90.0f, 0.0f),
                                               Quaternion::Euler(-30.0f, 0.0f, 0.0f)};
  // One is listed twice so that a third of the draws leave the scale plain; otherwise few chains
  // would hold a level that can be passed over.
  const std::array<Vector3, 6> scales = {Vector3::One(),
                                         Vector3::One(),
                                         Vector3(aboveOne, 1.0f, 1.0f),
                                         Vector3(1.0f, aboveOne, 1.0f),
                                         Vector3(1.0f, 1.0f, 2.0f),
                                         Vector3(1.0f, -1.0f, 1.0f)};
  // A fixed seed gives the same chains and points on each run, so a failing round can be repeated.
  std::uint32_t state = 12345u;
  const auto next = [&state](std::size_t count) {
    // The unsigned arithmetic wraps at 2^32 by definition. The upper half of the state is used
    // because the low bits of such a generator repeat after short periods. From 12345 the first
    // state is 87628868, whose upper half is 1337; 1337 % 4 is 1, so the first chain has two
    // levels. The count must not be zero.
    state = state * 1664525u + 1013904223u;
    return static_cast<std::size_t>(state >> 16) % count;
  };
  const auto pick = [&] {
    // Drawn in three statements because C++ leaves the evaluation order of function arguments
    // open; drawing inside the constructor call could give different vectors with different
    // compilers.
    const float x = values[next(values.size())];
    const float y = values[next(values.size())];
    const float z = values[next(values.size())];
    return Vector3(x, y, z);
  };
  for (int round = 0; round < 100; ++round) {
    std::vector<Level> levels(1 + next(4));
    for (Level& level : levels) {
      level.rotation = rotations[next(rotations.size())];
      level.scale = scales[next(scales.size())];
      // A third of the levels get a zero position outright, on top of the zeros that pick may
      // draw.
      level.position = next(3) == 0 ? Vector3::Zero() : pick();
    }
    const std::vector<const Transform*> chain = Build(levels);
    for (int i = 0; i < 20; ++i) ExpectPlainAnswers(chain, pick(), "round " + std::to_string(round));
    // A failed EXPECT does not end the test, so this stops after the first bad round instead of
    // reporting the rest of the 2000 points.
    if (HasFailure()) return;
  }
}

// The shortcut is decided from each level's values as they are at the call,
// so a holder that turns, scales, moves or is replaced takes the full step
// from then on, and the world position cached below it follows.
TEST_F(TransformPointTest, AHolderThatStartsToTurnOrScaleIsFollowed) {
  Transform* root = GameObject::Create("Root")->GetTransform();
  Transform* holder = GameObject::Create("Holder", root)->GetTransform();
  Transform* flock = GameObject::Create("Flock", holder)->GetTransform();
  Transform* fish = GameObject::Create("Fish", flock)->GetTransform();
  Transform* other = GameObject::Create("Other")->GetTransform();
  // Turned and stretched along one axis, so that a flock moved under it can no longer be treated
  // as plain.
  other->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
  other->SetLocalScale(Vector3(1.0f, 3.0f, 1.0f));
  flock->SetLocalPosition(Vector3(10.0f, -20.0f, 0.0f));
  fish->SetLocalPosition(Vector3(1.0f, 2.0f, 0.0f));

  // Walks up through the parents and inserts at the front, which gives the root first order the
  // reference functions need. The check calls it again at each step because the flock changes
  // parents between checks.
  const auto chainOf = [](const Transform* t) {
    std::vector<const Transform*> chain;
    for (; t != nullptr; t = t->Parent()) chain.insert(chain.begin(), t);
    return chain;
  };
  const auto check = [&](const char* after) {
    // A few steps of swimming: read the position, move it, read it again.
    for (int step = 0; step < 3; ++step) {
      // The chain ends at the flock, not at the fish, because the fish's local position is
      // expressed in the flock's space.
      const std::vector<const Transform*> above = chainOf(flock);
      const Vector3 target = fish->Position() + Vector3(0.03f, -0.01f, 0.0f);
      EXPECT_TRUE(SameBits(fish->Position(), PlainToWorld(above, fish->LocalPosition()))) << after;
      // In the first step the fish stands at (11, -18, 0) and is sent to about (11.03, -18.01, 0),
      // which makes its local position about (1.03, 1.99, 0).
      fish->SetPosition(target);
      EXPECT_TRUE(SameBits(fish->LocalPosition(), PlainToLocal(above, target)))
          << after << ": " << Show(fish->LocalPosition()) << " against " << Show(PlainToLocal(above, target));
      // Compared with the stored local position carried back up, not with the target: the way down
      // and up again may round, so the target itself need not come back bit for bit.
      EXPECT_TRUE(SameBits(fish->Position(), PlainToWorld(above, fish->LocalPosition()))) << after;
    }
  };
  check("plain holders");
  holder->SetLocalRotation(Quaternion::Euler(0.0f, 35.0f, 0.0f));
  check("the holder turned");
  // The turn is taken back first, so that the scale alone has to switch the holder to the full
  // step.
  holder->SetLocalRotation(Quaternion::Identity());
  holder->SetLocalScale(Vector3(1.0f, 1.0f, 0.5f));
  check("the holder scaled instead");
  holder->SetLocalScale(Vector3::One());
  root->SetLocalPosition(Vector3(-0.0f, 4.0f, -0.0f));
  check("plain again, the root moved");
  root->SetLocalRotation(Quaternion(-0.0f, 0.0f, -0.0f, 1.0f));
  check("the root given zeros of the other sign");
  // Keeping the world placement rewrites the flock's local values to cancel the turn and scale of
  // its new parent. The later move back keeps those local values, so the flock itself is then no
  // longer plain even though its holder is.
  flock->SetParent(other, true);
  check("the flock moved under a turned and scaled holder");
  flock->SetParent(holder, false);
  check("the flock back under the plain holder");
}

// Each transform remembers whether it neither turns nor scales; every way
// of giving a plain transform a turn or a scale must be seen, or points
// would pass it unturned. The change returns the transform that now holds
// the turn (a copy or a replacement for some), kept under the same holder.
class PlainTransform : public engine::ComponentClone<PlainTransform, Transform> {};

// The change is handed a plain transform under a moved root and a turned, scaled one that has no
// parent; it may alter either or make a new one.
struct ShapeCase {
  const char* name;
  std::function<Transform*(Transform& plain, Transform& turned)> change;
};

class TransformShapeChangeTest : public TransformPointTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TransformShapeChangeTest, PointsTakeTheNewTurnOrScale) {
  const ShapeCase& c = GetParam();
  Transform* root = GameObject::Create("Root")->GetTransform();
  root->SetLocalPosition(Vector3(1.0f, 2.0f, 0.0f));
  Transform* plain = GameObject::Create("Plain", root)->GetTransform();
  plain->SetLocalPosition(Vector3(-4.0f, 0.5f, 0.0f));
  Transform* turned = GameObject::Create("Turned")->GetTransform();
  turned->SetLocalRotation(Quaternion::Euler(20.0f, -35.0f, 10.0f));
  turned->SetLocalScale(Vector3(2.0f, 0.5f, 1.5f));
  const Vector3 point(3.25f, -1.5f, 0.75f);
  // Read through the plain level first, as a swimming fish's holders are.
  (void)plain->TransformPoint(point);
  (void)plain->InverseTransformPoint(point);

  Transform* changed = c.change(*plain, *turned);
  ASSERT_NE(changed, nullptr);
  // Some changes leave the result at the top of the scene or under another parent. Keeping the
  // local values here preserves the new turn and makes the chain exactly root, changed, leaf.
  if (changed->Parent() != root) changed->SetParent(root, false);
  const Transform* leaf = GameObject::Create("Leaf", changed)->GetTransform();
  // Guards the case itself: if the change had no effect, the comparison below would pass without
  // testing anything. The rotation is compared by value, so an identity with negative zeros still
  // counts as plain.
  ASSERT_FALSE(SameBits(changed->LocalScale(), Vector3::One()) &&
               changed->LocalRotation().x == 0.0f && changed->LocalRotation().y == 0.0f &&
               changed->LocalRotation().z == 0.0f && changed->LocalRotation().w == 1.0f)
      << c.name << " left the transform plain";
  ExpectPlainAnswers({root, changed, leaf}, point, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, TransformShapeChangeTest,
    ::testing::Values(
        ShapeCase{"local rotation",
                  [](Transform& plain, Transform&) {
                    plain.SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
                    return &plain;
                  }},
        ShapeCase{"local scale",
                  [](Transform& plain, Transform&) {
                    plain.SetLocalScale(Vector3(1.0f, 1.0f, 3.0f));
                    return &plain;
                  }},
        ShapeCase{"position and rotation",
                  [](Transform& plain, Transform&) {
                    plain.SetLocalPositionAndRotation(Vector3(1.0f, 1.0f, 1.0f), Quaternion::Euler(45.0f, 0.0f, 0.0f));
                    return &plain;
                  }},
        ShapeCase{"world rotation",
                  [](Transform& plain, Transform&) {
                    plain.SetRotation(Quaternion::Euler(0.0f, 0.0f, 80.0f));
                    return &plain;
                  }},
        ShapeCase{"rotated in place",
                  [](Transform& plain, Transform&) {
                    plain.Rotate(Vector3(0.0f, 15.0f, 0.0f));
                    return &plain;
                  }},
        ShapeCase{"moved under a turned parent keeping its world placement",
                  [](Transform& plain, Transform& turned) {
                    plain.SetParent(&turned, true);
                    return &plain;
                  }},
        ShapeCase{"moved out of a turned parent keeping its world placement",
                  [](Transform& plain, Transform& turned) {
                    plain.SetParent(&turned, false);
                    // The first call keeps the plain local values under the turned parent; this
                    // one then has to write the parent's turn and scale into them to hold the
                    // world placement.
                    plain.SetParent(nullptr, true);
                    return &plain;
                  }},
        ShapeCase{"a copy of a turned one",
                  [](Transform&, Transform& turned) {
                    return engine::Instantiate(*turned.GetGameObject())->GetTransform();
                  }},
        ShapeCase{"a copy of a turned one made under a holder",
                  [](Transform& plain, Transform& turned) {
                    // The copy lands under the plain transform, so the test moves it to the root
                    // afterwards with its local values kept.
                    return engine::Instantiate(*turned.GetGameObject(), &plain)->GetTransform();
                  }},
        ShapeCase{"a copy taken out of a turned parent",
                  [](Transform& plain, Transform& turned) {
                    // The original's own local values stay plain here, so the turn the copy must
                    // show can only come from the parent it was copied out of.
                    plain.SetParent(&turned, false);
                    return engine::Instantiate(*plain.GetGameObject())->GetTransform();
                  }},
        ShapeCase{"a turned one given a transform of another class",
                  [](Transform&, Transform& turned) -> Transform* {
                    // Conversion puts a different transform object on the game object, so the
                    // returned one is tested and not the old reference.
                    return turned.GetGameObject()->ConvertTransform<PlainTransform>();
                  }}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

}  // namespace
