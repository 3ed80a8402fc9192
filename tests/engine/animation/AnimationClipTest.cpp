#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/TrackBindings.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

// A beat of the amplitude over the period: 0, +a, 0, -a, 0.
AnimationCurve Beat(float period, float amplitude) {
  return AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(period * 0.25f, amplitude), Keyframe(period * 0.5f, 0.0f),
                        Keyframe(period * 0.75f, -amplitude), Keyframe(period, 0.0f)};
}

// Tracks of every kind: a turn keyed on y alone (a fish's tail), one keyed
// on x and z, a rise and a stretch.
void FillTracks(AnimationClip& clip) {
  clip.SetCurve("Body/Tail", AnimationProperty::LocalRotation, 1, Beat(1.0f, 25.0f));
  clip.SetCurve("Fin", AnimationProperty::LocalRotation, 0, Beat(1.0f, 40.0f));
  clip.SetCurve("Fin", AnimationProperty::LocalRotation, 2, Beat(0.5f, 10.0f));
  clip.SetCurve("Body", AnimationProperty::LocalPosition, 1, Beat(1.0f, 0.3f));
  clip.SetCurve("Fin", AnimationProperty::LocalScale, 0, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f));
}

const char* const kParts[] = {"Body", "Body/Tail", "Fin"};

// The rigs start from different poses, so the part of a pose a transform
// keeps of its own differs between them.
struct Rig {
  Transform* root;
  std::vector<Transform*> parts;
  TrackBindings bindings;
};

Rig MakeRig(const std::string& name, int variant) {
  Rig rig{GameObject::Create(name)->GetTransform(), {}, {}};
  Transform* body = GameObject::Create("Body", rig.root)->GetTransform();
  Transform* tail = GameObject::Create("Tail", body)->GetTransform();
  Transform* fin = GameObject::Create("Fin", rig.root)->GetTransform();
  rig.parts = {body, tail, fin};
  const float v = static_cast<float>(variant);
  body->SetLocalPosition(Vector3(0.5f * v, -0.25f * v, 2.0f));
  fin->SetLocalScale(Vector3(1.0f, 1.0f + 0.5f * v, 2.0f));
  switch (variant % 4) {
    case 0: break;
    case 1:
      tail->SetLocalRotation(Quaternion::Euler(0.0f, 35.0f, 0.0f));
      fin->SetLocalRotation(Quaternion::Euler(0.0f, -60.0f, 0.0f));
      break;
    case 2:
      tail->SetLocalRotation(Quaternion::Euler(12.0f, 20.0f, 30.0f));
      fin->SetLocalRotation(Quaternion::Euler(5.0f, 70.0f, -15.0f));
      break;
    case 3:
      tail->SetLocalRotation(Quaternion(-0.0f, 0.6f, -0.0f, -0.8f));
      fin->SetLocalRotation(Quaternion(0.0f, 0.0f, 0.0f, -1.0f));
      break;
  }
  return rig;
}

// A change to the tracks of both clips between two samples.
struct TrackChange {
  const char* name;
  std::function<void(AnimationClip&)> change;
};

class SharedSampleTest : public scenetest::EngineTest, public ::testing::WithParamInterface<TrackChange> {};

// A clip sharing its samples poses every rig, whatever its own pose and
// whatever its weight, bit for bit as a clip that works each pose out: at
// times sampled before (by this rig or another), at new ones, at both zeros,
// and after its tracks change between two samples at the same time.
TEST_P(SharedSampleTest, PosesAsAFreshSampleDoes) {
  AnimationClip shared("Swim", 1.0f, true);
  AnimationClip fresh("Swim", 1.0f, true);
  FillTracks(shared);
  FillTracks(fresh);
  shared.ShareSamples();

  constexpr int kRigs = 8;
  std::vector<Rig> sharing;
  std::vector<Rig> working;
  for (int i = 0; i < kRigs; ++i) {
    sharing.push_back(MakeRig("Shared" + std::to_string(i), i));
    working.push_back(MakeRig("Fresh" + std::to_string(i), i));
  }
  const auto sampleAll = [&](float time, const char* when) {
    for (int i = 0; i < kRigs; ++i) {
      // Rigs past the first half blend, as a layer below full weight does.
      const float weight = i < kRigs / 2 ? 1.0f : 0.4f;
      shared.SampleAnimation(*sharing[i].root, time, weight, sharing[i].bindings);
      fresh.SampleAnimation(*working[i].root, time, weight, working[i].bindings);
      for (std::size_t part = 0; part < std::size(kParts); ++part) {
        EXPECT_TRUE(scenetest::SameLocalPose(*sharing[i].parts[part], *working[i].parts[part]))
            << when << ": rig " << i << " part " << kParts[part] << " at " << time;
      }
    }
  };
  // Times repeat, as they do in a frame where animators play in step, and
  // more distinct times come than the clip keeps.
  std::vector<float> times = {0.1f, 0.1f, 0.35f, 0.1f, 0.0f, -0.0f, 1.0f, 0.35f};
  for (int i = 0; i < 200; ++i) times.push_back(static_cast<float>(i % 97) / 97.0f);
  for (const float time : times) sampleAll(time, "before the change");

  GetParam().change(shared);
  GetParam().change(fresh);
  for (const float time : {0.35f, 0.1f, 0.35f, 0.8f}) sampleAll(time, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    TrackChanges, SharedSampleTest,
    ::testing::Values(
        TrackChange{"Nothing", [](AnimationClip&) {}},
        TrackChange{"CurveReplaced",
                    [](AnimationClip& c) {
                      c.SetCurve("Body/Tail", AnimationProperty::LocalRotation, 1, Beat(1.0f, -60.0f));
                    }},
        TrackChange{"AxisAddedToATurn",
                    [](AnimationClip& c) { c.SetCurve("Body/Tail", AnimationProperty::LocalRotation, 0, Beat(1.0f, 15.0f)); }},
        TrackChange{"TrackAdded",
                    [](AnimationClip& c) {
                      AnimationTrack track;
                      track.path = "Body";
                      track.property = AnimationProperty::LocalRotation;
                      track.z = Beat(0.5f, 20.0f);
                      c.AddTrack(std::move(track));
                    }},
        TrackChange{"TracksClearedAndOneSet",
                    [](AnimationClip& c) {
                      c.ClearTracks();
                      c.SetCurve("Fin", AnimationProperty::LocalPosition, 2, Beat(1.0f, 2.0f));
                    }},
        TrackChange{"TracksCleared", [](AnimationClip& c) { c.ClearTracks(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Shoal fish share one graph through an override controller: when the
// override swaps the clip, every animator poses from the new clip at once,
// and animators that joined at different moments keep their own times.
class SharedSampleAnimatorTest : public scenetest::EngineTest {};

TEST_F(SharedSampleAnimatorTest, OverriddenClipAndOwnTimesPoseEachAnimator) {
  auto swim = std::make_shared<AnimationClip>("Swim", 1.0f, true);
  swim->SetCurve("Tail", AnimationProperty::LocalRotation, 1, Beat(1.0f, 25.0f));
  auto dash = std::make_shared<AnimationClip>("Dash", 1.0f, true);
  dash->SetCurve("Tail", AnimationProperty::LocalRotation, 1, Beat(1.0f, -50.0f));
  auto graph = std::make_shared<AnimatorController>("Fish");
  graph->AddClip(swim);
  AnimatorState state;
  state.name = "Swim";
  state.clipName = "Swim";
  graph->AddState(graph->AddLayer("Base"), state);
  auto model = std::make_shared<AnimatorOverrideController>(graph);

  // Two fish in step and one a frame behind.
  std::vector<Transform*> tails;
  const auto addFish = [&](const char* name) {
    GameObject* fish = GameObject::Create(name);
    tails.push_back(GameObject::Create("Tail", fish->GetTransform())->GetTransform());
    fish->AddComponent<Animator>()->SetController(model);
  };
  addFish("A");
  addFish("B");
  Runtime::Step(0.1f);
  addFish("C");
  // The clip time after that many frames, summed as an animator sums it.
  const auto timeAfter = [](int frames) {
    double elapsed = 0.0;
    for (int i = 0; i < frames; ++i) elapsed += static_cast<double>(0.1f);
    return static_cast<float>(std::fmod(elapsed, 1.0));
  };
  const auto expectTails = [&](const AnimationClip& clip, const int (&frames)[3], const char* when) {
    for (std::size_t i = 0; i < tails.size(); ++i) {
      const float yaw = clip.Tracks()[0].y->Evaluate(timeAfter(frames[i]));
      const Quaternion expected = Quaternion::Euler(0.0f, yaw, 0.0f).Normalized();
      const Quaternion got = tails[i]->LocalRotation();
      EXPECT_TRUE(std::memcmp(&expected, &got, sizeof expected) == 0) << when << ": fish " << i;
    }
  };
  Runtime::Step(0.1f);
  expectTails(*swim, {2, 2, 1}, "shared clip");
  model->SetClip("Swim", dash);
  Runtime::Step(0.1f);
  // A new controller version starts every animator afresh.
  expectTails(*dash, {1, 1, 1}, "overriding clip");
  Runtime::Step(0.1f);
  expectTails(*dash, {2, 2, 2}, "overriding clip a frame later");
}

}  // namespace
