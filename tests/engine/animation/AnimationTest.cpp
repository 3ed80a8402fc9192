/*
 * Tests clip playback at two levels. The component tests build an inactive object with a child,
 * hand it a clip, activate it and step the runtime, then read the elapsed time from the child's x
 * position and the raised events from a counter on the object. The rotation tests leave the
 * component out and call SampleAnimation on a small hierarchy, comparing the resulting rotation
 * with one built from the curves. They also watch a descendant's change stamp to see whether a
 * sample wrote anything.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

// Sits on the same object as the Animation, not on the animated child, so a count above zero shows
// that clip events reach the components beside the player. It returns true for other messages too,
// but counts just "Tick".
class EventCounter : public ComponentClone<EventCounter> {
 public:
  bool OnMessage(std::string_view name) override {
    if (name == "Tick") ++ticks;
    return true;
  }
  int ticks = 0;
};

// A one-second spin of the child "Coin" about y, 0 to 360 degrees, with "Tick"
// at its start and at its end.
std::shared_ptr<AnimationClip> SpinClip(bool loop = false) {
  auto clip = std::make_shared<AnimationClip>("Spin", 1.0f, loop);
  clip->SetCurve("Coin", AnimationProperty::LocalRotation, 1, AnimationCurve::Linear(0, 0, 1, 360));
  // The x position serves as a clock: it is ten times the clip time, so x = 3 means the clip
  // stands at 0.3 s. The tests read this instead of asking the component for its time.
  clip->SetCurve("Coin", AnimationProperty::LocalPosition, 0, AnimationCurve::Linear(0, 0, 1, 10));
  clip->AddEvent(0.0f, "Tick");
  clip->AddEvent(1.0f, "Tick");
  return clip;
}

class AnimationTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = GameObject::Create("Gold");
    // Deactivated before the Animation is added, so a test can set the clip, the wrap mode and
    // automatic play first. Activation is then the moment at which playback begins.
    object->SetActive(false);
    // The name must match the path used by the clip's tracks, which is looked up from the animated
    // object.
    coin = GameObject::Create("Coin", object->GetTransform());
    counter = object->AddComponent<EventCounter>();
    animation = object->AddComponent<Animation>();
  }

  // Steps the whole runtime rather than the component alone. The default of 0.1 s is not exact in
  // binary, so sums of frames drift slightly and positions in mid-clip are compared with a
  // tolerance.
  void Frames(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) Runtime::Step(delta);
  }
  float CoinX() const { return coin->GetTransform()->LocalPosition().x; }

  GameObject* object = nullptr;
  GameObject* coin = nullptr;
  EventCounter* counter = nullptr;
  Animation* animation = nullptr;
};

// Five frames reach 0.5 s, so x is 5. Six more would reach 1.1 s, past the end, so playback stops
// and the pose is held to the clip's last instant, x = 10. The two ticks are the events at 0 and 1
// s: neither the first instant nor the overshot end is lost.
TEST_F(AnimationTest, DefaultClipPlaysOnActivationAndStopsAtItsEnd) {
  animation->SetClip(SpinClip());
  EXPECT_FALSE(animation->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying());
  Frames(5);
  EXPECT_NEAR(CoinX(), 5.0f, 1e-4f);
  Frames(6);
  EXPECT_FALSE(animation->IsPlaying());
  // The last pose stays: the end of the clip, not its start.
  EXPECT_FLOAT_EQ(CoinX(), 10.0f);
  EXPECT_EQ(counter->ticks, 2);
}

// After 0.5 s the object is switched off and on, and one frame later x is 1. Had the clip resumed
// instead of restarting, x would be 6.
TEST_F(AnimationTest, ActivationRestartsTheDefaultClip) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(5);
  object->SetActive(false);
  object->SetActive(true);
  Frames(1);
  EXPECT_NEAR(CoinX(), 1.0f, 1e-4f);
}

// After three frames x is still 0, so the clip was not even sampled. Play returns true and the
// clip counts as playing at once, before another frame runs.
TEST_F(AnimationTest, WithoutPlayAutomaticallyNothingPlaysUntilAsked) {
  animation->SetClip(SpinClip());
  animation->SetPlayAutomatically(false);
  object->SetActive(true);
  Frames(3);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FLOAT_EQ(CoinX(), 0.0f);
  EXPECT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("Spin"));
}

struct WrapCase {
  const char* name;
  // Looping may come from the clip or from the component's wrap mode, and either one is enough:
  // the last row plays a looping clip under WrapMode::Once and still loops.
  bool clipLoops;
  WrapMode mode;
  bool playingAfter;
  int ticks;
};

// The base fixture already derives from a GoogleTest class, so the parameter is mixed in with
// WithParamInterface; TestWithParam would bring in a second Test base.
class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

// 2.5 s of a 1 s clip.
TEST_P(AnimationWrapTest, LoopsOrStops) {
  const auto& c = GetParam();
  animation->SetClip(SpinClip(c.clipLoops));
  animation->SetWrapMode(c.mode);
  object->SetActive(true);
  Frames(25);
  EXPECT_EQ(animation->IsPlaying(), c.playingAfter) << c.name;
  EXPECT_EQ(counter->ticks, c.ticks) << c.name;
}

// Looping: each pass raises its start event (0, 1, 2 s) and its end event,
// which falls on the next pass's start (1, 2 s).
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest,
                         ::testing::Values(WrapCase{"once", false, WrapMode::Once, false, 2},
                                           WrapCase{"component loops", false, WrapMode::Loop, true, 5},
                                           WrapCase{"clip loops", true, WrapMode::Once, true, 5}));

// Stopped at 0.3 s, x stays at 3 through three more frames. A clip that still ran would reach 6,
// and one that was rewound would show 0.
TEST_F(AnimationTest, StopKeepsThePose) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(3);
  animation->Stop();
  Frames(3);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(CoinX(), 3.0f, 1e-4f);
}

// Play on the clip that is already running leaves its time alone: 0.3 s plus one frame gives x =
// 4, where a rewind would give 1.
TEST_F(AnimationTest, PlayOfTheRunningClipDoesNotRewind) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(3);
  animation->Play();
  Frames(1);
  EXPECT_NEAR(CoinX(), 4.0f, 1e-4f);
}

// Wobble holds x at -4, a value Spin cannot produce since it stays between 0 and 10, so the
// position tells which clip is playing. A failed Play returns false and leaves the current clip
// running.
TEST_F(AnimationTest, PlayByNameAndUnknownNames) {
  auto wobble = std::make_shared<AnimationClip>("Wobble", 1.0f);
  wobble->SetCurve("Coin", AnimationProperty::LocalPosition, 0, AnimationCurve::Constant(0, 1, -4));
  animation->SetClip(SpinClip());
  animation->AddClip(wobble);
  animation->SetPlayAutomatically(false);
  object->SetActive(true);
  EXPECT_TRUE(animation->Play("Wobble"));
  Frames(1);
  EXPECT_FLOAT_EQ(CoinX(), -4.0f);
  LogCapture log;
  EXPECT_FALSE(animation->Play("Shake"));
  EXPECT_TRUE(log.Contains("Shake could not be played"));
  EXPECT_TRUE(animation->IsPlaying("Wobble"));
}

// Activating a component with no clip is allowed. It is the explicit Play without a name that
// returns false and logs.
TEST_F(AnimationTest, PlayWithoutADefaultClipIsLogged) {
  object->SetActive(true);
  LogCapture log;
  EXPECT_FALSE(animation->Play());
  EXPECT_TRUE(log.Contains("has no default clip"));
}

// At 0.7 s the y angle is 252 degrees. The track interpolates the angle as a number; blending
// between the rotations for 0 and 360 degrees would show no turn at all, since both are the same
// orientation.
TEST_F(AnimationTest, RotationTrackTurnsPastHalfACircle) {
  animation->SetClip(SpinClip());
  object->SetActive(true);
  Frames(7);
  const Quaternion expected = Quaternion::Euler(0, 252, 0);
  EXPECT_TRUE(coin->GetTransform()->LocalRotation() == expected);
}

// A rotation track keyed on every axis never reads the transform's own
// angles; one keyed on fewer keeps them on the others, as the transform's
// rotation decomposes them, whatever turn it starts from (turns about one
// axis skip the decomposition, so they must still give its very bits).
// Either way the pose is the one the angles give, blended by the weight.
struct RotationSampleCase {
  const char* name;
  // Which axes receive a curve. The others must keep the angle the transform had before the
  // sample.
  bool keyX, keyY, keyZ;
  float weight;
  // The rotation before sampling. The default has a different angle on each axis, so an axis that
  // is lost or swapped shows up in the result.
  Quaternion start = Quaternion::Euler(10.0f, 20.0f, 30.0f);
};

class RotationSampleTest : public scenetest::EngineTest, public ::testing::WithParamInterface<RotationSampleCase> {};

TEST_P(RotationSampleTest, PoseComesFromTheCurvesAndTheOwnAngles) {
  const RotationSampleCase& c = GetParam();
  GameObject* root = GameObject::Create("Root");
  Transform* fin = GameObject::Create("Fin", root->GetTransform())->GetTransform();
  fin->SetLocalRotation(c.start);
  // Both the rotation and its angles are read back from the transform instead of taken from the
  // case, because the transform may store a normalised form. They must be read before the sample,
  // which overwrites them.
  const Quaternion before = fin->LocalRotation();
  const Vector3 own = fin->LocalEulerAngles();
  AnimationClip clip("Turn", 1.0f, false);
  // Halfway through, these give about -40, 75 and 130 degrees. They differ from one another and
  // from the default start angles, so each axis can be told apart.
  const AnimationCurve curves[] = {AnimationCurve::Linear(0, 0, 1, -80), AnimationCurve::Linear(0, 0, 1, 150),
                                   AnimationCurve::Linear(0, 0, 1, 260)};
  const Vector3 keyed(curves[0].Evaluate(0.5f), curves[1].Evaluate(0.5f), curves[2].Evaluate(0.5f));
  const bool keys[] = {c.keyX, c.keyY, c.keyZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (keys[axis]) clip.SetCurve("Fin", AnimationProperty::LocalRotation, axis, curves[axis]);
  }
  clip.SampleAnimation(*root->GetTransform(), 0.5f, c.weight);
  // Takes the curve's angle on keyed axes and the transform's own on the rest. For "OneAxis" that
  // is about (10, 75, 30): the start angles with y replaced.
  const Vector3 angles(c.keyX ? keyed.x : own.x, c.keyY ? keyed.y : own.y, c.keyZ ? keyed.z : own.z);
  // At full weight this pose is expected as it stands, without a Slerp, which need not give
  // identical bits at 1. At a lower weight the blend starts from the rotation read before the
  // sample, so at 0.5 it lies halfway between the two.
  const Quaternion pose = Quaternion::Euler(angles);
  // As a transform keeps every rotation it is given: normalised.
  const Quaternion expected = (c.weight >= 1.0f ? pose : Quaternion::Slerp(before, pose, c.weight)).Normalized();
  const Quaternion got = fin->LocalRotation();
  // Bits are stricter than comparing orientations: q and -q describe the same turn but fail here,
  // as do 0.0 and -0.0. Any shortcut in the sampler must therefore reproduce the signs of the full
  // calculation.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got.x), std::bit_cast<std::uint32_t>(expected.x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got.y), std::bit_cast<std::uint32_t>(expected.y));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got.z), std::bit_cast<std::uint32_t>(expected.z));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got.w), std::bit_cast<std::uint32_t>(expected.w));
}

// The explicit quaternions are awkward starting points. (0, 1, 0, 0) is a half turn whose w is
// zero, (0, 0, 0, -1) is the identity orientation with its sign reversed, and the one with signed
// zeroes has unit length, as 0.36 + 0.64 = 1.
INSTANTIATE_TEST_SUITE_P(
    Axes, RotationSampleTest,
    ::testing::Values(RotationSampleCase{"EveryAxis", true, true, true, 1.0f},
                      RotationSampleCase{"EveryAxisHalfWeight", true, true, true, 0.5f},
                      RotationSampleCase{"OneAxis", false, true, false, 1.0f},
                      RotationSampleCase{"TwoAxesHalfWeight", true, false, true, 0.5f},
                      RotationSampleCase{"YKeyedOverATurnAboutY", false, true, false, 1.0f, Quaternion::Euler(0, 40, 0)},
                      RotationSampleCase{"YZKeyedOverATurnAboutY", false, true, true, 1.0f, Quaternion::Euler(0, -95, 0)},
                      RotationSampleCase{"ZKeyedOverATurnAboutZ", false, false, true, 1.0f, Quaternion::Euler(0, 0, -70)},
                      RotationSampleCase{"YKeyedOverATurnAboutZ", false, true, false, 1.0f, Quaternion::Euler(0, 0, -70)},
                      RotationSampleCase{"ZKeyedOverATurnAboutY", false, false, true, 1.0f, Quaternion::Euler(0, 40, 0)},
                      // Past 90 degrees a turn about x decomposes to 180 on y and z.
                      RotationSampleCase{"YKeyedOverAFlipAboutX", false, true, false, 1.0f, Quaternion::Euler(120, 0, 0)},
                      RotationSampleCase{"XKeyedOverAHalfTurnAboutY", true, false, false, 1.0f, Quaternion(0, 1, 0, 0)},
                      RotationSampleCase{"XKeyedOverANegativeIdentity", true, false, false, 1.0f, Quaternion(0, 0, 0, -1)},
                      RotationSampleCase{"YKeyedOverSignedZeroes", false, true, false, 1.0f,
                                         Quaternion(-0.0f, 0.6f, -0.0f, -0.8f)},
                      RotationSampleCase{"OneAxisHalfWeightOverATurnAboutY", false, true, false, 0.5f,
                                         Quaternion::Euler(0, 40, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A rotation track holding still writes nothing, so nothing below it counts
// as moved; whatever does change still shows in the pose: the track moving
// again, another writer turning the bone, a parent moving under it.
struct HoldCase {
  const char* name;
  // Runs after the stamp has been taken and before the last sample, so whatever it changes counts
  // towards the stamp comparison.
  void (*between)(Transform& root, Transform& tail);
  float secondTime;
  float expectedYaw;
  // Whether the stamp of Fin, the child of Tail, should differ at the end. It is true for the
  // moved root as well, although Tail's local rotation is unchanged there, because the stamp
  // reacts to changes above it.
  bool tailMoves;
};

class RotationHoldTest : public scenetest::EngineTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RotationHoldTest, HoldingStillWritesNothingAndAChangeStillShows) {
  const HoldCase& c = GetParam();
  GameObject* root = GameObject::Create("Root");
  Transform* tail = GameObject::Create("Tail", root->GetTransform())->GetTransform();
  Transform* fin = GameObject::Create("Fin", tail)->GetTransform();
  // Set one unit away from the bone, because a child at the bone's origin would stay in place when
  // the bone turns and the position check would prove nothing.
  fin->SetLocalPosition(Vector3(0, 0, 1));
  AnimationClip clip("Beat", 1.0f, false);
  // A stepped key: 30 degrees exactly from 0 to 0.5 s, then a swing to -30.
  const float stepped = std::numeric_limits<float>::infinity();
  clip.SetCurve("Tail", AnimationProperty::LocalRotation, 1,
                AnimationCurve({Keyframe(0.0f, 30.0f, 0.0f, stepped), Keyframe(0.5f, 30.0f), Keyframe(1.0f, -30.0f)}));
  clip.SampleAnimation(*root->GetTransform(), 0.1f);
  // Taken after the first sample, which really does turn the bone from its starting rotation to 30
  // degrees. The sample at 0.3 s yields the same 30 degrees, so it must leave this stamp alone.
  const std::uint64_t heldStamp = fin->ChangeStamp();
  clip.SampleAnimation(*root->GetTransform(), 0.3f);
  EXPECT_EQ(fin->ChangeStamp(), heldStamp) << "a still track marked its subtree moved";

  c.between(*root->GetTransform(), *tail);
  // A time of 0.45 s is still on the held part of the curve, so in those cases a change can come
  // only from the hook. At 1.0 s the curve itself has reached -30.
  clip.SampleAnimation(*root->GetTransform(), c.secondTime);
  // When the hook turns the bone to 80 degrees, this sample must bring it back to 30 although the
  // curve's value has not changed. Comparing with the value last sampled would not be enough to
  // decide that the write can be skipped.
  EXPECT_TRUE(tail->LocalRotation() == Quaternion::Euler(0, c.expectedYaw, 0));
  EXPECT_EQ(fin->ChangeStamp() != heldStamp, c.tailMoves);
  // The child below the bone sits where the whole chain puts it now.
  const Vector3 expected = root->GetTransform()->TransformPoint(tail->LocalRotation() * Vector3(0, 0, 1));
  EXPECT_NEAR(Vector3::Distance(fin->Position(), expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RotationHoldTest,
    ::testing::Values(HoldCase{"StillAgain", [](Transform&, Transform&) {}, 0.45f, 30.0f, false},
                      HoldCase{"TrackMovesAgain", [](Transform&, Transform&) {}, 1.0f, -30.0f, true},
                      HoldCase{"AnotherWriterTurnsTheBone",
                               [](Transform&, Transform& tail) { tail.SetLocalRotation(Quaternion::Euler(0, 80, 0)); },
                               0.45f, 30.0f, true},
                      HoldCase{"ParentMovesUnderTheStillBone",
                               [](Transform& root, Transform&) {
                                 root.SetPosition(Vector3(3, 0, 0));
                                 root.SetRotation(Quaternion::Euler(0, 90, 0));
                               },
                               0.45f, 30.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
