#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SplitBroadphase.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;

// A flock's worth of layers: fish meet no fish, bodies meet neither fish nor
// bodies, mouths meet fish and bodies but no mouth; walls and the water area
// meet everything.
constexpr int kWall = 8;
constexpr int kArea = 11;
constexpr int kFish = 12;
constexpr int kBody = 13;
constexpr int kMouth = 14;
// Enough fish, and enough walls and mouths, that casts walk the trees
// rather than the short lists of sparse layers.
constexpr int kFishCount = 40;
constexpr int kPostCount = 30;
constexpr int kMouthCount = 6;
constexpr int kActorCount = 3;
constexpr int kSteps = 90;

std::string Bits(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  return text;
}

std::string Bits(const Vector3& v) { return Bits(v.x) + " " + Bits(v.y) + " " + Bits(v.z); }

// A stage in small: walls, a water area, a drifting flock, mouths sweeping
// through it and actors falling among the posts. The same play runs with the
// broadphase split and with one tree, and everything anyone could see
// (contact calls, poses, the answers of every kind of query with every mask)
// is written down step by step.
class SplitBroadphaseWorldTest : public physicstest::PhysicsTest {
 protected:
  struct Run {
    std::vector<std::string> trace;
    int apart = 0;
  };

  Run Play(bool splits) {
    scenetest::ResetEngine();
    engine::PhysicsWorld::Get().Broadphase().SetSplits(splits);
    Physics::IgnoreLayerCollision(kFish, kFish);
    Physics::IgnoreLayerCollision(kBody, kBody);
    Physics::IgnoreLayerCollision(kBody, kFish);
    Physics::IgnoreLayerCollision(kMouth, kMouth);
    fish_.clear();
    mouths_.clear();
    actors_.clear();
    Build();
    Run run;
    for (int step = 0; step < kSteps; ++step) {
      Move(step);
      Steps(1);
      const std::string at = std::to_string(step) + " ";
      for (std::string& line : TakeLog()) run.trace.push_back(at + line);
      for (GameObject* actor : actors_) {
        run.trace.push_back(at + actor->Name() + " " + Bits(actor->GetTransform()->Position()));
      }
      Query(step, at, run.trace);
      run.apart = std::max(run.apart, engine::PhysicsWorld::Get().Broadphase().ApartCount());
    }
    return run;
  }

  GameObject* Piece(const std::string& name, int layer, const Vector3& position) {
    GameObject* object = Make(name, position);
    object->SetLayer(layer);
    return object;
  }

  void Build() {
    Box(Piece("Ground", kWall, Vector3(0, -1, 0)), Vector3(60, 1, 60));
    for (int i = 0; i < kPostCount; ++i) {
      const float x = -12.0f + 4.0f * static_cast<float>(i % 6);
      const float z = -8.0f + 4.0f * static_cast<float>(i / 6);
      Box(Piece("Post" + std::to_string(i), kWall, Vector3(x, 0.5f, z)), Vector3(0.6f, 2, 0.6f));
    }
    GameObject* water = Piece("Water", kArea, Vector3(0, 2, 0));
    Box(water, Vector3(16, 4, 16), true);
    Record(water);
    for (int i = 0; i < kFishCount; ++i) {
      GameObject* fish = Piece("Fish" + std::to_string(i), kFish, FishAt(i, 0));
      Sphere(fish, 0.3f);
      // Most swim with a body as the game's fish do; some are bare colliders.
      if (i % 5 != 0) Body(fish, true, false);
      Record(fish);
      fish_.push_back(fish);
    }
    for (int i = 0; i < kMouthCount; ++i) {
      GameObject* mouth = Piece("Mouth" + std::to_string(i), kMouth, MouthAt(i, 0));
      Sphere(mouth, 0.5f, true);
      Body(mouth, true, false);
      Record(mouth);
      mouths_.push_back(mouth);
    }
    for (int i = 0; i < kActorCount; ++i) {
      GameObject* actor = Piece("Actor" + std::to_string(i), kBody,
                                Vector3(-9.0f + 6.0f * static_cast<float>(i), 4, -6.0f + 1.5f * static_cast<float>(i)));
      Sphere(actor, 0.5f);
      Rigidbody* body = Body(actor, false, true);
      body->SetVelocity(Vector3(1.5f, 0, 2.0f - static_cast<float>(i)));
      // The actor's own mouth rides on it as a trigger of the mouth layer.
      GameObject* bite = Piece("Bite" + std::to_string(i), kMouth, Vector3());
      bite->GetTransform()->SetParent(actor->GetTransform(), false);
      bite->GetTransform()->SetLocalPosition(Vector3(0, 0, 0.6f));
      Sphere(bite, 0.4f, true);
      Record(actor);
      Record(bite);
      actors_.push_back(actor);
    }
  }

  // Fish circle in a drifting flock, crowded enough to overlap one another.
  static Vector3 FishAt(int i, int step) {
    const float t = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
    const float ring = 1.0f + 0.15f * static_cast<float>(i % 7);
    const float drift = -6.0f + 0.1f * static_cast<float>(step);
    return Vector3(drift + ring * std::cos(t), 1.0f + 0.1f * static_cast<float>(i % 4),
                   -2.0f + ring * std::sin(t) + 0.2f * static_cast<float>(i % 3));
  }

  static Vector3 MouthAt(int i, int step) {
    const float s = static_cast<float>(step);
    return Vector3(-10.0f + 0.2f * s + static_cast<float>(i), 1.2f, -5.0f + 1.5f * static_cast<float>(i) - 0.05f * s);
  }

  void Move(int step) {
    for (int i = 0; i < kFishCount; ++i)
      fish_[static_cast<std::size_t>(i)]->GetTransform()->SetPosition(FishAt(i, step));
    for (int i = 0; i < kMouthCount; ++i)
      mouths_[static_cast<std::size_t>(i)]->GetTransform()->SetPosition(MouthAt(i, step));
  }

  static void Write(const std::string& at, const char* kind, int mask, std::span<const RaycastHit> hits,
                    std::vector<std::string>& trace) {
    std::string line = at + kind + " " + std::to_string(mask) + ":";
    for (const RaycastHit& hit : hits) {
      line += " " + hit.gameObject->Name() + "@" + Bits(hit.distance) + "/" + Bits(hit.point);
    }
    trace.push_back(line);
  }

  static void Write(const std::string& at, const char* kind, int mask, std::span<Collider* const> found,
                    std::vector<std::string>& trace) {
    std::string line = at + kind + " " + std::to_string(mask) + ":";
    for (const Collider* collider : found) line += " " + collider->GetGameObject()->Name();
    trace.push_back(line);
  }

  void Query(int step, const std::string& at, std::vector<std::string>& trace) {
    constexpr std::array<int, 8> kMasks = {Physics::kAllLayers, 1 << kFish,  (1 << kWall) | (1 << kMouth), 1 << kBody,
                                           1 << kArea,          1 << kMouth, (1 << kFish) | (1 << kMouth), 0};
    std::array<RaycastHit, 64> hits{};
    std::array<Collider*, 64> found{};
    const Vector3 origin(-14, 1.1f, -3);
    const Vector3 across(1, 0, 0.12f);
    const Vector3 flock = FishAt(3, step);
    for (const int mask : kMasks) {
      RaycastHit first;
      const bool hit = Physics::Raycast(origin, across, first, 40, mask);
      Write(at, "Raycast", mask, std::span<const RaycastHit>(&first, hit ? 1 : 0), trace);
      engine::Ray ray(origin, across);
      int count = Physics::RaycastNonAlloc(ray, hits, 40, mask);
      Write(at, "RaycastAll", mask, std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(count)), trace);
      count = Physics::SphereCastNonAlloc(Vector3(-14, 0.9f, -1), 0.4f, Vector3(1, 0.02f, -0.1f), hits, 40, mask);
      Write(at, "SphereCast", mask, std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(count)), trace);
      count = Physics::OverlapSphereNonAlloc(flock, 1.5f, found, mask);
      Write(at, "OverlapSphere", mask, std::span<Collider* const>(found.data(), static_cast<std::size_t>(count)),
            trace);
      count = Physics::OverlapBoxNonAlloc(flock + Vector3(2, 0, 0), Vector3(2, 1, 1), found,
                                          Quaternion::Euler(0, 30, 0), mask);
      Write(at, "OverlapBox", mask, std::span<Collider* const>(found.data(), static_cast<std::size_t>(count)), trace);
    }
  }

  std::vector<GameObject*> fish_;
  std::vector<GameObject*> mouths_;
  std::vector<GameObject*> actors_;
};

// Moved fish are tried only against the other tree, and casts skip a tree
// their mask leaves out: nobody can tell. Every contact call, every pose and
// every query answer is the same, bit for bit, as with one tree.
TEST_F(SplitBroadphaseWorldTest, PlaysAsOneTreeDoes) {
  const Run one = Play(false);
  const Run split = Play(true);
  EXPECT_EQ(one.apart, 0);
  // Fish and actor bodies live apart (mouths meet both, so they do not), or
  // the case proves nothing.
  EXPECT_GE(split.apart, kFishCount + kActorCount);
  for (std::size_t i = 0; i < one.trace.size() && i < split.trace.size(); ++i) ASSERT_EQ(split.trace[i], one.trace[i]);
  ASSERT_EQ(split.trace.size(), one.trace.size());
  // Two layers that each avoid their own kind but meet each other, a fish
  // entering the water, an actor landing, and casts that walk one tree, the
  // other or both.
  const std::vector<std::string> mustSee = {"TriggerEnter Mouth",      "TriggerEnter Fish",    "TriggerEnter Bite",
                                            "TriggerEnter Water Fish", "CollisionEnter Actor", "Raycast 4096: Fish",
                                            "Raycast 16640: Mouth",    "RaycastAll -1: Water", "RaycastAll 20480: Fish",
                                            "OverlapSphere 4096: Fish"};
  for (const std::string& call : mustSee) {
    bool seen = false;
    for (const std::string& line : split.trace) seen = seen || line.find(call) != std::string::npos;
    EXPECT_TRUE(seen) << call;
  }
}

}  // namespace
