/*
 * Renders small UI scenes into a 64 by 64 picture and checks single pixels, pixel counts or whole
 * pictures. A test makes a camera and one or more canvases, places elements by pixel rectangle,
 * calls RenderFrame and samples the result with At, which counts y from the bottom as the canvas
 * does, so a rectangle's numbers serve directly as sample points. Several tests render more than
 * once, because they look at what survives between frames: sorting orders, sprite pages and font
 * atlases whose pixels are dropped once uploaded. Tests that draw text skip where no font is
 * found.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <memory>
#include <string>
#include <vector>

#include "backend/desktop/DesktopTestSupport.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color32.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using desktoptest::Near;
using desktoptest::Rgb;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Paints every vertex of its graphic one colour, as the game's gradient effects do.
class PaintVertices : public engine::ComponentClone<PaintVertices, engine::BaseMeshEffect> {
 public:
  // Opaque magenta, which neither the white panel nor the black background of the test could give
  // without the effect.
  engine::Color32 color{255, 0, 255, 255};
  void ModifyMesh(engine::VertexHelper& vertices) override {
    // Each vertex is read out whole, recoloured and written back, so its position and texture
    // coordinates stay as the graphic made them.
    for (int i = 0; i < vertices.CurrentVertCount(); ++i) {
      engine::UIVertex vertex;
      vertices.PopulateUIVertex(vertex, i);
      vertex.color = color;
      vertices.SetUIVertex(vertex, i);
    }
  }
};

class DesktopUiRenderTest : public desktoptest::DesktopGlTest {
 protected:
  // The object is created with a RectTransform from the start, since Element parents its objects
  // to it. The camera is passed only for a canvas drawn by a camera; overlay canvases leave it
  // null.
  engine::Canvas* MakeCanvas(const std::string& name, engine::RenderMode mode, int sortingOrder,
                             engine::Camera* camera = nullptr) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(mode);
    canvas->SetSortingOrder(sortingOrder);
    if (camera != nullptr) {
      canvas->SetWorldCamera(camera);
      // The canvas plane stands 2 units before the camera, nearer than the coin that the camera
      // canvas test puts at z = 3.
      canvas->SetPlaneDistance(2.0f);
    }
    return canvas;
  }

  // An element of the canvas by pixel rectangle (canvas units are pixels here).
  engine::GameObject* Element(engine::Canvas* canvas, const std::string& name, float x, float y, float w, float h) {
    engine::GameObject* object =
        engine::GameObject::Create<engine::RectTransform>(name, canvas->GetRectTransform());
    auto* rect = object->GetComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the lower left corner, so the anchored position is the
    // rectangle's lower left corner and the size delta its full size: (16, 16, 32, 32) covers 16
    // to 48 on both axes.
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.0f, 0.0f));
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(Vector2(x, y));
    rect->SetSizeDelta(Vector2(w, h));
    return object;
  }

  // Without a sprite the image is a flat rectangle of the colour; with one set by the caller, the
  // colour becomes a tint.
  engine::Image* Panel(engine::Canvas* canvas, const std::string& name, float x, float y, float w, float h,
                       const Color& color) {
    auto* image = Element(canvas, name, x, y, w, h)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
};

TEST_F(DesktopUiRenderTest, OverlayCanvasesDrawOverEveryCameraInSortingOrder) {
  engine::Camera* camera = MakeCamera("Camera", Color(0.0f, 0.0f, 1.0f));
  // A camera depth of 50 is higher than both sorting orders, so the blue background would cover
  // the panels if overlays were sorted among the cameras.
  camera->SetDepth(50.0f);
  // The canvas that must end up on top is created first, so drawing in order of creation would
  // fail the test.
  engine::Canvas* upper = MakeCanvas("Upper", engine::RenderMode::ScreenSpaceOverlay, 5);
  engine::Canvas* lower = MakeCanvas("Lower", engine::RenderMode::ScreenSpaceOverlay, -5);
  Panel(upper, "Green", 16, 16, 32, 32, Color(0.0f, 1.0f, 0.0f));
  Panel(lower, "Red", 0, 0, 40, 40, Color(1.0f, 0.0f, 0.0f));
  RenderFrame();
  EXPECT_TRUE(Near(At(2, 2), Rgb{255, 0, 0}, 1)) << At(2, 2);
  // Red covers 0 to 40 and green 16 to 48, so (30, 30) lies in both and shows which canvas came
  // last, while (60, 60) lies in neither and keeps the camera's blue.
  EXPECT_TRUE(Near(At(30, 30), Rgb{0, 255, 0}, 1)) << At(30, 30);
  EXPECT_TRUE(Near(At(60, 60), Rgb{0, 0, 255}, 1)) << At(60, 60);
  // Going from -5 to 10 passes the other canvas's 5, so the order has to be worked out again for
  // the next frame.
  lower->SetSortingOrder(10);
  RenderFrame();
  EXPECT_TRUE(Near(At(30, 30), Rgb{255, 0, 0}, 1)) << At(30, 30);
}

// The game's stack: main camera, lower overlay camera with the UI canvas,
// upper overlay camera. A camera canvas draws with its camera, so a later
// (deeper) camera draws over it.
TEST_F(DesktopUiRenderTest, ACameraCanvasDrawsBetweenItsCameraAndTheNextOne) {
  engine::Camera* lower = MakeCamera("Lower", Color::Black(), 1.0f);
  // The lower camera draws no scene objects at all, so the coin can only come from the upper one.
  // Its canvas must draw regardless of the empty mask.
  lower->SetCullingMask(0);
  engine::Camera* upper = MakeCamera("Upper", Color::Black(), 2.0f);
  // Clearing depth alone keeps the backdrop's colour on screen, and it forgets the backdrop's
  // nearer depth, so the coin at distance 3 can draw over a panel at distance 2.
  upper->SetClearFlags(engine::CameraClearFlags::Depth);
  upper->SetCullingMask(1 << 5);
  MakeObject("Coin", Quad(1.0f), Colored("Unlit/Color", Color(1.0f, 1.0f, 0.0f)), Vector3(0.0f, 0.0f, 3.0f), 5);
  engine::Canvas* ui = MakeCanvas("UI", engine::RenderMode::ScreenSpaceCamera, 0, lower);
  // Canvas units are screen pixels at scale 1.
  Panel(ui, "Backdrop", 0, 0, 64, 64, Color(0.0f, 0.0f, 1.0f));
  RenderFrame();
  EXPECT_TRUE(Near(At(2, 2), Rgb{0, 0, 255}, 1)) << At(2, 2);
  EXPECT_TRUE(Near(Centre(), Rgb{255, 255, 0}, 1)) << Centre();

  // Moved to the upper camera, the canvas covers the coin.
  ui->SetWorldCamera(upper);
  upper->SetCullingMask(1 << 5);
  RenderFrame();
  // Now one camera draws both, with no depth clear between them, and the canvas has to hide the
  // coin.
  EXPECT_TRUE(Near(Centre(), Rgb{0, 0, 255}, 1)) << Centre();
}

TEST_F(DesktopUiRenderTest, ImagesShowTheirSpriteTintedFilledAndFadedByTheirGroup) {
  MakeCamera("Camera", Color::Black());
  engine::SpriteSheetBuilder sheet("Test");
  // A white sprite with no corner radius leaves the tint as the final colour over the whole panel.
  sheet.AddRoundedPanel("White", 16, 16, 0.0f, Color::White());
  const auto atlas = sheet.Build();
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);

  auto* tinted = Panel(canvas, "Tinted", 0, 0, 20, 20, Color(1.0f, 0.5f, 0.0f));
  tinted->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, "White"));

  // Half of the 40 pixels are filled from the left, so green runs from x = 24 to 44: the sample at
  // 30 is inside, and the one at 58 must be untouched background, hence its tolerance of 0.
  auto* filled = Panel(canvas, "Filled", 24, 0, 40, 20, Color(0.0f, 1.0f, 0.0f));
  filled->SetType(engine::Image::Type::Filled);
  filled->SetFillMethod(engine::Image::FillMethod::Horizontal);
  filled->SetFillAmount(0.5f);

  auto* faded = Panel(canvas, "Faded", 0, 32, 20, 20, Color::White());
  // White at alpha 0.5 over black gives 255 * 0.5 = 127.5 in each channel; the tolerance of 2
  // takes up the rounding.
  faded->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);

  RenderFrame();
  EXPECT_TRUE(Near(At(10, 10), Rgb{255, 128, 0}, 2)) << At(10, 10);
  EXPECT_TRUE(Near(At(30, 10), Rgb{0, 255, 0}, 1)) << At(30, 10);
  EXPECT_TRUE(Near(At(58, 10), Rgb{0, 0, 0}, 0)) << At(58, 10);
  EXPECT_TRUE(Near(At(10, 42), Rgb{128, 128, 128}, 2)) << At(10, 42);
}

TEST_F(DesktopUiRenderTest, MeshEffectColoursAndRawImagesAreDrawn) {
  MakeCamera("Camera", Color::Black());
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  auto* painted = Panel(canvas, "Painted", 0, 0, 20, 20, Color::White());
  painted->GetGameObject()->AddComponent<PaintVertices>();

  auto picture = std::make_shared<engine::Texture2D>("picture", 2, 1);
  const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  // Two texels of four bytes fill the whole buffer, and they are in place before the first frame
  // uploads it.
  std::copy(pixels, pixels + 8, picture->Pixels().begin());
  auto* raw = Element(canvas, "Raw", 24, 0, 40, 20)->AddComponent<engine::RawImage>();
  raw->SetTexture(picture);

  RenderFrame();
  EXPECT_TRUE(Near(At(10, 10), Rgb{255, 0, 255}, 1)) << At(10, 10);
  // The two texels are stretched over x = 24 to 64 and meet at 44. The samples lie near the outer
  // ends, and a threshold is used instead of an exact colour because filtering may mix in some of
  // the other texel.
  EXPECT_GT(At(26, 10).r, 200) << At(26, 10);
  EXPECT_GT(At(62, 10).b, 200) << At(62, 10);
}

// Glyph shapes depend on the font found, so the test counts pixels over the whole picture instead
// of sampling fixed points.
TEST_F(DesktopUiRenderTest, TextIsDrawnFromTheFontAtlas) {
  MakeCamera("Camera", Color::Black());
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  auto* text = Element(canvas, "Label", 0, 0, 64, 64)->AddComponent<engine::Text>();
  if (text->GetFont() == nullptr) GTEST_SKIP() << "no default font on this machine";
  text->SetText("MMMM\nMMMM");
  text->SetFontSize(20);
  text->SetColor(Color(1.0f, 1.0f, 0.0f));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  RenderFrame();
  int lit = 0;
  int dark = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = At(x, y);
      // The high limits count only pixels that are almost fully covered; the blended edges of a
      // glyph fall in neither count.
      if (c.r > 200 && c.g > 200 && c.b < 40) ++lit;
      if (c.r == 0 && c.g == 0) ++dark;
    }
  }
  // Both counts are needed: an empty picture fails the first, and a solid yellow block in place of
  // letters fails the second.
  EXPECT_GT(lit, 100);
  EXPECT_GT(dark, 100);
}

TEST_F(DesktopUiRenderTest, SpritesLookTheSameAfterTheirPagesDroppedAndPaintedTheirPixelsAgain) {
  MakeCamera("Camera", Color::Black());
  engine::SpriteSheetBuilder sheet("Test");
  sheet.AddRoundedPanel("Orange", 16, 16, 0.0f, Color(1.0f, 0.5f, 0.0f));
  sheet.AddCircle("Disc", 32, Color(0.0f, 0.5f, 1.0f));
  const auto atlas = sheet.Build();
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  Panel(canvas, "Panel", 0, 0, 24, 24, Color::White())->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, "Orange"));
  Panel(canvas, "Disc", 28, 28, 32, 32, Color::White())->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, "Disc"));
  engine::Texture2D& page = *atlas->GetSprite("Orange")->Texture();

  RenderFrame();
  // A copy is kept because every RenderFrame overwrites pixels. The two colour checks that follow
  // make sure this reference really shows the sprites, since blank pictures would also compare
  // equal later.
  const std::vector<std::uint8_t> first = pixels;
  EXPECT_TRUE(Near(At(12, 12), Rgb{255, 128, 0}, 2)) << At(12, 12);
  EXPECT_TRUE(Near(At(44, 44), Rgb{0, 128, 255}, 2)) << At(44, 44);
  EXPECT_FALSE(page.HoldsPixels()) << "the driver's copy is the only one after the upload";

  RenderFrame();
  EXPECT_EQ(pixels, first) << "drawn from the GPU copy alone";

  // A writer reads the pixels back (painted again), changes nothing and
  // marks the page changed: the upload must carry the same picture.
  page.Pixels();
  page.MarkChanged();
  RenderFrame();
  EXPECT_EQ(pixels, first);
  // The second upload must let go of the pixels just as the first did.
  EXPECT_FALSE(page.HoldsPixels());

  // A new renderer has no copy: the page paints itself again for it.
  renderer = std::make_unique<backend::desktop::GlRenderer>();
  RenderFrame();
  EXPECT_EQ(pixels, first);
}

TEST_F(DesktopUiRenderTest, AFontAtlasThatGrowsAfterItsUploadStillShowsNewGlyphs) {
  MakeCamera("Camera", Color::Black());
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  auto* text = Element(canvas, "Label", 0, 0, 64, 64)->AddComponent<engine::Text>();
  if (text->GetFont() == nullptr) GTEST_SKIP() << "no default font on this machine";
  text->SetFontSize(20);
  text->SetColor(Color(1.0f, 1.0f, 0.0f));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText("MMMM\nMMMM");
  // This frame uploads the small atlas, so the later growth has to replace a texture the renderer
  // already has.
  RenderFrame();
  const auto font = text->GetFont();
  const int before = font->AtlasWidth();
  // Each round asks for 26 letters at a new size, from 60 to 400 in steps of 20, so at most 18
  // rounds. It stops at the first growth, and the limit ends the loop if the atlas never grows.
  for (int size = 60; font->AtlasWidth() == before && size <= 400; size += 20) {
    font->RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
  }
  ASSERT_GT(font->AtlasWidth(), before) << "the atlas grew after its first upload";

  // Characters the atlas has never held at this size, drawn after the growth.
  text->SetText("####\n####");
  RenderFrame();
  int lit = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = At(x, y);
      if (c.r > 200 && c.g > 200 && c.b < 40) ++lit;
    }
  }
  // The strokes of # are thinner than those of M, so fewer pixels are fully lit and the limit is
  // lower than in the plain text test.
  EXPECT_GT(lit, 60);
  EXPECT_FALSE(font->AtlasTexture()->HoldsPixels()) << "the driver's copy of the grown atlas is the only one";
}

TEST_F(DesktopUiRenderTest, GlyphsAddedAfterTheAtlasUploadShowBesideTheOnesUploadedBefore) {
  MakeCamera("Camera", Color::Black());
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  // A font of its own: its atlas has room, and nothing else adds to it.
  auto font = engine::Font::FromFiles("Partial", engine::Font::FindFontFile("DejaVuSans.ttf"));
  if (font == nullptr) GTEST_SKIP() << "no default font on this machine";
  // Each label gets a band 64 wide and 32 high, so the labels at y = 0 and y = 32 never share a
  // row and can be counted apart.
  const auto label = [&](const char* name, float y, const char* words) {
    auto* text = Element(canvas, name, 0, y, 64, 32)->AddComponent<engine::Text>();
    text->SetFont(font);
    text->SetFontSize(24);
    text->SetColor(Color(1.0f, 1.0f, 0.0f));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(words);
  };
  // Counts the yellow pixels in rows from (included) to to (excluded), counted from the bottom.
  const auto litRows = [&](int from, int to) {
    int lit = 0;
    for (int y = from; y < to; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Rgb c = At(x, y);
        if (c.r > 200 && c.g > 200 && c.b < 40) ++lit;
      }
    }
    return lit;
  };
  label("Before", 0, "MM");
  RenderFrame();
  // Holding the pointer keeps this texture alive, so the later comparison shows whether the font
  // still uses the same one.
  const std::shared_ptr<engine::Texture2D> atlas = font->AtlasTexture();
  EXPECT_FALSE(atlas->HoldsPixels()) << "after the upload the driver holds the only copy";
  const int before = litRows(0, 32);
  ASSERT_GT(before, 40);

  // X was not in the first label, so its glyph has to be added to an atlas that no longer holds
  // its pixels.
  label("After", 32, "XX");
  RenderFrame();
  ASSERT_EQ(font->AtlasTexture(), atlas) << "room left: the new glyphs join the uploaded atlas";
  EXPECT_FALSE(atlas->HoldsPixels()) << "only the new glyphs were painted and sent";
  EXPECT_GT(litRows(32, 64), 40) << "the glyphs added after the upload show";
  EXPECT_EQ(litRows(0, 32), before) << "the glyphs uploaded before are untouched";
}

TEST_F(DesktopUiRenderTest, TheImmediateGuiDrawsOverTheCanvases) {
  MakeCamera("Camera", Color::Black());
  // Even a high sorting order must not lift a canvas above the immediate GUI.
  engine::Canvas* canvas = MakeCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 100);
  Panel(canvas, "Panel", 0, 0, 64, 64, Color(0.0f, 0.0f, 1.0f));
  engine::GUIStyle style;
  style.fontSize = 24;
  style.textColor = Color::White();
  // The callback keeps a reference to style and reads it while a frame is drawn, so style has to
  // outlive the frame.
  engine::ImmediateGui::Add([&] { engine::ImmediateGui::Label(engine::Rect(0, 0, 64, 64), "WWW", style); });
  RenderFrame();
  // The draw list is filled during the frame, so a missing font can only be noticed after it.
  if (engine::ImmediateGui::DrawList().indices.empty()) GTEST_SKIP() << "no default font on this machine";
  int white = 0;
  for (int y = 0; y < height; ++y) {
    // The blue panel fills the view and has no red, so a red value above 200 can only come from
    // the white text.
    for (int x = 0; x < width; ++x) white += At(x, y).r > 200 ? 1 : 0;
  }
  EXPECT_GT(white, 20);
}

}  // namespace

#endif
