/*
 * Checks the meshes an image builds for its simple, filled and sliced types, and the sizes it
 * takes from its sprite. The tests set properties on a 100 x 100 image, and Built() forces a
 * canvas update and returns the resulting mesh. Filled shapes are compared by covered area, the
 * others by vertex positions and texture coordinates.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Area covered by the mesh's triangles.
float MeshArea(const VertexHelper& mesh) {
  float area = 0.0f;
  const auto& v = mesh.Vertices();
  const auto& i = mesh.Indices();
  // Takes three indices at a time; the bound keeps the read of t + 2 inside the list.
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    const Vector3 a = v[static_cast<std::size_t>(i[t])].position;
    const Vector3 b = v[static_cast<std::size_t>(i[t + 1])].position;
    const Vector3 c = v[static_cast<std::size_t>(i[t + 2])].position;
    // Half the cross product of two edges, in x and y only. The absolute value makes winding
    // irrelevant. Corners (0,0), (0,100), (100,100) give 5000, so the two triangles of a full quad
    // sum to 10000. Overlapping triangles would count twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class ImageTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    element = Element("Image", nullptr, {0, 0}, {100, 100});
    image = element->GetGameObject()->AddComponent<Image>();
    texture = std::make_shared<Texture2D>("Atlas", 256, 128);
  }

  // Call it again after changing the image: the mesh follows the properties only once the canvases
  // have been updated.
  const VertexHelper& Built() {
    Canvas::ForceUpdateCanvases();
    return image->BuiltMesh();
  }

  RectTransform* element = nullptr;
  Image* image = nullptr;
  std::shared_ptr<Texture2D> texture;
};

TEST_F(ImageTest, SimpleImageIsOneQuadWithTheSpritesTextureCorners) {
  image->SetSprite(std::make_shared<Sprite>("Icon", texture, Sprite::Rect{64, 32, 64, 32}));
  image->SetColor({1, 0, 0, 1});
  const VertexHelper& mesh = Built();
  ASSERT_EQ(mesh.CurrentVertCount(), 4);
  // The sprite starts at pixel (64, 32) of a 256 x 128 texture: 64 / 256 and 32 / 128 are both
  // 0.25. Its far corner (128, 64) gives 0.5 twice. Vertex 0 is the bottom left and vertex 2 the
  // top right.
  EXPECT_EQ(mesh.Vertices()[0].uv0, Vector2(0.25f, 0.25f));
  EXPECT_EQ(mesh.Vertices()[2].uv0, Vector2(0.5f, 0.5f));
  EXPECT_EQ(mesh.Vertices()[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(image->MainTexture(), texture.get());

  image->SetSprite(nullptr);
  EXPECT_EQ(Built().Vertices()[2].uv0, Vector2(1, 1)) << "no sprite: a plain quad";
  EXPECT_EQ(image->MainTexture(), nullptr);
}

// One fill setting and the area it should leave. The origin is a plain number that selects a
// starting side or corner according to the method.
struct FillCase {
  Image::FillMethod method;
  int origin;
  float amount;
  float area;  // of the 100 x 100 rectangle
};

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledPart) {
  const FillCase& c = GetParam();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  EXPECT_NEAR(MeshArea(Built()), c.area, 0.05f);
  EXPECT_GE(image->FillAmount(), 0.0f);
  EXPECT_LE(image->FillAmount(), 1.0f);
}

// Amounts outside 0 to 1 are clamped, so 1.5 covers everything and -0.5 nothing. Radial amounts
// measure angle, not area: a quarter of Radial180 is 45 degrees from the middle of a side, a
// triangle of 50 x 50 / 2 = 1250 and not 2500.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{Image::FillMethod::Horizontal, 0, 0.25f, 2500},
                      FillCase{Image::FillMethod::Horizontal, 1, 0.7f, 7000},
                      FillCase{Image::FillMethod::Vertical, 0, 0.5f, 5000},
                      FillCase{Image::FillMethod::Horizontal, 0, 1.5f, 10000},
                      FillCase{Image::FillMethod::Horizontal, 0, -0.5f, 0},
                      FillCase{Image::FillMethod::Radial360, 0, 0.125f, 1250},
                      FillCase{Image::FillMethod::Radial360, 1, 0.375f, 3750},
                      FillCase{Image::FillMethod::Radial360, 2, 0.5f, 5000},
                      FillCase{Image::FillMethod::Radial360, 3, 0.75f, 7500},
                      FillCase{Image::FillMethod::Radial360, 0, 1.0f, 10000},
                      FillCase{Image::FillMethod::Radial180, 0, 0.5f, 5000},
                      FillCase{Image::FillMethod::Radial180, 1, 0.25f, 1250},
                      FillCase{Image::FillMethod::Radial90, 0, 0.5f, 5000},
                      FillCase{Image::FillMethod::Radial90, 2, 1.0f, 10000},
                      FillCase{Image::FillMethod::Radial90, 3, 0.0f, 0}));

TEST_F(ImageTest, RadialFillFromTheBottomClockwiseCoversTheLeftHalfFirst) {
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(0);
  image->SetFillAmount(0.5f);
  // The element's centre is x = 0, so no vertex may lie to its right; the small tolerance absorbs
  // rounding.
  for (const UIVertex& v : Built().Vertices()) EXPECT_LE(v.position.x, 1e-3f);
  image->SetFillClockwise(false);
  for (const UIVertex& v : Built().Vertices()) EXPECT_GE(v.position.x, -1e-3f);
}

TEST_F(ImageTest, SlicedImageKeepsItsBorders) {
  image->SetSprite(std::make_shared<Sprite>("Frame", texture, Sprite::Rect{0, 0, 64, 64}, Vector2(0.5f, 0.5f),
                                            Sprite::Border{10, 10, 10, 10}));
  image->SetType(Image::Type::Sliced);
  const VertexHelper& mesh = Built();
  // Nine patches of four vertices each make 36. Leaving out the centre patch below gives 32.
  ASSERT_EQ(mesh.CurrentVertCount(), 36);
  // The bottom-left patch is 10 x 10 whatever the element's size.
  EXPECT_FLOAT_EQ(mesh.Vertices()[2].position.x - mesh.Vertices()[0].position.x, 10.0f);
  EXPECT_FLOAT_EQ(mesh.Vertices()[2].uv0.x, 10.0f / 256.0f);
  image->SetFillCenter(false);
  EXPECT_EQ(Built().CurrentVertCount(), 32);
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeFollowTheSprite) {
  image->SetSprite(std::make_shared<Sprite>("Wide", texture, Sprite::Rect{0, 0, 80, 40}));
  image->SetPreserveAspect(true);
  const VertexHelper& mesh = Built();
  // The sprite is 2:1, so in the 100 x 100 element it keeps the full width and takes half the
  // height.
  EXPECT_FLOAT_EQ(mesh.Vertices()[1].position.y - mesh.Vertices()[0].position.y, 50.0f);
  EXPECT_FLOAT_EQ(mesh.Vertices()[2].position.x - mesh.Vertices()[0].position.x, 100.0f);
  image->SetNativeSize();
  EXPECT_EQ(element->SizeDelta(), Vector2(80, 40));
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 80.0f);
}

}  // namespace
}  // namespace engine
