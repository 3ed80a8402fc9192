#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SplitBroadphase.h"
#include "engine/scene/Destroy.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::PairCache;
using engine::Physics;
using engine::Vector3;

// Layers as a stage has them: fish meet no fish, mouths meet fish and walls
// but no mouth; walls and the water meet everything.
constexpr int kWall = 8;
constexpr int kWater = 11;
constexpr int kFish = 12;
constexpr int kMouth = 14;

class PairCountWorldTest;

struct CountCase {
  const char* name;
  std::function<void(PairCountWorldTest&)> build;
  // Runs before the given step.
  std::function<void(PairCountWorldTest&, int step)> act;
  int steps;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// The world's pair cache as the scene's objects come, move, overlap, part,
// go and come back: each proxy's count always equals the pairs a walk finds
// it in, and every step leaves the cache (pairs and their order) and the
// contact calls as they are when every removal walks the whole cache.
class PairCountWorldTest : public physicstest::PhysicsTest, public ::testing::WithParamInterface<CountCase> {
 public:
  using PhysicsTest::Body;
  using PhysicsTest::Box;
  using PhysicsTest::Record;
  using PhysicsTest::Sphere;

  GameObject* Piece(const std::string& name, int layer, const Vector3& position) {
    GameObject* object = Make(name, position);
    object->SetLayer(layer);
    objects.push_back(object);
    return object;
  }
  GameObject* Water() {
    GameObject* water = Piece("Water", kWater, Vector3(0, -10, 0));
    colliders.push_back(Box(water, Vector3(40, 20, 40), true));
    return water;
  }
  GameObject* Wall(const Vector3& position) {
    GameObject* wall = Piece("Wall", kWall, position);
    colliders.push_back(Box(wall, Vector3(1, 4, 4)));
    return wall;
  }
  // A box swimming on a kinematic body, as a flock's fish does.
  GameObject* Fish(const std::string& name, const Vector3& position) {
    GameObject* fish = Piece(name, kFish, position);
    colliders.push_back(Box(fish, Vector3(0.6f, 0.3f, 1)));
    Body(fish, true, false);
    Record(fish);
    return fish;
  }
  GameObject* Mouth(const Vector3& position) {
    GameObject* mouth = Piece("Mouth", kMouth, position);
    colliders.push_back(Sphere(mouth, 0.5f, true));
    Body(mouth, true, false);
    Record(mouth);
    return mouth;
  }
  // Objects and colliders are made one for one, so they share their numbers.
  void Destroy(std::size_t object) {
    engine::Destroy(objects[object]);
    colliders[object] = nullptr;
  }
  void MoveTo(std::size_t object, const Vector3& position) { objects[object]->GetTransform()->SetPosition(position); }

  struct Run {
    std::vector<std::string> trace;
    PairCache::Counts counts;
  };

  Run Play(bool skips) {
    scenetest::ResetEngine();
    Physics::IgnoreLayerCollision(kFish, kFish);
    Physics::IgnoreLayerCollision(kMouth, kMouth);
    PairCache& cache = engine::PhysicsWorld::Get().Broadphase().Pairs();
    cache.SetSkips(skips);
    objects.clear();
    colliders.clear();
    GetParam().build(*this);
    Run run;
    for (int step = 0; step < GetParam().steps; ++step) {
      if (GetParam().act) GetParam().act(*this, step);
      Steps(1);
      const std::string at = std::to_string(step) + " ";
      for (std::string& line : TakeLog()) run.trace.push_back(at + line);
      run.trace.push_back(at + Show(cache));
      CheckCounts(cache, at);
    }
    run.counts = cache.GetCounts();
    return run;
  }

  static std::string Show(btOverlappingPairCache& cache) {
    std::string text = "pairs:";
    btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
      text +=
          " " + std::to_string(array[i].m_pProxy0->m_uniqueId) + "-" + std::to_string(array[i].m_pProxy1->m_uniqueId);
    }
    return text;
  }

  void CheckCounts(btOverlappingPairCache& cache, const std::string& at) {
    btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (Collider* collider : colliders) {
      if (collider == nullptr) continue;
      const btCollisionObject* object = engine::PhysicsWorld::Get().ObjectOf(*collider);
      if (object == nullptr || object->getBroadphaseHandle() == nullptr) continue;
      const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      int walked = 0;
      for (int i = 0; i < array.size(); ++i) {
        if (array[i].m_pProxy0 == proxy || array[i].m_pProxy1 == proxy) ++walked;
      }
      ASSERT_EQ(PairCache::PairsOf(*proxy), walked) << at << collider->GetGameObject()->Name();
    }
  }

  std::vector<GameObject*> objects;
  std::vector<Collider*> colliders;
};

TEST_P(PairCountWorldTest, CountsFollowTheCacheAndSkippedWalksChangeNothing) {
  const Run walking = Play(false);
  const Run skipping = Play(true);
  for (std::size_t i = 0; i < walking.trace.size() && i < skipping.trace.size(); ++i) {
    ASSERT_EQ(skipping.trace[i], walking.trace[i]);
  }
  ASSERT_EQ(skipping.trace.size(), walking.trace.size());
  EXPECT_EQ(walking.counts.none + walking.counts.one + walking.counts.several, 0u);
  // Each case removes proxies in no pair and in pairs, or it proves nothing.
  EXPECT_GT(skipping.counts.none, 0u);
  EXPECT_GT(skipping.counts.one + skipping.counts.several, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PairCountWorldTest,
    ::testing::Values(
        // A fish swims out of the water past a wall and far away, and is
        // switched off and on inside the water, then outside it.
        CountCase{"FishLeavesAndReturns",
                  [](PairCountWorldTest& t) {
                    t.Water();
                    t.Wall(Vector3(0, 2, 0));
                    t.Fish("Fish", Vector3(-6, -2, 0));
                  },
                  [](PairCountWorldTest& t, int step) {
                    const float s = static_cast<float>(step);
                    t.MoveTo(2, step < 45 ? Vector3(-6 + 0.15f * s, -2.0f + 0.12f * s, 0) : Vector3(20, 10, 0));
                    // The last time, the cache has let go of its stale pair with the wall.
                    if (step == 12 || step == 50 || step == 56) t.objects[2]->SetActive(false);
                    if (step == 14 || step == 52 || step == 58) t.objects[2]->SetActive(true);
                  },
                  60},
        // A mouth over a crowd of fish inside the water is switched off while
        // it overlaps several, and comes back where it was.
        CountCase{"RemovedWhileOverlappingMany",
                  [](PairCountWorldTest& t) {
                    t.Water();
                    for (int i = 0; i < 6; ++i) {
                      t.Fish("Fish" + std::to_string(i), Vector3(0.4f * static_cast<float>(i), -3, 0));
                    }
                    t.Fish("Stray", Vector3(30, 30, 0));
                    t.Mouth(Vector3(1, -3, 0));
                  },
                  [](PairCountWorldTest& t, int step) {
                    if (step == 3) t.objects[8]->SetActive(false);
                    if (step == 5) t.objects[8]->SetActive(true);
                    if (step == 8) t.objects[7]->SetActive(false);
                    if (step == 9) t.objects[7]->SetActive(true);
                    t.MoveTo(8, Vector3(1 + 0.05f * static_cast<float>(step), -3, 0));
                  },
                  20},
        // A fish turned into a wall while overlapping other fish is put back
        // with its new layer and pairs with them; turned back, it parts.
        CountCase{"LayerChangedWhileOverlapping",
                  [](PairCountWorldTest& t) {
                    t.Fish("FishA", Vector3(0, 30, 0));
                    t.Fish("FishB", Vector3(0.5f, 30, 0));
                    t.Fish("FishC", Vector3(30, 30, 0));
                    t.Water();
                  },
                  [](PairCountWorldTest& t, int step) {
                    if (step == 2) t.objects[0]->SetLayer(kWall);
                    if (step == 6) t.objects[0]->SetLayer(kFish);
                    if (step == 7) t.objects[2]->SetLayer(kWall);
                    if (step == 9) t.objects[2]->SetLayer(kFish);
                  },
                  12},
        // Destroyed, rather than switched off, while overlapping and while alone.
        CountCase{"DestroyedWhileOverlappingAndAlone",
                  [](PairCountWorldTest& t) {
                    t.Water();
                    t.Fish("Fish", Vector3(0, -3, 0));
                    t.Fish("Stray", Vector3(30, 30, 0));
                    t.Mouth(Vector3(0.2f, -3, 0));
                  },
                  [](PairCountWorldTest& t, int step) {
                    if (step == 3) t.Destroy(3);
                    if (step == 5) t.Destroy(2);
                    if (step == 7) t.Destroy(1);
                  },
                  10},
        // A mouth leaves a row of fish in one jump: the step's clean-up lets
        // go of the stale pairs a few at a time, and the fish are switched
        // off as it does.
        CountCase{"StalePairsCleanedInSteps",
                  [](PairCountWorldTest& t) {
                    for (int i = 0; i < 12; ++i) {
                      t.Fish("Fish" + std::to_string(i), Vector3(0.3f * static_cast<float>(i), 30, 0));
                    }
                    t.Mouth(Vector3(1.5f, 30, 0));
                    t.Fish("Stray", Vector3(60, 30, 0));
                  },
                  [](PairCountWorldTest& t, int step) {
                    if (step == 2) t.MoveTo(12, Vector3(1.5f, 60, 0));
                    if (step >= 3 && step < 15) t.objects[static_cast<std::size_t>(step - 3)]->SetActive(false);
                    if (step % 2 == 0) t.objects[13]->SetActive(step % 4 == 0);
                  },
                  18}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
