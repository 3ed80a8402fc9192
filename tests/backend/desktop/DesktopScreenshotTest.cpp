/*
 * Runs the program from command-line arguments with its output caught in string streams, then
 * decodes the PNG it wrote and checks colours at chosen points. The last test skips the program
 * and feeds PngWriter a tiny picture directly. Pictures come back through Load into an Image,
 * whose At reads single pixels. The fixture gives a test its own temporary folder, emptied
 * beforehand and removed afterwards.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "app/Program.h"
#include "app/demo/DemoStage.h"
#include "backend/desktop/DesktopWindow.h"
#include "backend/desktop/PngWriter.h"
#include "support/SceneTestSupport.h"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // x from the left, y from the top, as the file stores rows.
  std::array<int, 3> At(int x, int y) const {
    // Three bytes a pixel, rows packed without padding: in a 540 wide image At(4, 4) starts at (4
    // * 540 + 4) * 3 = 6492. There is no bounds check, so callers assert the image's size before
    // they read from it.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

Image Load(const std::string& path) {
  Image image;
  int channels = 0;
  // The final 3 makes stb_image deliver RGB whatever the file holds; channels only receives the
  // file's own count. When loading fails rgb stays empty, and the size assertions in the tests
  // stop there.
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data != nullptr) {
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(data);
  }
  return image;
}

class DesktopScreenshotTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Named after the running test, so tests do not share files. Clearing it first removes what an
    // aborted run may have left behind.
    folder = std::filesystem::temp_directory_path() /
             ("seafeast-screenshot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // Skips, saying why, when this machine cannot make a GL context at all.
  void RequireContext() {
    backend::desktop::DesktopWindow::Settings settings;
    settings.visible = false;
    settings.preferOffscreen = true;
    std::string error;
    if (!backend::desktop::DesktopWindow::Create(settings, error)) {
      GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << error;
    }
  }

  int Run(std::vector<std::string_view> arguments) { return Program::Run(arguments, out, err); }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(DesktopScreenshotTest, TheDemoSceneRendersOffscreenWithTheSkyAroundAndTheLitSphereInTheMiddle) {
  RequireContext();
  const std::string path = (folder / "demo.png").string();
  // One second must come out as 60 frames in the report checked below. The fixed seed keeps random
  // choices the same from run to run.
  ASSERT_EQ(Run({"--scene", "demo", "--screenshot", path, "--seconds", "1", "--size", "540x960", "--seed", "5"}), 0)
      << err.str();
  EXPECT_NE(out.str().find("screenshot " + path + " frames=60"), std::string::npos) << out.str();
  const Image image = Load(path);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
  const auto sky = [](float channel) { return static_cast<int>(channel * 255.0f + 0.5f); };
  // Four pixels in from both upper corners: 535 is 539 - 4.
  for (const auto& corner : {image.At(4, 4), image.At(535, 4)}) {
    EXPECT_NEAR(corner[0], sky(DemoStage::kSky[0]), 3);
    EXPECT_NEAR(corner[1], sky(DemoStage::kSky[1]), 3);
    EXPECT_NEAR(corner[2], sky(DemoStage::kSky[2]), 3);
  }
  // The sphere in the middle: orange, lit (neither black nor washed out).
  const auto centre = image.At(270, 480);
  EXPECT_GT(centre[0], 150);
  EXPECT_GT(centre[0], centre[1] + 40);
  EXPECT_GT(centre[1], centre[2]);
  // The title panel at the bottom: dark blue with light letters on it.
  const auto panel = image.At(470, 860);
  EXPECT_GT(panel[2], panel[0] + 20);
  EXPECT_LT(panel[0], 80);
  // Counts near-white pixels in a window of 260 by 80, 20800 in all. More than 200, about one in a
  // hundred, is enough to show text without depending on exact glyph shapes.
  int letters = 0;
  for (int y = 820; y < 900; ++y) {
    for (int x = 140; x < 400; ++x) {
      const auto c = image.At(x, y);
      letters += (c[0] > 220 && c[1] > 220 && c[2] > 220) ? 1 : 0;
    }
  }
  EXPECT_GT(letters, 200);
}

TEST_F(DesktopScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  RequireContext();
  // The parent folder is never created, so opening the file has to fail. The short run and small
  // picture keep the test cheap.
  const std::string path = (folder / "missing-folder" / "demo.png").string();
  EXPECT_EQ(Run({"--scene", "demo", "--screenshot", path, "--seconds", "0.1", "--size", "64x64"}), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DesktopScreenshotTest, PngWriterKeepsRowsFromTheTopAndDropsAlpha) {
  const std::string path = (folder / "tiny.png").string();
  // Top row red and green, bottom row blue and half-transparent white.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 10};
  ASSERT_TRUE(backend::desktop::PngWriter::Write(path, pixels, 2, 2));
  const Image image = Load(path);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(image.At(0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(image.At(1, 0), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(image.At(0, 1), (std::array<int, 3>{0, 0, 255}));
  // White with alpha 10 must come back as full white: the alpha is dropped, neither blended nor
  // multiplied in.
  EXPECT_EQ(image.At(1, 1), (std::array<int, 3>{255, 255, 255}));
  // A 3 by 2 picture needs 24 bytes and only 16 are given, so the writer must refuse.
  EXPECT_FALSE(backend::desktop::PngWriter::Write(path, pixels, 3, 2));
}

}  // namespace

#endif
