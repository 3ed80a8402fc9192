/*
 * Checks how a creature model is set up, coloured, crowned and reset once it is copied from a
 * template. Each test builds its template with MakeTemplate, and the copies draw on one registry
 * of colours and special materials that SetUp fills. Colours and names are chosen so that a
 * material seen on a mesh tells which entry or asset it came from, and pointer comparisons tell a
 * copy's own material from a shared one. Tests call Init, SetColor or ShowCrown on the copy as
 * needed and then inspect it; the pool test sends one copy through this twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;
using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

// The number of registry entries. Ids from 24 up wrap round the list for the colours, so 26 takes
// entry 2.
constexpr int kColorCount = 24;
constexpr int kPlayerLayer = 8;
constexpr int kLocalPlayerLayer = 9;
// These names serve both as the shared clips' names and as the keys passed to ResolveClip. Each
// must match a name given to OwnClip in MakeTemplate.
const char* const kClipNames[] = {"Swim", "Jump", "Ground", "Attack", "Shake", "Death"};

// Makes a new material on each call, so two with equal names and colours still differ as pointers.
// The tests use that to tell assets apart.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, const Color& color = Color::White()) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  material->SetName(name);
  material->SetColor(color);
  return material;
}

// Five slots, told apart by red: slot 0 has 0.0 and slot 4 has 0.4. After SetColor the tests look
// at slots 0 and 1 for the top and bottom colours and at slot 4 for the eyes.
MaterialList Slots(const std::string& prefix) {
  MaterialList list;
  for (int i = 0; i < 5; ++i)
    list.push_back(MakeMaterial(prefix + std::to_string(i), Color(0.1f * i, 0.2f, 0.3f)));
  return list;
}

// The id is written into one channel, red here and green in BottomColor, so a colour names its
// entry: entry 5 gives about 0.208 in that channel.
Color TopColor(int id) { return {static_cast<float>(id) / kColorCount, 0.5f, 0.25f, 1.0f}; }
Color BottomColor(int id) { return {0.75f, static_cast<float>(id) / kColorCount, 0.5f, 1.0f}; }

// Each option can take something away from the model. With animatorLayers at 0 there is no
// animator at all, at 1 only the base layer, and at 2 a second one named Mouth.
struct ModelOptions {
  int animatorLayers = 2;
  bool jumpClip = true;
  bool light = true;
};

// A scene with the pool, a registry of 24 colours and the crown and locked
// materials, and a creature template: a root with two meshes (the second
// with a child of its own), a crown, a mouth, a hold point and a light.
class CharacterTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kLocalPlayerLayer, "LocalPlayer");
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* registryObject = GameObject::Create("ResourceManager");
    // The registry stays inactive until its lists and materials are filled, so whatever it does on
    // becoming active finds them complete.
    registryObject->SetActive(false);
    registry = registryObject->AddComponent<ResourceManager>();
    for (int id = 0; id < kColorCount; ++id) {
      registry->characterColorList.push_back(
          {MakeMaterial("Top", TopColor(id)), MakeMaterial("Bottom", BottomColor(id))});
    }
    registry->characterUnlockMaterial = MakeMaterial("Locked", Color::Gray());
    registry->rank1stCrownMaterial = MakeMaterial("Gold");
    registry->rank2ndCrownMaterial = MakeMaterial("Silver");
    registry->rank3rdCrownMaterial = MakeMaterial("Bronze");
    registryObject->SetActive(true);
  }

  GameObject* MakeTemplate(const ModelOptions& options = {}) {
    GameObject* root = GameObject::CreateTemplate("TestCreature");
    GameObject* body = GameObject::Create("Body", root->GetTransform());
    // Kept for the tests to compare with, as is the shared controller below. A second call
    // replaces both, so they describe the template made last.
    bodyMaterials = Slots("Body");
    body->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterials(bodyMaterials);
    GameObject* fin = GameObject::Create("Fin", body->GetTransform());
    fin->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterials(Slots("Fin"));
    // A child without a mesh, so Init can be seen to set the layer on the mesh objects and not on
    // what hangs below them.
    GameObject::Create("FinTip", fin->GetTransform());

    GameObject* crown = GameObject::Create("Crown", root->GetTransform());
    crown->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MakeMaterial("PlainCrown"));
    GameObject* mouth = GameObject::Create("Mouth", root->GetTransform());
    auto* mouthCollider = mouth->AddComponent<engine::SphereCollider>();
    GameObject* hold = GameObject::Create("EatSharkPos", root->GetTransform());
    if (options.light) GameObject::Create("ModelLight", root->GetTransform())->AddComponent<engine::Light>();

    auto* character = root->AddComponent<Character>();
    character->Crown = crown;
    character->TopMaterialIndex = 0;
    character->BotMaterialIndex = 1;
    character->mouthColid = mouthCollider;
    character->eatSharkPos = hold->GetTransform();
    character->SwimClip = OwnClip("Swim");
    // Left null on request, to show that the shared clip of that name stays in use.
    character->JumpClip = options.jumpClip ? OwnClip("Jump") : nullptr;
    character->GroundClip = OwnClip("Ground");
    character->AttackClip = OwnClip("Attack");
    character->ShakeClip = OwnClip("Shake");
    character->DeathClip = OwnClip("Death");

    if (options.animatorLayers > 0) {
      shared = std::make_shared<engine::AnimatorController>("Shared");
      for (const char* name : kClipNames)
        shared->AddClip(std::make_shared<engine::AnimationClip>(name, 1.0f, true));
      const int base = shared->AddLayer("Base");
      engine::AnimatorState swim;
      swim.name = "Swim";
      swim.clipName = "Swim";
      shared->AddState(base, swim);
      if (options.animatorLayers > 1) {
        // The second layer starts at weight 0, so a weight of 1 after Init can't come from the
        // graph itself.
        const int second = shared->AddLayer("Mouth", 0.0f);
        engine::AnimatorState attack;
        attack.name = "Attack";
        attack.clipName = "Attack";
        shared->AddState(second, attack);
      }
      root->AddComponent<engine::Animator>()->SetController(shared);
    }
    return root;
  }

  static std::shared_ptr<engine::AnimationClip> OwnClip(const char* name) {
    return std::make_shared<engine::AnimationClip>(std::string("Own") + name, 1.0f, true);
  }

  // A live copy, as owners use it: made, activated, its creation step run.
  static Character* Copy(const GameObject& model) {
    GameObject* copy = engine::Instantiate(model);
    return copy->GetComponent<Character>();
  }

  static Color SlotColor(engine::SkinnedMeshRenderer* renderer, int slot) {
    return renderer->GetSharedMaterials()[static_cast<std::size_t>(slot)]->GetColor();
  }

  ResourceManager* registry = nullptr;
  std::shared_ptr<engine::AnimatorController> shared;
  MaterialList bodyMaterials;
};

TEST_F(CharacterTest, CreationFindsTheMeshesAndCapturesTheFirstMeshsMaterials) {
  Character* character = Copy(*MakeTemplate());
  ASSERT_EQ(character->Renderers().size(), 2u);
  ASSERT_EQ(character->Models().size(), 2u);
  EXPECT_EQ(character->Models()[0]->Name(), "Body");
  EXPECT_EQ(character->Models()[1]->Name(), "Fin");
  ASSERT_EQ(character->OriginalMaterials().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // The copy's own materials, not the template's assets.
    EXPECT_NE(character->OriginalMaterials()[i], bodyMaterials[i]);
    EXPECT_EQ(character->OriginalMaterials()[i]->GetColor(), bodyMaterials[i]->GetColor());
    EXPECT_EQ(character->LockedMaterials()[i], registry->characterUnlockMaterial);
  }
  EXPECT_NE(character->ModelLight(), nullptr);
  EXPECT_NE(character->mouthColid, nullptr);
  // The template's reference pointed at the template's collider, so this parent shows that copying
  // redirected it to the copy's own mouth.
  EXPECT_EQ(character->mouthColid->GetGameObject()->GetTransform()->Parent(), character->GetTransform());
}

TEST_F(CharacterTest, LockedLookThenColourEntryFive) {
  Character* character = Copy(*MakeTemplate());
  character->SetColor(-1);
  for (auto* renderer : character->Renderers()) {
    ASSERT_EQ(renderer->MaterialCount(), 5);
    for (const auto& material : renderer->GetSharedMaterials())
      EXPECT_EQ(material, registry->characterUnlockMaterial);
  }

  // Coming from the locked look, the copy must put its own materials back before tinting them.
  // Tinting what the renderers hold at that moment would recolour the shared locked asset, which
  // the last check guards against.
  character->SetColor(5);
  for (auto* renderer : character->Renderers()) {
    // The fin now wears the materials captured from the body, not those its template gave it,
    // since one set serves both meshes.
    EXPECT_EQ(renderer->GetSharedMaterials(), character->OriginalMaterials());
    EXPECT_EQ(SlotColor(renderer, 0), TopColor(5));
    EXPECT_EQ(SlotColor(renderer, 1), BottomColor(5));
    EXPECT_EQ(SlotColor(renderer, 4), Color::Black());
    EXPECT_FLOAT_EQ(renderer->GetSharedMaterials()[0]->GetFloat("_Metallic"), 0.5f);
    EXPECT_FLOAT_EQ(renderer->GetSharedMaterials()[0]->GetFloat("_Glossiness"), 0.3f);
  }
  EXPECT_EQ(registry->characterUnlockMaterial->GetColor(), Color::Gray())
      << "the locked asset must stay as it is";
}

struct EyeCase {
  int colorId;
  bool white;
};

class CharacterEyeTest : public CharacterTest, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(CharacterEyeTest, EyesFollowTheIdAsPassed) {
  Character* character = Copy(*MakeTemplate());
  // The eyes go by the id before wrapping. Id 41 wraps to entry 17 for the colours, yet 41 gives
  // white eyes and 17 black ones.
  character->SetColor(GetParam().colorId);
  const Color expected = GetParam().white ? Color::White() : Color::Black();
  for (auto* renderer : character->Renderers()) EXPECT_EQ(SlotColor(renderer, 4), expected);
}

INSTANTIATE_TEST_SUITE_P(Ids, CharacterEyeTest,
                         ::testing::Values(EyeCase{4, true}, EyeCase{16, true}, EyeCase{24, true},
                                           EyeCase{25, true}, EyeCase{26, true}, EyeCase{33, true},
                                           EyeCase{34, true}, EyeCase{35, true}, EyeCase{41, true},
                                           EyeCase{0, false}, EyeCase{17, false}, EyeCase{23, false},
                                           EyeCase{27, false}, EyeCase{36, false}, EyeCase{42, false}));

TEST_F(CharacterTest, AnIdPastTheListTakesTheWrappedEntrysColours) {
  Character* character = Copy(*MakeTemplate());
  character->SetColor(kColorCount + 2);
  EXPECT_EQ(SlotColor(character->Renderers()[0], 0), TopColor(2));
}

TEST_F(CharacterTest, ColouringOneCopyLeavesTheOthersAndTheTemplateAlone) {
  GameObject* model = MakeTemplate();
  Character* first = Copy(*model);
  Character* second = Copy(*model);
  first->SetColor(1);
  second->SetColor(2);
  EXPECT_EQ(SlotColor(first->Renderers()[0], 0), TopColor(1));
  EXPECT_EQ(SlotColor(second->Renderers()[0], 0), TopColor(2));
  EXPECT_EQ(bodyMaterials[0]->GetColor(), Color(0.0f, 0.2f, 0.3f));
  EXPECT_EQ(registry->characterColorList[1].Top->GetColor(), TopColor(1));
}

struct InitCase {
  bool isLocal;
  int layer;
};

class CharacterInitTest : public CharacterTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(CharacterInitTest, PutsTheModelIntoItsNeutralState) {
  Character* character = Copy(*MakeTemplate());
  // The scale, crown, mouth collider and layer weight are first moved away from neutral, so their
  // checks pass only if Init puts them back.
  character->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  character->ShowCrown(1);
  character->mouthColid->SetEnabled(true);
  character->GetAnimator()->SetLayerWeight(1, 0.25f);

  character->Init(GetParam().isLocal);
  EXPECT_EQ(character->GetTransform()->LocalScale(), engine::Vector3::One());
  EXPECT_FALSE(character->Crown->ActiveSelf());
  EXPECT_FALSE(character->mouthColid->Enabled());
  for (GameObject* model : character->Models()) EXPECT_EQ(model->Layer(), GetParam().layer) << model->Name();
  EXPECT_EQ(character->GetTransform()->Find("Body/Fin/FinTip")->GetGameObject()->Layer(), 0);
  EXPECT_EQ(character->ModelLight()->GetGameObject()->ActiveSelf(), GetParam().isLocal);
  EXPECT_FLOAT_EQ(character->GetAnimator()->GetLayerWeight(1), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Owners, CharacterInitTest,
                         ::testing::Values(InitCase{false, kPlayerLayer}, InitCase{true, kLocalPlayerLayer}));

TEST_F(CharacterTest, AnUnnamedLayerIsLoggedAndChangesNoLayer) {
  // An empty name takes Player out of the layer names, so Init finds no number for it. The models
  // must then stay on layer 0, where they were created.
  engine::LayerMask::SetLayerName(kPlayerLayer, "");
  Character* character = Copy(*MakeTemplate());
  engine::LogCapture log;
  character->Init(false);
  EXPECT_TRUE(log.Contains("no layer named Player"));
  for (GameObject* model : character->Models()) EXPECT_EQ(model->Layer(), 0);
}

TEST_F(CharacterTest, OwnClipsReplaceTheSharedOnesAndAnEmptyOneKeepsTheShared) {
  Character* character = Copy(*MakeTemplate({2, false, true}));
  ASSERT_NE(character->OverrideController(), nullptr);
  EXPECT_EQ(character->BaseController(), shared);
  EXPECT_EQ(character->GetAnimator()->GetController(), character->OverrideController());
  for (const char* name : kClipNames) {
    const auto played = character->OverrideController()->ResolveClip(name);
    ASSERT_NE(played, nullptr) << name;
    if (std::string(name) == "Jump") {
      EXPECT_EQ(played, shared->FindClip("Jump"));
    } else {
      EXPECT_EQ(played->Name(), std::string("Own") + name);
    }
  }
  // Six clip names less the missing jump clip leave five overrides.
  EXPECT_EQ(character->OverrideController()->OverridesCount(), 5);
}

TEST_F(CharacterTest, ASingleLayerAnimatorKeepsItsWeight) {
  Character* character = Copy(*MakeTemplate({1, true, true}));
  engine::LogCapture log;
  // There is no layer 1 here, so neither call may change layer 0's weight or reach for the missing
  // layer and cause a log line.
  character->Init(true);
  character->ResetLayerWeight();
  EXPECT_EQ(character->GetAnimator()->LayerCount(), 1);
  EXPECT_FLOAT_EQ(character->GetAnimator()->GetLayerWeight(0), 1.0f);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(CharacterTest, AModelWithoutAnimatorOrLightStillInits) {
  // With 0 layers the template gets no Animator, so the animator and the override controller both
  // read as null. Init has to cope with that and with the absent light.
  Character* character = Copy(*MakeTemplate({0, true, false}));
  EXPECT_EQ(character->GetAnimator(), nullptr);
  EXPECT_EQ(character->OverrideController(), nullptr);
  character->Init(true);
  character->SetColor(3);
  EXPECT_EQ(SlotColor(character->Renderers()[1], 0), TopColor(3));
}

struct CrownCase {
  int rank;
  const char* material;
};

class CharacterCrownTest : public CharacterTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CharacterCrownTest, TheCrownWearsTheMaterialOfItsRank) {
  Character* character = Copy(*MakeTemplate());
  character->Init(false);
  engine::LogCapture log;
  character->ShowCrown(GetParam().rank);
  EXPECT_TRUE(character->Crown->ActiveSelf());
  EXPECT_EQ(character->Crown->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->Name(),
            GetParam().material);
  // Ranks 0 and 4 have no material of their own: the crown is still shown, keeps the one it was
  // built with, and the log says so.
  EXPECT_EQ(log.Contains("no crown material"), std::string(GetParam().material) == "PlainCrown");
}

INSTANTIATE_TEST_SUITE_P(Ranks, CharacterCrownTest,
                         ::testing::Values(CrownCase{1, "Gold"}, CrownCase{2, "Silver"},
                                           CrownCase{3, "Bronze"}, CrownCase{0, "PlainCrown"},
                                           CrownCase{4, "PlainCrown"}));

TEST_F(CharacterTest, APooledModelIsCreatedOnceAndRecolouredFromItsOwnMaterials) {
  GameObject* model = MakeTemplate();
  // The pool is asked for one copy, and the second Pull must hand back the very object that was
  // pushed.
  ObjectManager::NewPrefab(model, 1);
  GameObject* copy = ObjectManager::Pull(model);
  copy->SetActive(true);
  auto* character = copy->GetComponent<Character>();
  // Copies the list of pointers before the locked look goes on. If creation ran again on reuse
  // while the meshes wore that look, it would capture the locked material instead and the
  // comparison below would fail.
  const MaterialList captured = character->OriginalMaterials();
  character->SetColor(-1);
  ObjectManager::Push(copy);

  GameObject* again = ObjectManager::Pull(model);
  ASSERT_EQ(again, copy);
  again->SetActive(true);
  character->Init(true);
  character->SetColor(3);
  EXPECT_EQ(character->OriginalMaterials(), captured);
  for (auto* renderer : character->Renderers()) {
    EXPECT_EQ(renderer->GetSharedMaterials(), captured);
    EXPECT_EQ(SlotColor(renderer, 0), TopColor(3));
  }
  EXPECT_EQ(character->Renderers().size(), 2u);
}

}  // namespace
