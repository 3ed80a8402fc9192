/*
 * Checks how materials hold their properties and how a renderer hands out shared materials or
 * private copies. A material starts from its shader's defaults and keeps the values set on it,
 * separately from other materials. A renderer begins with shared assets in its slots and swaps in
 * a copy when the caller asks for a material of its own. The tests follow that switch through
 * pointer identity and through changes that must not reach the source.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

class MaterialTest : public scenetest::EngineTest {};

// HasProperty answers from the shader's declared list, so "_Height", which Standard does not
// declare, is reported as absent.
TEST_F(MaterialTest, StartsFromTheShaderDefaults) {
  auto material = Material::Create("Standard");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetColor(), Color::White());
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.5f);
  EXPECT_TRUE(material->HasProperty("_Metallic"));
  EXPECT_FALSE(material->HasProperty("_Height"));
  EXPECT_EQ(material->RenderQueue(), Shader::GeometryQueue);
}

// A write and its matching read, kept as functions so that one test body can cover every property
// type.
struct PropertyCase {
  const char* name;
  std::function<void(Material&)> set;
  std::function<bool(const Material&)> check;
};

class MaterialPropertyTest : public MaterialTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(MaterialPropertyTest, ReadsBackWhatWasSet) {
  auto material = Material::Create("Standard");
  // Each case gets a fresh material, so no value can come from an earlier one.
  GetParam().set(*material);
  EXPECT_TRUE(GetParam().check(*material)) << GetParam().name;
}

// Several cases pin down how values are stored. An integer 3 also reads as the float 3.0, and a
// vector (1, 2, 3, 4) reads back as a colour with those components. A property the shader lacks
// keeps its value while HasProperty stays false. In the scale matrix, element (1, 1) is the y
// factor, 3.
INSTANTIATE_TEST_SUITE_P(
    Properties, MaterialPropertyTest,
    ::testing::Values(
        PropertyCase{"colour", [](Material& m) { m.SetColor("_Color", Color(0, 0.5f, 1, 1)); },
                     [](const Material& m) { return m.GetColor() == Color(0, 0.5f, 1, 1); }},
        PropertyCase{"float", [](Material& m) { m.SetFloat("_Metallic", 0.5f); },
                     [](const Material& m) { return m.GetFloat("_Metallic") == 0.5f; }},
        PropertyCase{"int kept as float", [](Material& m) { m.SetInt("_Mode", 3); },
                     [](const Material& m) { return m.GetInt("_Mode") == 3 && m.GetFloat("_Mode") == 3.0f; }},
        PropertyCase{"property the shader lacks", [](Material& m) { m.SetFloat("_Height", 2.5f); },
                     [](const Material& m) { return m.GetFloat("_Height") == 2.5f && !m.HasProperty("_Height"); }},
        PropertyCase{"vector shares the colour slot", [](Material& m) { m.SetVector("_Color", Vector4(1, 2, 3, 4)); },
                     [](const Material& m) { return m.GetColor("_Color") == Color(1, 2, 3, 4); }},
        PropertyCase{"matrix",
                     [](Material& m) { m.SetMatrix("_FrustumCornersWS", Matrix4x4::Scale({2, 3, 4})); },
                     [](const Material& m) { return m.GetMatrix("_FrustumCornersWS")(1, 1) == 3.0f; }},
        PropertyCase{"texture and offset",
                     [](Material& m) {
                       // No reference is kept here, so the texture lives on only through the
                       // material.
                       m.SetTexture("_MainTex", std::make_shared<RenderTexture>(4, 4));
                       m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
                     },
                     [](const Material& m) {
                       // Tests for null before reading the width, and checks that setting the
                       // offset left the scale at 1.
                       return m.GetMainTexture() && m.GetMainTexture()->Width() == 4 &&
                              m.MainTextureOffset().x == 0.25f && m.GetTextureScale("_MainTex").x == 1.0f;
                     }},
        PropertyCase{"render queue override", [](Material& m) { m.SetRenderQueue(3000); },
                     [](const Material& m) { return m.RenderQueue() == 3000; }}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names may not contain spaces, so "int kept as float" becomes "int_kept_as_float". The
      // cast matters because isalnum is undefined for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A renderer may ask for the same missing property every frame, so the second read returns zero
// again without another log line.
TEST_F(MaterialTest, AMissingPropertyReadsZeroAndIsLoggedOnce) {
  auto material = Material::Create("Unlit/Color");
  LogCapture log;
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.0f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(log.Count("doesn't have a float property '_Glossiness'"), 1);
}

TEST_F(MaterialTest, UnknownShaderGivesNoMaterial) {
  LogCapture log;
  EXPECT_EQ(Material::Create("Custom/Water"), nullptr);
  EXPECT_TRUE(log.Contains("Shader not found: Custom/Water"));
  // Registering the shader makes the same name work at once, so the earlier miss must not be
  // remembered. Being unsupported does not prevent a material, and the queue of 3000 comes from
  // the shader.
  Shader::Register(std::make_shared<Shader>("Custom/Water", std::vector<ShaderProperty>{}, 3000, false));
  auto water = Material::Create("Custom/Water");
  ASSERT_NE(water, nullptr);
  EXPECT_FALSE(water->GetShader()->IsSupported());
  EXPECT_EQ(water->RenderQueue(), 3000);
}

TEST_F(MaterialTest, GlobalKeywordsSwitchOnAndOff) {
  EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
  Shader::EnableKeyword("WATER_EDGEBLEND_ON");
  // Enabled twice but disabled once below: keywords are simply on or off, not counted.
  Shader::EnableKeyword("WATER_EDGEBLEND_ON");
  EXPECT_TRUE(Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
  Shader::DisableKeyword("WATER_EDGEBLEND_ON");
  EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_EDGEBLEND_ON"));
}

// The copy starts with the original's values, and a later write to it must not show through.
TEST_F(MaterialTest, CopyIsIndependent) {
  auto original = Material::Create("Standard");
  original->SetFloat("_Metallic", 0.2f);
  Material copy(*original);
  copy.SetFloat("_Metallic", 0.9f);
  EXPECT_FLOAT_EQ(original->GetFloat("_Metallic"), 0.2f);
  EXPECT_FLOAT_EQ(copy.GetFloat("_Metallic"), 0.9f);
}

// A renderer with two slots that share the same asset material.
class RendererMaterialTest : public MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    shared = Material::Create("Standard");
    shared->SetName("Skin");
    object = GameObject::Create("Model");
    renderer = object->AddComponent<MeshRenderer>();
    // Both slots hold the same pointer, so the tests can tell whether copies are made per slot or
    // per material.
    renderer->SetSharedMaterials({shared, shared});
  }

  std::shared_ptr<Material> shared;
  GameObject* object = nullptr;
  MeshRenderer* renderer = nullptr;
};

// The copy takes the asset's place in the slot, so even the shared getter returns it afterwards
// and a second GetMaterial does not copy again.
TEST_F(RendererMaterialTest, FirstAccessCopiesTheSharedMaterial) {
  Material* instance = renderer->GetMaterial();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, shared.get());
  EXPECT_EQ(instance->Name(), "Skin (Instance)");
  instance->SetColor(Color::Red());
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(renderer->GetMaterial(), instance);
  EXPECT_EQ(renderer->GetSharedMaterial().get(), instance);
  // The second slot still points at the asset until the list is asked for.
  EXPECT_EQ(renderer->GetSharedMaterials()[1], shared);
}

TEST_F(RendererMaterialTest, MaterialListCopiesEverySlotOnce) {
  const auto& instances = renderer->GetMaterials();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[0], shared);
  EXPECT_NE(instances[1], shared);
  // The slots came from one asset but still get a copy each, so changing one leaves the other
  // alone.
  EXPECT_NE(instances[0], instances[1]);
  // Takes its own shared_ptr, since the list is held by reference and could change in the next
  // call.
  const auto first = instances[0];
  EXPECT_EQ(renderer->GetMaterials()[0], first);
}

// Materials set as shared count as assets again, so the next GetMaterial makes a new copy. Those
// set through SetMaterials already belong to the renderer and come back as the same pointer.
TEST_F(RendererMaterialTest, SharedAssignmentDropsTheCopiesAndOwnAssignmentKeepsThem) {
  // Called only for its effect: it makes the copies that the next assignment has to drop.
  renderer->GetMaterials();
  renderer->SetSharedMaterials({shared});
  EXPECT_EQ(renderer->GetSharedMaterial(), shared);
  EXPECT_NE(renderer->GetMaterial(), shared.get());

  auto own = Material::Create("Standard");
  renderer->SetMaterials({own});
  EXPECT_EQ(renderer->GetMaterial(), own.get());
}

// The original already holds its own instance when the object is copied. The copy must not adopt
// that instance as its own, or turning one model blue would turn both.
TEST_F(RendererMaterialTest, ACopiedObjectMakesItsOwnInstance) {
  Material* original = renderer->GetMaterial();
  GameObject* copy = Instantiate(*object);
  auto* copied = copy->GetComponent<MeshRenderer>();
  Material* copiedInstance = copied->GetMaterial();
  EXPECT_NE(copiedInstance, original);
  copiedInstance->SetColor(Color::Blue());
  EXPECT_EQ(original->GetColor(), Color::White());
}

TEST_F(RendererMaterialTest, NoSlotsGiveNoMaterial) {
  renderer->SetSharedMaterials({});
  EXPECT_EQ(renderer->GetMaterial(), nullptr);
  EXPECT_EQ(renderer->GetSharedMaterial(), nullptr);
  // Assigning to an empty list must create the first slot rather than write past the end.
  renderer->SetSharedMaterial(shared);
  EXPECT_EQ(renderer->MaterialCount(), 1);
}

}  // namespace
