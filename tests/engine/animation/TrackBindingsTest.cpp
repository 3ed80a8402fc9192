/*
 * Checks that sampling a clip through one reused TrackBindings object gives the same local poses
 * as sampling without it. Beat supplies the curves and MakeRig builds two rigs that differ only in
 * the root's name. The test first writes a list of clip and time pairs, then plays it on both rigs
 * and compares their parts after each play. Both rigs need the plays in the same order, since a
 * clip may leave parts as an earlier one set them.
 */
#include "engine/animation/TrackBindings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

// A beat of the amplitude over the period: 0, +a, 0, -a, 0.
AnimationCurve Beat(float period, float amplitude) {
  // The first and last keys are both 0, so a clip of the same length loops without a jump.
  // Beat(0.6, 25) peaks at 0.15 and bottoms out at 0.45.
  return AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(period * 0.25f, amplitude), Keyframe(period * 0.5f, 0.0f),
                        Keyframe(period * 0.75f, -amplitude), Keyframe(period, 0.0f)};
}

struct Rig {
  Transform* root;
  std::vector<Transform*> parts;
};

Rig MakeRig(const char* name) {
  Rig rig{GameObject::Create(name)->GetTransform(), {}};
  // Both rigs list their parts in this order, so equal indices mean matching parts. The names are
  // the ones the curves are set on.
  for (const char* part : {"Tail", "Body", "Fin"}) rig.parts.push_back(GameObject::Create(part, rig.root)->GetTransform());
  return rig;
}

class TrackBindingsTest : public scenetest::EngineTest {};

// One set of bindings kept across calls, as an animator state keeps it, poses
// a rig exactly as a search from scratch poses its twin: through frame steps
// round the loop, a faster playback, jumps back and a switch to a clip with
// more tracks and back.
TEST_F(TrackBindingsTest, KeptBindingsPoseAsAFreshSearchDoes) {
  AnimationClip swim("Swim", 0.6f, true);
  swim.SetCurve("Tail", AnimationProperty::LocalRotation, 1, Beat(0.6f, 25.0f));
  swim.SetCurve("Body", AnimationProperty::LocalRotation, 1, Beat(0.6f, 4.0f));
  AnimationClip dash("Dash", 1.0f, true);
  dash.SetCurve("Fin", AnimationProperty::LocalRotation, 0, Beat(1.0f, 40.0f));
  dash.SetCurve("Fin", AnimationProperty::LocalRotation, 2, Beat(0.5f, 10.0f));
  dash.SetCurve("Tail", AnimationProperty::LocalPosition, 0, Beat(1.0f, 0.2f));
  dash.SetCurve("Body", AnimationProperty::LocalScale, 1, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f));
  dash.SetCurve("Tail", AnimationProperty::LocalRotation, 1, Beat(0.25f, 30.0f));

  std::vector<std::pair<const AnimationClip*, float>> plays;
  // Ninety steps of 1/60 make 1.5, two and a half loops of 0.6; the first wrap comes at i = 36.
  for (int i = 0; i < 90; ++i) plays.emplace_back(&swim, std::fmod(static_cast<float>(i) / 60.0f, 0.6f));
  for (int i = 0; i < 40; ++i) plays.emplace_back(&swim, std::fmod(static_cast<float>(i) * 0.07f, 0.6f));
  // These times skip fmod, which lets the clip's exact end, 0.6, be sampled too.
  for (const float time : {0.55f, 0.05f, 0.4f, 0.1f, 0.0f, 0.6f}) plays.emplace_back(&swim, time);
  for (int i = 0; i < 70; ++i) plays.emplace_back(&dash, std::fmod(static_cast<float>(i) * 0.031f, 1.0f));
  for (int i = 0; i < 20; ++i) plays.emplace_back(&swim, std::fmod(0.3f + static_cast<float>(i) / 60.0f, 0.6f));
  for (const float time : {0.9f, 0.2f, 0.95f}) plays.emplace_back(&dash, time);

  const Rig kept = MakeRig("Kept");
  const Rig fresh = MakeRig("Fresh");
  TrackBindings bindings;
  // The room is reserved for dash although swim plays first: dash has five curves, swim two.
  bindings.Reserve(dash);
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const auto& [clip, time] = plays[i];
    clip->SampleAnimation(*kept.root, time, 1.0f, bindings);
    clip->SampleAnimation(*fresh.root, time, 1.0f);
    for (std::size_t part = 0; part < kept.parts.size(); ++part) {
      EXPECT_TRUE(scenetest::SameLocalPose(*kept.parts[part], *fresh.parts[part]))
          << clip->Name() << " at " << time << " (play " << i << "), part " << kept.parts[part]->GetGameObject()->Name();
    }
  }
}

}  // namespace
