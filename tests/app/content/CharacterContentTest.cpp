/*
 * Checks the creature models that CharacterContent writes into a ResourceManager: their structure,
 * animation graph, pooled copies and mesh slots. The fixture creates the pool, then the registry,
 * and fills the registry while its object is still inactive. Some tests only read the templates in
 * the registry. Others pull copies from the pool, drive them through Character and Animator, and
 * push them back. A creature's place in the model list is its id, and the colour list and the
 * CreatureCatalog specs have to follow that same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/content/CharacterContent.h"
#include "app/content/CharacterModelBuilder.h"
#include "app/content/CreatureAnimation.h"
#include "app/content/CreatureCatalog.h"
#include "app/content/CreatureSpec.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// One list serves two checks, the lookup in the shared graph and the lookup through each
// creature's override controller, so both cover the same clips.
const char* const kSharedClips[] = {"Swim", "Jump", "Ground", "Attack", "Shake", "Death"};

// Runs whole frames of 1/60 s instead of one long step. Adding 0.5 before the cast rounds to the
// nearest count: 0.5 s gives 30 frames and 1.5 s gives 90, even if the division lands a hair below
// the whole number.
void Seconds(float seconds) {
  constexpr float kFrame = 1.0f / 60.0f;
  for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
}

// The registry filled with the creatures, as the game scene does it.
class CharacterContentTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* object = GameObject::Create("ResourceManager");
    // Kept inactive until Fill has run, so the registry already has its lists when the object is
    // switched on.
    object->SetActive(false);
    registry = object->AddComponent<ResourceManager>();
    CharacterContent::Fill(*registry);
    object->SetActive(true);
  }

  // The index in this list is the id that GetCharacterModel takes and the index into
  // characterColorList.
  const std::vector<GameObject*>& Models() const { return registry->characterModelList; }

  // Points at a component that belongs to the scene object made in SetUp; the fixture does not own
  // it.
  ResourceManager* registry = nullptr;
};

TEST_F(CharacterContentTest, TwelveDistinctCreaturesTheSharkFirstEachWithItsColour) {
  // More than twelve is allowed. As an ASSERT it also stops the test before front() is called on
  // an empty list.
  ASSERT_GE(Models().size(), 12u);
  EXPECT_EQ(Models().front()->Name(), "Shark");
  std::set<std::string> names;
  for (GameObject* model : Models()) {
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsTemplate());
    names.insert(model->Name());
  }
  // The set drops repeated names, so equal sizes mean no two models share one; twelve models with
  // one name used twice would leave eleven.
  EXPECT_EQ(names.size(), Models().size());
  // Colours are paired with models by index, so the lists must have the same length.
  ASSERT_EQ(registry->characterColorList.size(), Models().size());
  for (const CharacterColor& color : registry->characterColorList) {
    ASSERT_TRUE(color.Top && color.Bottom);
    EXPECT_NE(color.Top->GetColor(), color.Bottom->GetColor());
  }
  EXPECT_TRUE(registry->characterUnlockMaterial && registry->rank1stCrownMaterial &&
              registry->rank2ndCrownMaterial && registry->rank3rdCrownMaterial &&
              registry->stageLockMaterial);
}

TEST_F(CharacterContentTest, EveryModelHasTheStructureTheCharacterExpects) {
  // Taken from the first model in the loop and compared with the others, which shows that they
  // hold the same controller object.
  std::shared_ptr<engine::RuntimeAnimatorController> sharedController;
  for (GameObject* model : Models()) {
    SCOPED_TRACE(model->Name());
    auto* character = model->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    // Eyes use the last of the five material slots, counting from 0.
    EXPECT_EQ(character->EyeMaterialIndex, 4);
    // With equal indices, the top and bottom colours would land in the same slot.
    EXPECT_NE(character->TopMaterialIndex, character->BotMaterialIndex);

    std::vector<engine::SkinnedMeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    ASSERT_GE(renderers.size(), 2u);
    // The body has to be the first renderer found, because it is the reference for the material
    // comparison below.
    EXPECT_EQ(renderers.front()->GetGameObject()->Name(), "Body");
    for (auto* renderer : renderers) {
      ASSERT_EQ(renderer->MaterialCount(), CharacterModelBuilder::kSlotCount);
      // Part renderers carry equal material lists, so a slot index means the same material on each
      // part of a creature.
      EXPECT_EQ(renderer->GetSharedMaterials(), renderers.front()->GetSharedMaterials());
      ASSERT_NE(renderer->GetSharedMesh(), nullptr);
      EXPECT_GT(renderer->GetSharedMesh()->Triangles().size(), 0u);
    }

    ASSERT_NE(character->Crown, nullptr);
    // The crown stays hidden on the template; a character shows it only when asked through
    // ShowCrown.
    EXPECT_FALSE(character->Crown->ActiveSelf());
    EXPECT_NE(character->Crown->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(character->Crown->GetComponent<engine::MeshFilter>()->GetSharedMesh(), nullptr);
    ASSERT_NE(character->mouthColid, nullptr);
    EXPECT_TRUE(character->mouthColid->IsTrigger());
    EXPECT_TRUE(character->mouthColid->GetTransform()->IsChildOf(*model->GetTransform()));
    // The head points to -z: the mouth lies ahead of the body's centre.
    EXPECT_LT(character->mouthColid->GetTransform()->LocalPosition().z, 0.0f);
    ASSERT_NE(character->eatSharkPos, nullptr);
    EXPECT_TRUE(character->eatSharkPos->IsChildOf(*model->GetTransform()));
    EXPECT_NE(model->GetComponentInChildren<engine::Light>(true), nullptr);
    // The tail is found by its path from the model's root, so renaming or reparenting an object on
    // that path breaks this check.
    EXPECT_NE(model->GetTransform()->Find(CreatureAnimation::kTailPath), nullptr);

    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetController(), nullptr);
    if (!sharedController) sharedController = animator->GetController();
    EXPECT_EQ(animator->GetController(), sharedController) << "every model shares one graph";
  }
}

TEST_F(CharacterContentTest, TheSharedGraphHasTheClipsLayersAndParametersTheActorDrives) {
  // Looking at the first model is enough, since the test above holds all models to one controller.
  auto* animator = Models().front()->GetComponent<engine::Animator>();
  const auto* graph = animator->GetController()->Graph();
  ASSERT_NE(graph, nullptr);
  for (const char* clip : kSharedClips) EXPECT_NE(graph->FindClip(clip), nullptr) << clip;
  EXPECT_GE(graph->Layers().size(), 2u);
  std::set<std::string> parameters;
  for (const auto& parameter : graph->Parameters()) parameters.insert(parameter.name);
  for (const char* name : {"MoveSpeed", "Attack", "AttackPlayer", "Jump", "Die", "Ground", "DetectPlayer",
                           "isHurtL", "isHurtR"}) {
    // A set counts a name as 0 or 1, so this asks only whether the parameter exists.
    EXPECT_EQ(parameters.count(name), 1u) << name;
  }
}

TEST_F(CharacterContentTest, SomeModelsKeepASharedClip) {
  // An empty JumpClip means the creature keeps the shared jump. At least one model must do so, but
  // not all of them; with twelve models, 1 to 11 pass.
  int withoutOwnJump = 0;
  for (GameObject* model : Models()) {
    if (!model->GetComponent<Character>()->JumpClip) ++withoutOwnJump;
  }
  EXPECT_GE(withoutOwnJump, 1);
  EXPECT_LT(withoutOwnJump, static_cast<int>(Models().size()));
}

TEST_F(CharacterContentTest, EveryModelComesOutOfThePoolReadyToColourAndInit) {
  // The two player layers are named by hand, because this fixture's SetUp does not call
  // GameLayers::Setup.
  engine::LayerMask::SetLayerName(8, "Player");
  engine::LayerMask::SetLayerName(9, "LocalPlayer");
  // Capturing starts before the first pull, so a message logged while any creature is pulled,
  // coloured, initialised or pushed back fails the test at the end.
  engine::LogCapture log;
  for (int id = 0; id < static_cast<int>(Models().size()); ++id) {
    SCOPED_TRACE(Models()[static_cast<std::size_t>(id)]->Name());
    GameObject* copy = ObjectManager::Pull(ResourceManager::GetCharacterModel(id));
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    auto* character = copy->GetComponent<Character>();
    character->SetColor(id);
    // Even ids pass true and odd ids false, so both kinds of Init run within one loop.
    character->Init(id % 2 == 0);
    // Cycles through the ranks 1, 2 and 3: id 0 gives 1, id 2 gives 3 and id 3 gives 1 again.
    character->ShowCrown(1 + id % 3);
    ASSERT_NE(character->OverrideController(), nullptr);
    // Each clip must resolve to something, whether the creature brings its own or falls back on
    // the shared one.
    for (const char* clip : kSharedClips)
      EXPECT_NE(character->OverrideController()->ResolveClip(clip), nullptr);
    const auto& materials = character->Renderers().front()->GetSharedMaterials();
    // Slot 0 holds the top colour and slot 1 the bottom one, both from the registry entry with the
    // creature's id.
    EXPECT_EQ(materials[0]->GetColor(),
              registry->characterColorList[static_cast<std::size_t>(id)].Top->GetColor());
    EXPECT_EQ(materials[1]->GetColor(),
              registry->characterColorList[static_cast<std::size_t>(id)].Bottom->GetColor());
    ObjectManager::Push(copy);
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// The death roll turns a creature belly up; once it swims again (after a
// continue, in the next match or on the title) it is upright.
TEST_F(CharacterContentTest, EveryCreatureSwimsUprightAgainAfterItsDeathRoll) {
  // Uses the local rotation, so turning the whole model does not count. A missing body gives 0,
  // which fails the upright and the belly-up check alike. The limit of 0.9 used below allows a
  // tilt of about 25 degrees.
  const auto roll = [](const GameObject& model) {
    const engine::Transform* body = model.GetTransform()->Find(CreatureAnimation::kBodyPath);
    // The body's up, around the creature's length: 1 upright, -1 belly up.
    return body == nullptr ? 0.0f : (body->LocalRotation() * engine::Vector3::Up()).y;
  };
  for (int id = 0; id < static_cast<int>(Models().size()); ++id) {
    SCOPED_TRACE(Models()[static_cast<std::size_t>(id)]->Name());
    GameObject* copy = ObjectManager::Pull(ResourceManager::GetCharacterModel(id));
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    copy->GetComponent<Character>()->Init(false);
    auto* animator = copy->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Half a second of swimming first shows that the creature starts upright, so the later change
    // comes from the Die flag.
    Seconds(0.5f);
    EXPECT_GT(roll(*copy), 0.9f);
    animator->SetBool("Die", true);
    Seconds(1.5f);
    EXPECT_LT(roll(*copy), -0.9f) << "belly up";
    // Only the flag is cleared and the rotation is not reset by hand, so the animation itself must
    // bring the body back within a second. A pose left over from the roll would keep the value
    // near -1.
    animator->SetBool("Die", false);
    Seconds(1.0f);
    EXPECT_GT(roll(*copy), 0.9f) << "upright again";
    ObjectManager::Push(copy);
  }
}

// Each part renderer carries all five materials and material i draws sub-mesh
// i, so a face belongs in exactly the slot its part shows: the body and the
// coated parts split into top (faces turned up or upright) and bottom, the
// rest all in their one slot.
TEST_F(CharacterContentTest, EveryMeshPutsEachFaceInTheSlotItShows) {
  const auto& specs = CreatureCatalog::All();
  // Specs and models are matched by index, so a different count would pair a model with the wrong
  // spec or run past the list.
  ASSERT_EQ(specs.size(), Models().size());
  for (std::size_t id = 0; id < specs.size(); ++id) {
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    Models()[id]->GetComponentsInChildren(renderers, true);
    for (auto* renderer : renderers) {
      const std::string& name = renderer->GetGameObject()->Name();
      SCOPED_TRACE(Models()[id]->Name() + "/" + name);
      // Coat is the default for a renderer whose name matches no part in the spec, so it is
      // checked for a top and bottom split.
      CreatureSpec::Surface surface = CreatureSpec::Surface::Coat;
      for (const CreatureSpec::Part& part : specs[id].parts) {
        if (part.name == name) surface = part.surface;
      }
      const engine::Mesh& mesh = *renderer->GetSharedMesh();
      ASSERT_EQ(mesh.SubMeshCount(), CharacterModelBuilder::kSlotCount);
      std::size_t indices = 0;
      for (int slot = 0; slot < CharacterModelBuilder::kSlotCount; ++slot) {
        // Sizes count indices, three to a face. A face left out of the slots lowers the sum and
        // one listed in two slots raises it.
        indices += mesh.GetTriangles(slot).size();
      }
      EXPECT_EQ(indices, mesh.Triangles().size()) << "every face in one slot";

      if (surface != CreatureSpec::Surface::Coat) {
        // Coat is already ruled out here, so whatever is neither fin nor mouth is expected in the
        // eye slot.
        const int slot = surface == CreatureSpec::Surface::Fin     ? CharacterModelBuilder::kFinSlot
                         : surface == CreatureSpec::Surface::Mouth ? CharacterModelBuilder::kMouthSlot
                                                                   : CharacterModelBuilder::kEyeSlot;
        EXPECT_EQ(mesh.GetTriangles(slot).size(), mesh.Triangles().size()) << "slot " << slot;
        continue;
      }
      const auto& v = mesh.Vertices();
      for (int slot : {CharacterModelBuilder::kTopSlot, CharacterModelBuilder::kBottomSlot}) {
        const auto t = mesh.GetTriangles(slot);
        EXPECT_FALSE(t.empty()) << "slot " << slot;
        // Adding to i avoids the unsigned wrap-around that size() - 2 would give on an empty list.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
          const auto& a = v[static_cast<std::size_t>(t[i])];
          const auto& b = v[static_cast<std::size_t>(t[i + 1])];
          const auto& c = v[static_cast<std::size_t>(t[i + 2])];
          // The winding order decides the direction: a = (0,0,0), b = (0,0,1), c = (1,0,0) gives
          // (0,1,0), a face turned up. Swapping b and c turns it down.
          const engine::Vector3 normal = engine::Vector3::Cross(b - a, c - a).Normalized();
          if (slot == CharacterModelBuilder::kTopSlot) {
            // An upright face has a normal with y = 0 and belongs to the top, and the small
            // tolerance absorbs rounding. The bottom check is strict, so an upright face there
            // fails.
            EXPECT_GT(normal.y, -1e-3f) << "face " << i / 3 << " of the top";
          } else {
            EXPECT_LT(normal.y, 0.0f) << "face " << i / 3 << " of the bottom";
          }
        }
      }
    }
  }
}

// The colour Character::SetEyeColor gives must show: every creature has eye
// faces, and they stand out of the body on both sides of the head.
TEST_F(CharacterContentTest, EveryCreatureLooksOutOfTwoEyes) {
  const auto& specs = CreatureCatalog::All();
  ASSERT_EQ(specs.size(), Models().size());
  for (std::size_t id = 0; id < specs.size(); ++id) {
    GameObject* model = Models()[id];
    SCOPED_TRACE(model->Name());
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    // Both start at the middle, so a model without eye faces keeps 0 on each side and fails
    // against a positive half width.
    float left = 0.0f;
    float right = 0.0f;
    for (auto* renderer : renderers) {
      const engine::Mesh& mesh = *renderer->GetSharedMesh();
      const engine::Transform* t = renderer->GetTransform();
      for (const std::int32_t index : mesh.GetTriangles(CharacterModelBuilder::kEyeSlot)) {
        // Adds the part's offset from its parent to the vertex; the part's own rotation and scale
        // do not enter into it.
        const float x = t->LocalPosition().x + mesh.Vertices()[static_cast<std::size_t>(index)].x;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    // The body's half width at the height and depth of the eyes.
    const engine::Vector3 r = specs[id].bodyRadii;
    const engine::GameObject* eyes = model->GetTransform()->Find("Body/Eyes") != nullptr
                                         ? model->GetTransform()->Find("Body/Eyes")->GetGameObject()
                                         : nullptr;
    ASSERT_NE(eyes, nullptr);
    const engine::Vector3 at = eyes->GetTransform()->LocalPosition();
    // Solves the ellipsoid equation for x at the eyes' y and z. With radii (1, 1, 2) and eyes at y
    // = 0, z = -1.2 it is sqrt(1 - 0.36) = 0.8, so the eye faces must reach beyond -0.8 and 0.8. A
    // position outside the ellipsoid gives NaN, which fails both comparisons.
    const float surface = r.x * std::sqrt(1.0f - (at.y / r.y) * (at.y / r.y) - (at.z / r.z) * (at.z / r.z));
    EXPECT_LT(left, -surface);
    EXPECT_GT(right, surface);
  }
}

TEST_F(CharacterContentTest, MeshesFaceOutward) {
  for (GameObject* model : Models()) {
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (auto* renderer : renderers) {
      const engine::Mesh& mesh = *renderer->GetSharedMesh();
      const auto& v = mesh.Vertices();
      const auto& t = mesh.Triangles();
      // Measured from the middle of the mesh's bounds and not from its origin, since a part may
      // lie wholly to one side of its origin.
      const engine::Vector3 centre = mesh.GetBounds().center;
      int inward = 0;
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto& a = v[static_cast<std::size_t>(t[i])];
        const auto& b = v[static_cast<std::size_t>(t[i + 1])];
        const auto& c = v[static_cast<std::size_t>(t[i + 2])];
        // Only the sign matters, so the cross product is not normalised. A face points inward when
        // its normal runs against the line from the centre to the face's midpoint; a face without
        // area gives 0 and is not counted. This suits shapes whose faces all look away from their
        // centre, so a strongly hollowed part could fail it even with correct winding.
        if (engine::Vector3::Dot(engine::Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0.0f) {
          ++inward;
        }
      }
      EXPECT_EQ(inward, 0) << mesh.Name();
    }
  }
}

}  // namespace
