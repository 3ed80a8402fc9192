#include "app/content/IntroContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/content/OrthoViewContent.h"
#include "app/content/WaterContent.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Keyframe.h"
#include "engine/animation/WrapMode.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/Intro.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector3;

constexpr float kRadiansToDegrees = 57.2957795f;
// Where each copy sits under its parent, and so where the world puts the
// player when the intro ends.
constexpr float kHandOverX = -0.68f;
constexpr float kHandOverY = 0.15f;
// Each stage floats a platform on the sea around its middle, at most 26
// units to either side, and some stages more from 51 units out. From close
// by, near the surface, such a platform fills the view with a band of
// ground, so the intros play in the open water between.
constexpr float kOpenWaterX = -34.0f;

// A point of a path at a time.
struct PathKey {
  float time;
  Vector3 at;
};

// A key of one value.
struct ValueKey {
  float time;
  float value;
};

// A smooth curve through the keys: each inner key takes the slope of its two
// neighbours, so a path flows through its points without stopping; the ends
// keep the slope towards their neighbour, so motion goes on at the edges.
AnimationCurve Through(const std::vector<ValueKey>& keys) {
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  const std::size_t n = keys.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ValueKey& before = keys[i == 0 ? 0 : i - 1];
    const ValueKey& after = keys[i + 1 < n ? i + 1 : n - 1];
    const float span = after.time - before.time;
    const float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
    out.emplace_back(keys[i].time, keys[i].value, slope, slope);
  }
  return AnimationCurve(std::move(out));
}

// Flat at every key: the value eases out of each key and into the next.
AnimationCurve Eased(const std::vector<ValueKey>& keys) {
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  for (const ValueKey& key : keys) out.emplace_back(key.time, key.value);
  return AnimationCurve(std::move(out));
}

void SetPath(AnimationClip& clip, const char* path, const std::vector<PathKey>& keys) {
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<ValueKey> values;
    values.reserve(keys.size());
    for (const PathKey& key : keys) values.push_back({key.time, axis == 0 ? key.at.x : axis == 1 ? key.at.y : key.at.z});
    clip.SetCurve(path, AnimationProperty::LocalPosition, axis, Through(values));
  }
}

// Pitches the creature along its path: it swims towards +x, so a climb is
// a turn about z by the angle of the path's slope.
void SetPitchAlong(AnimationClip& clip, const char* path, const std::vector<PathKey>& keys) {
  std::vector<ValueKey> angles;
  angles.reserve(keys.size());
  const std::size_t n = keys.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& before = keys[i == 0 ? 0 : i - 1].at;
    const Vector3& after = keys[i + 1 < n ? i + 1 : n - 1].at;
    const float dx = after.x - before.x;
    const float dy = after.y - before.y;
    angles.push_back({keys[i].time, std::atan2(dy, std::fabs(dx) > 1e-4f ? dx : 1e-4f) * kRadiansToDegrees});
  }
  // Every axis keyed: an axis left to the transform would be read back
  // from its turned pose, which can flip it.
  clip.SetCurve(path, AnimationProperty::LocalRotation, 0, AnimationCurve::Constant(0.0f, keys.back().time, 0.0f));
  clip.SetCurve(path, AnimationProperty::LocalRotation, 1, AnimationCurve::Constant(0.0f, keys.back().time, 0.0f));
  clip.SetCurve(path, AnimationProperty::LocalRotation, 2, Through(angles));
}

void SetUniformScale(AnimationClip& clip, const char* path, const std::vector<ValueKey>& keys) {
  for (int axis = 0; axis < 3; ++axis) clip.SetCurve(path, AnimationProperty::LocalScale, axis, Eased(keys));
}

// One key of an intro's path: where the creature swims at the time, and
// how the camera frames it then (x and y from the creature, and the
// camera's distance from the play plane).
struct IntroKey {
  float time;
  Vector3 at;
  Vector3 framing;
};

// What differs between the intros: the clip and the callback times.
struct IntroSpec {
  const char* name;
  float length;
  float readyToStartTime;
  float showTitleTime;
  std::vector<IntroKey> keys;
  // When the slow copy gives way to the fast one.
  float switchTime;
};

// The intro before the first match: the creature leaps out of the sea and
// dives back, then darts off to the right, where play takes over; the ready
// count starts halfway, so the match begins as the camera settles. It has
// no title to show.
IntroSpec ToPlaySpec() {
  return {"IntroToPlay",
          5.0f,
          2.4f,
          6.0f,
          {{0.0f, {-16.0f, -7.0f, 0.0f}, {1.5f, 2.5f, 14.0f}},
           {1.0f, {-11.5f, -0.8f, 0.0f}, {0.5f, 0.5f, 13.0f}},
           {1.5f, {-9.0f, 2.5f, 0.0f}, {0.5f, -1.5f, 13.0f}},
           {2.0f, {-6.5f, -0.8f, 0.0f}, {0.8f, -1.0f, 12.5f}},
           {2.8f, {-3.5f, -5.5f, 0.0f}, {1.0f, 1.0f, 12.0f}},
           {4.0f, {1.5f, -7.8f, 0.0f}, {1.0f, 0.5f, 11.0f}},
           {5.0f, {6.0f, -8.0f, 0.0f}, {kHandOverX, kHandOverY, 10.5f}}},
          2.8f};
}

// The intro at launch: the camera sinks from the surface into the sea while
// the creature glides in, rolls once, and settles where the title shows it;
// the title comes up for the last second.
IntroSpec ToTitleSpec() {
  return {"IntroToTitle",
          4.5f,
          5.5f,
          3.5f,
          {{0.0f, {-12.0f, -9.5f, 0.0f}, {2.5f, 5.5f, 16.0f}},
           {1.5f, {-6.5f, -8.0f, 0.0f}, {2.2f, 4.0f, 14.0f}},
           {2.6f, {-3.0f, -7.2f, 0.0f}, {1.2f, 1.5f, 12.5f}},
           {3.6f, {-0.6f, -7.0f, 0.0f}, {0.0f, 0.5f, 11.0f}},
           {4.5f, {1.2f, -7.0f, 0.0f}, {kHandOverX, kHandOverY, 10.5f}}},
          2.6f};
}

// The intro before the first battle, in thick fog: the creature prowls in
// slowly, then charges past the camera as the screen fades out.
IntroSpec ToBattleModeSpec() {
  return {"IntroToBattleMode",
          4.0f,
          3.0f,
          5.0f,
          {{0.0f, {-9.0f, -10.5f, 0.0f}, {1.0f, 0.4f, 7.0f}},
           {2.0f, {-4.5f, -9.2f, 0.0f}, {0.6f, 0.3f, 6.0f}},
           {3.0f, {-1.0f, -8.6f, 0.0f}, {0.0f, 0.2f, 5.5f}},
           {4.0f, {4.0f, -8.2f, 0.0f}, {-0.9f, kHandOverY, 5.0f}}},
          2.0f};
}

// The camera's path: the framing added to the creature's, key by key, so
// that between the keys too it frames the creature as the keys say.
std::vector<PathKey> CameraPath(const IntroSpec& spec) {
  std::vector<PathKey> path;
  path.reserve(spec.keys.size());
  for (const IntroKey& key : spec.keys) {
    path.push_back({key.time, Vector3(key.at.x + key.framing.x, key.at.y + key.framing.y, -key.framing.z)});
  }
  return path;
}

std::vector<PathKey> SharkPath(const IntroSpec& spec) {
  std::vector<PathKey> path;
  path.reserve(spec.keys.size());
  for (const IntroKey& key : spec.keys) path.push_back({key.time, key.at});
  return path;
}

IntroSpec SpecOf(IntroKind kind) {
  switch (kind) {
    case IntroKind::ToTitle:
      return ToTitleSpec();
    case IntroKind::ToBattleMode:
      return ToBattleModeSpec();
    case IntroKind::ToPlay:
      break;
  }
  return ToPlaySpec();
}

std::shared_ptr<AnimationClip> BuildClip(const IntroSpec& spec) {
  auto clip = std::make_shared<AnimationClip>(spec.name, spec.length, false);
  const std::vector<PathKey> shark = SharkPath(spec);
  SetPath(*clip, "Camera", CameraPath(spec));
  SetPath(*clip, "Shark", shark);
  SetPitchAlong(*clip, "Shark", shark);
  // The fast copy takes the slow one's place in a flash, with a roll.
  const float s = spec.switchTime;
  SetUniformScale(*clip, "Shark/Slow", {{0.0f, 1.0f}, {s - 0.08f, 1.0f}, {s + 0.08f, 0.0f}, {spec.length, 0.0f}});
  SetUniformScale(*clip, "Shark/Fast", {{0.0f, 0.0f}, {s - 0.08f, 0.0f}, {s + 0.08f, 1.0f}, {spec.length, 1.0f}});
  clip->SetCurve("Shark/Fast", AnimationProperty::LocalRotation, 0,
                 Eased({{0.0f, 0.0f}, {s, 0.0f}, {s + 0.6f, 360.0f}, {spec.length, 360.0f}}));
  clip->SetCurve("Shark/Fast", AnimationProperty::LocalRotation, 1, AnimationCurve::Constant(0.0f, spec.length, 0.0f));
  clip->SetCurve("Shark/Fast", AnimationProperty::LocalRotation, 2, AnimationCurve::Constant(0.0f, spec.length, 0.0f));
  return clip;
}

}  // namespace

float IntroContent::Length(IntroKind kind) { return SpecOf(kind).length; }

Intro* IntroContent::Build(IntroKind kind) {
  const IntroSpec spec = SpecOf(kind);
  GameObject* root = GameObject::Create(spec.name);
  root->SetActive(false);
  root->GetTransform()->SetPosition(Vector3(kOpenWaterX, 0.0f, 0.0f));

  GameObject* lens = GameObject::Create("Camera", root->GetTransform());
  lens->GetTransform()->SetLocalPosition(CameraPath(spec).front().at);
  auto* camera = lens->AddComponent<engine::Camera>();
  // The stage's sky, as the follow camera clears; the colour Init gives
  // stands in where a stage has none.
  camera->SetClearFlags(engine::CameraClearFlags::Skybox);
  camera->SetCullingMask(OrthoViewContent::WorldCameraMask());
  WaterContent::AddCameraFog(lens);

  GameObject* shark = GameObject::Create("Shark", root->GetTransform());
  shark->GetTransform()->SetLocalPosition(spec.keys.front().at);
  GameObject* slow = GameObject::Create("Slow", shark->GetTransform());
  GameObject* fast = GameObject::Create("Fast", shark->GetTransform());
  fast->GetTransform()->SetLocalScale(Vector3::Zero());

  auto* animation = root->AddComponent<engine::Animation>();
  animation->SetClip(BuildClip(spec));
  animation->SetPlayAutomatically(true);
  animation->SetWrapMode(engine::WrapMode::Once);

  auto* intro = root->AddComponent<Intro>();
  intro->Shark = shark;
  intro->Camera = lens;
  intro->Slow = slow;
  intro->Fast = fast;
  intro->ReadyToStartTime = spec.readyToStartTime;
  intro->ShowTitleTime = spec.showTitleTime;
  // Facing right at the size of a new match's creature, where the world
  // puts the player: the camera's last framing centres it as the follow
  // camera will.
  intro->ModelPos = Vector3(kHandOverX, kHandOverY, 0.0f);
  intro->ModelAngles = Vector3(0.0f, -90.0f, 0.0f);
  intro->ModelScale = Vector3(1.44f, 1.44f, 1.44f);
  return intro;
}
