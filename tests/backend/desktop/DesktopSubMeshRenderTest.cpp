/*
 * Renders small scenes and reads pixels back to check which material paints which sub-mesh. The
 * first half is table-driven: a case gives index lists, materials, the colours expected at the
 * centres of two squares and the number of draw calls. The second half fills a ResourceManager
 * with the character content, draws the creatures one after another and compares a point above and
 * a point below the body's middle with the registered colours, allowing for the light. Camera,
 * frame and pixel access come from the shared DesktopGlTest base.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/content/CharacterContent.h"
#include "backend/desktop/DesktopTestSupport.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Light.h"
#include "game/actors/Character.h"

namespace {

using desktoptest::Near;
using desktoptest::Rgb;
using engine::Color;
using engine::Vector3;
using Indices = std::vector<std::int32_t>;

// ---- Sub-meshes and materials ------------------------------------------

// Two squares side by side at z = 5, each of its own four vertices.
const Indices kLeft = {0, 1, 2, 0, 2, 3};
// The same triangles as kLeft shifted by 4, to the second square's vertices. All the lists index
// one shared vertex buffer.
const Indices kRight = {4, 5, 6, 4, 6, 7};
const Indices kBoth = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};

// Red and Green replace what is below them, while AddBlue adds to it, so a further pass over the
// same square shows up in the colour.
enum class Paint { Red, Green, AddBlue };

// The materials list needs at least one entry, because the test builds its object with the first.
// An index list may be empty.
struct SubMeshCase {
  const char* name;
  std::vector<Indices> subMeshes;
  std::vector<Paint> materials;
  Rgb left;
  Rgb right;
  int drawCalls;
};

class DesktopSubMeshTest : public desktoptest::DesktopGlTest, public ::testing::WithParamInterface<SubMeshCase> {
 protected:
  // Vertices 0 to 3 span x = -2 to 0 and 4 to 7 span x = 0 to 2. The corners at x = 0 are repeated
  // so that the squares share none. Triangles are left out, as they differ from case to case.
  static std::shared_ptr<engine::Mesh> TwoSquares() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {2, 1, 0}, {2, -1, 0}});
    mesh->RecalculateBounds();
    return mesh;
  }

  static std::shared_ptr<engine::Material> Make(Paint paint) {
    switch (paint) {
      case Paint::Red:
        return Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f));
      case Paint::Green:
        return Colored("Unlit/Color", Color(0.0f, 1.0f, 0.0f));
      case Paint::AddBlue:
        break;
    }
    // Particle shaders double their tint: this adds full blue.
    return Colored("Particles/Additive", Color(0.0f, 0.0f, 0.5f, 0.5f), "_TintColor");
  }
};

TEST_P(DesktopSubMeshTest, EachSubMeshDrawsWithTheMaterialOfItsNumber) {
  const SubMeshCase& c = GetParam();
  engine::EffectShaders::Register();
  MakeCamera("Camera", Color::Black());
  auto mesh = TwoSquares();
  // The count comes first, so that a slot exists for every index list set after it.
  mesh->SetSubMeshCount(static_cast<int>(c.subMeshes.size()));
  for (std::size_t i = 0; i < c.subMeshes.size(); ++i) mesh->SetTriangles(c.subMeshes[i], static_cast<int>(i));
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (Paint paint : c.materials) materials.push_back(Make(paint));
  engine::GameObject* object = MakeObject("Squares", mesh, materials.front(), Vector3(0.0f, 0.0f, 5.0f));
  // Replaces the single material given at creation with the case's whole list, whose length may
  // differ from the number of sub-meshes.
  object->GetComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);

  // Twice: the second frame must not upload again.
  RenderFrame();
  // Upload counts run on across frames, so the 1 expected below covers both.
  RenderFrame();
  // The squares' centres, x = -1 and x = 1 at five units in a 60 degree view.
  EXPECT_TRUE(Near(At(width / 2 - 11, height / 2), c.left, 2)) << At(width / 2 - 11, height / 2);
  EXPECT_TRUE(Near(At(width / 2 + 11, height / 2), c.right, 2)) << At(width / 2 + 11, height / 2);
  EXPECT_EQ(renderer->FrameStats().drawCalls, c.drawCalls);
  EXPECT_EQ(renderer->Meshes().UploadCount(), 1u) << "every sub-mesh from one upload";
}

const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlack{0, 0, 0};

// With a spare third material the last sub-mesh is drawn again: green plus added blue gives {0,
// 255, 255} on the right in 3 calls. One sub-mesh under Red and AddBlue gives {255, 0, 255} on
// both sides in 2. With a single material the second sub-mesh is left out and the right stays the
// camera's black. Of three sub-meshes with only the middle one filled, just Green draws, in 1
// call.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopSubMeshTest,
    ::testing::Values(
        SubMeshCase{"OneMaterialEach", {kLeft, kRight}, {Paint::Red, Paint::Green}, kRed, kGreen, 2},
        SubMeshCase{"SpareMaterialsDrawTheLastSubMeshAgain",
                    {kLeft, kRight},
                    {Paint::Red, Paint::Green, Paint::AddBlue},
                    kRed,
                    {0, 255, 255},
                    3},
        SubMeshCase{"OneSubMeshUnderEveryMaterial", {kBoth}, {Paint::Red, Paint::AddBlue}, {255, 0, 255},
                    {255, 0, 255}, 2},
        SubMeshCase{"SubMeshesPastTheMaterialsAreNotDrawn", {kLeft, kRight}, {Paint::Red}, kRed, kBlack, 1},
        SubMeshCase{"EmptySubMeshesCostNothing", {{}, kRight, {}}, {Paint::Red, Paint::Green, Paint::AddBlue},
                    kBlack, kGreen, 1}),
    [](const ::testing::TestParamInfo<SubMeshCase>& info) { return std::string(info.param.name); });

// ---- Creature models -----------------------------------------------------

// How a lit pixel relates to a colour: the light it took (scale) and how far
// any channel strays from the colour so lit (in 0..255 steps).
struct Shade {
  float scale = 0.0f;
  float offHue = 0.0f;
};

// Scale is the least-squares fit of the seen pixel to the colour, dot(p, c) / dot(c, c). Seen
// {100, 50, 30} against {200, 100, 0}: 25000 / 50000 = 0.5, and the blue channel strays by 30, so
// offHue is 30. The floor of 1 avoids dividing by zero for a black colour, whose scale is 0 and
// whose offHue is then the brightest channel seen.
Shade ShadeOf(const Rgb& seen, const Rgb& colour) {
  const float p[3] = {static_cast<float>(seen.r), static_cast<float>(seen.g), static_cast<float>(seen.b)};
  const float c[3] = {static_cast<float>(colour.r), static_cast<float>(colour.g), static_cast<float>(colour.b)};
  Shade shade;
  shade.scale = (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / std::max(c[0] * c[0] + c[1] * c[1] + c[2] * c[2], 1.0f);
  for (int i = 0; i < 3; ++i) shade.offHue = std::max(shade.offHue, std::fabs(p[i] - shade.scale * c[i]));
  return shade;
}

// The creatures as the game scene registers them.
class DesktopCreatureRenderTest : public desktoptest::DesktopGlTest {
 protected:
  void SetUp() override {
    DesktopGlTest::SetUp();
    // The base SetUp can skip, but that only returns from the base, so this one has to stop by
    // itself.
    if (IsSkipped()) return;
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    engine::GameObject* object = engine::GameObject::Create("ResourceManager");
    // Inactive while the component is added and filled, so that whatever runs on activation finds
    // the lists in place.
    object->SetActive(false);
    registry = object->AddComponent<ResourceManager>();
    CharacterContent::Fill(*registry);
    object->SetActive(true);
  }

  // Belongs to its scene object, not to the fixture; stays null when SetUp stops early.
  ResourceManager* registry = nullptr;
};

// Every part renderer carries all five materials; before the parts had a
// sub-mesh per slot the last (black eye) pass painted over every creature.
TEST_F(DesktopCreatureRenderTest, EveryCreatureShowsItsTopColourAboveItsMiddleAndItsBottomColourBelow) {
  engine::Camera* camera = MakeCamera("Camera", Color::Black());
  // From the upper left, behind the camera.
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform()->SetRotation(engine::Quaternion::Euler(30.0f, 30.0f, 0.0f));
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  const auto& models = registry->characterModelList;
  // With no models the loop below would check nothing and still pass.
  ASSERT_FALSE(models.empty());
  for (int id = 0; id < static_cast<int>(models.size()); ++id) {
    engine::GameObject* model = models[static_cast<std::size_t>(id)];
    SCOPED_TRACE(model->Name());
    engine::GameObject* copy = ObjectManager::Pull(model);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    // The rest pose: this is about colours, not swimming.
    copy->GetComponent<engine::Animator>()->SetEnabled(false);
    auto* character = copy->GetComponent<Character>();
    // The model's own number also picks its colour set, so characterColorList needs an entry for
    // every model; the expected colours below are read by the same number.
    character->SetColor(id);
    // Side on, facing right, two units away.
    copy->GetTransform()->SetPositionAndRotation({0.0f, 0.0f, 2.0f}, engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    RenderFrame();

    // The half sizes of the first renderer's mesh serve as the radii of an ellipsoid standing in
    // for the body. The quarter turn above lays the mesh's x axis along the view, so radii.x is
    // the depth towards the camera.
    const Vector3 radii = character->Renderers().front()->GetSharedMesh()->GetBounds().extents;
    const auto pixel = [&](float height) {
      // The flank's point at that height above the body's centre.
      const float across = radii.x * std::sqrt(1.0f - height * height);
      const Vector3 screen = camera->WorldToScreenPoint({0.0f, height * radii.y, 2.0f - across});
      return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    const Rgb top = pixel(0.5f);
    const Rgb bottom = pixel(-0.5f);
    const Rgb wantTop = desktoptest::ToRgb(registry->characterColorList[static_cast<std::size_t>(id)].Top->GetColor());
    const Rgb wantBottom =
        desktoptest::ToRgb(registry->characterColorList[static_cast<std::size_t>(id)].Bottom->GetColor());
    for (const auto& [seen, wanted, side] : {std::tuple{top, wantTop, "top"}, {bottom, wantBottom, "bottom"}}) {
      const Shade shade = ShadeOf(seen, wanted);
      // A black pixel, from a wrong last pass or from missing the body, has scale 0 and fails
      // here. The wide range up to 2 leaves room for lighting, while offHue catches a pixel of
      // another colour.
      EXPECT_GT(shade.scale, 0.25f) << side << " " << seen << " of " << wanted;
      EXPECT_LT(shade.scale, 2.0f) << side << " " << seen << " of " << wanted;
      EXPECT_LT(shade.offHue, 6.0f) << side << " " << seen << " of " << wanted;
    }
    // Handed back before the next model takes the same place in front of the camera.
    ObjectManager::Push(copy);
  }
}

}  // namespace

#endif
