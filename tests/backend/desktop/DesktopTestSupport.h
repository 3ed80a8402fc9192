#pragma once

#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/desktop/DesktopDisplay.h"
#include "backend/desktop/DesktopWindow.h"
#include "backend/desktop/GlRenderer.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace desktoptest {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Near when every channel is within the tolerance (in 0..255 steps).
inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb ToRgb(const engine::Color& c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

// A hidden window with a GL 3.3 context (the offscreen video driver where
// there is no display), the renderer and a display of kWidth × kHeight; a
// clean engine before and after. Skips, saying why, only when no context
// can be made at all.
class DesktopGlTest : public scenetest::EngineTest {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

  void SetUp() override {
    EngineTest::SetUp();
    backend::desktop::DesktopWindow::Settings settings;
    settings.visible = false;
    settings.resizable = false;
    settings.vsync = false;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.preferOffscreen = true;
    std::string error;
    window = backend::desktop::DesktopWindow::Create(settings, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << error;
    renderer = std::make_unique<backend::desktop::GlRenderer>();
    ASSERT_TRUE(renderer->IsReady());
    display = std::make_shared<backend::desktop::DesktopDisplay>(kWidth, kHeight);
    engine::Platform::SetDisplay(display);
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    renderer.reset();
    window.reset();
  }

  // One frame through the runtime, then the picture.
  void RenderFrame(float delta = 1.0f / 60.0f) {
    renderer->BeginFrame(display->Width(), display->Height());
    engine::Runtime::Step(delta);
    renderer->ReadPixels(pixels, width, height);
  }

  // The pixel x from the left, y from the bottom.
  Rgb At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(height - 1 - y);
    const std::size_t at = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }
  Rgb Centre() const { return At(width / 2, height / 2); }

  // A camera at the origin looking along +z.
  engine::Camera* MakeCamera(const std::string& name, const engine::Color& background, float depth = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    camera->SetDepth(depth);
    return camera;
  }

  // A square facing the camera (towards -z), of the side, wound clockwise as seen from -z.
  static std::shared_ptr<engine::Mesh> Quad(float side) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float h = side * 0.5f;
    mesh->SetVertices({{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
  }

  static std::shared_ptr<engine::Material> Colored(const char* shader, const engine::Color& color,
                                                   const char* property = "_Color") {
    auto material = engine::Material::Create(shader);
    material->SetColor(property, color);
    return material;
  }

  // An object drawing the mesh with the material at the position.
  engine::GameObject* MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                 std::shared_ptr<engine::Material> material, const engine::Vector3& position,
                                 int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
  }

  std::unique_ptr<backend::desktop::DesktopWindow> window;
  std::unique_ptr<backend::desktop::GlRenderer> renderer;
  std::shared_ptr<backend::desktop::DesktopDisplay> display;
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

}  // namespace desktoptest

#endif
