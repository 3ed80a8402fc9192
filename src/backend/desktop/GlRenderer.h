#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/desktop/GlProgram.h"
#include "backend/desktop/GlRenderTarget.h"
#include "backend/desktop/GpuMeshCache.h"
#include "backend/desktop/GpuTextureCache.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/CameraFog.h"
#include "engine/render/Particle.h"
#include "engine/runtime/EngineModule.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class LensFlare;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class RenderTexture;
class Renderer;
class TextMesh;
class TrailRenderer;
}  // namespace engine

namespace backend::desktop {

// Draws the engine's render model with OpenGL 3.3 into an image the size of
// the display, which the window then shows or a screenshot reads back. It
// needs a current context for its whole life.
//
// A frame: BeginFrame clears the image to black; the render module calls
// RenderCamera for each enabled camera in increasing depth; the end-of-frame
// step (this is also an engine module) draws the overlay UI.
//
// Drawing order, and where canvases fall between cameras:
//  1. Cameras in increasing depth (equal depths in enable order), each into
//     its pixel rect: clear by its clear flags (Skybox and SolidColor clear
//     to the background colour, or to a skybox material's _Tint/_Color),
//     then the objects on its culling mask: opaque ones (render queue up to
//     2500) first, then transparent ones back to front (meshes of
//     transparent materials, particles, trails, 3D text and world-space
//     canvases), then the screen-space camera canvases whose world camera it
//     is, by sorting order, then lens flares; then its image effects.
//  2. After every camera: the overlay canvases (and camera canvases without
//     a camera) by sorting order, lowest first, then the immediate-mode GUI.
// So a UI canvas shows above a lower camera and below an upper one when it
// is a camera canvas of a camera between them; an overlay canvas is above
// every camera whatever the depths.
//
// Materials: shaders named with "Standard", "Diffuse" or "Specular" are lit
// (ambient light, up to four lights on the object's layer, _Metallic and
// _Glossiness); the others are unlit. "Additive" in the shader name adds
// light; a render queue above 2500 or "Transparent"/"Alpha Blended"/
// "Particles" in the name blends by alpha. Vertex colours multiply in. Every
// forward program fogs by RenderSettings (additive ones towards black).
// Point and spot lights reach 10 units. While the global keyword
// "WATER_EDGEBLEND_ON" is on, a see-through mesh whose shader declares
// "_EdgeSoftness" fades out within that many units of what lies behind it,
// read from a copy of the camera's depth; only a camera that asks for a depth
// texture (or runs image effects) has one. Only a camera with image effects
// draws into a target of its own; the others draw straight into the image.
// A mesh whose shader declares "_WaveClock" and "_WaveOrigin" (the sea's),
// with the clock's w set to 1 by the surface that feeds it, is drawn by a
// variant that raises every corner to its wave height and lights each face
// by its raised plane. The soft-edge and wave variants are built the first
// time something needs them. Particles are drawn with the first material
// of a renderer on their object (a soft white disc without one);
// 3D text is 10 font pixels to a unit.
//
// Steady drawing allocates nothing: buffers, lists and GPU copies are kept
// from frame to frame; meshes and textures are uploaded again only when
// their version or revision changes.
class GlRenderer : public engine::EngineModule {
 public:
  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int particles = 0;
    int canvases = 0;
    int blits = 0;
    // Meshes drawn with the soft edge.
    int edgeBlendDraws = 0;
    // Meshes whose corners the sea's program raised.
    int seaDraws = 0;
  };

  // Compiles the programs; check IsReady.
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool IsReady() const { return ready_; }

  // Makes the renderer the engine's camera renderer, blit handler and an
  // engine module; BeginFrame does it again, as an engine reset undoes it.
  void Install();
  // Takes it out of the engine again.
  void Uninstall();

  // Starts a frame of the display's size (at least 1 × 1).
  void BeginFrame(int width, int height);
  void RenderCamera(engine::Camera& camera);
  // The overlay UI; the frame is complete afterwards.
  void OnEndFrame() override;

  // Copies the frame into the window's framebuffer of that size, stretched to fit.
  void Present(int windowWidth, int windowHeight);
  // Ends a frame nobody presents by waiting for the driver to draw it: with
  // no swap to pace it, a software driver would keep queueing every frame's
  // commands and streamed buffers (a flush alone still lets it run ahead).
  void FinishOffscreenFrame();
  // After a swap: waits until the frame before this one is drawn, so at most
  // one frame waits in the driver; a driver that is not paced by the display
  // would queue frame after frame.
  void EndSwappedFrame();
  // The frame's pixels as RGBA rows from the top row down (the order of image files).
  void ReadPixels(std::vector<std::uint8_t>& pixels, int& width, int& height) const;

  // The draw behind engine::Graphics::Blit.
  void Blit(engine::RenderTexture* source, engine::RenderTexture* destination, const engine::Material* material,
            int pass);

  const Stats& FrameStats() const { return stats_; }
  GpuMeshCache& Meshes() { return meshes_; }
  GpuTextureCache& Textures() { return textures_; }

 private:
  enum class Blend : std::uint8_t { Opaque, Alpha, Additive };

  // Uniform locations of a forward program, looked up once.
  struct ForwardUniforms {
    GLint model = -1, view = -1, viewProjection = -1, normalMatrix = -1, mainTexST = -1, mainTex = -1;
    GLint color = -1, metallic = -1, glossiness = -1, emission = -1, ambient = -1, cameraPosition = -1;
    GLint lightCount = -1, lightPosition = -1, lightColor = -1, lightRange = -1;
    GLint fogMode = -1, fogColor = -1, fogParams = -1, cameraRight = -1, cameraUp = -1;
    GLint fogCamera = -1, fogHeight = -1, fogDistance = -1, fogCurve = -1, fogCurveMode = -1;
    GLint sceneDepth = -1, edgeParams = -1, edgeTexel = -1;
    GLint waveClock = -1, waveOrigin = -1;
    void Find(GlProgram& program);
  };

  // A forward program with the soft edge or the sea's waves compiled in,
  // built the first time something needs it.
  struct ForwardVariant {
    GlProgram program;
    ForwardUniforms uniforms;
    bool tried = false;
  };

  // A compiled full-screen pass and how its uniforms take material values.
  struct FullScreenProgram {
    std::string shader;
    int pass = 0;
    GlProgram program;
    struct Binding {
      int propertyId;
      GLint location;
      GLenum type;
    };
    std::vector<Binding> bindings;
    GLint mainTex = -1, texelSize = -1, depthTexture = -1, projectionParams = -1, cameraPosition = -1;
    bool failed = false;
  };

  // Something to draw in a camera's transparent or opaque pass.
  struct DrawItem {
    enum class Kind : std::uint8_t { Mesh, Particles, Trail, Text, Canvas };
    Kind kind = Kind::Mesh;
    Blend blend = Blend::Opaque;
    int queue = 0;
    int order = 0;
    float distance = 0.0f;
    const void* object = nullptr;
    const engine::Material* material = nullptr;
    const std::shared_ptr<engine::Mesh>* mesh = nullptr;
    int subMesh = 0;
  };

  // The camera being drawn, as every pass needs it.
  struct View {
    engine::Matrix4x4 view;
    engine::Matrix4x4 projection;
    engine::Matrix4x4 viewProjection;
    engine::Vector3 position;
    engine::Vector3 right;
    engine::Vector3 up;
    engine::Vector3 forward;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    int mask = ~0;
    std::array<engine::Vector4, 6> frustum;
  };

  struct TargetSlot {
    std::unique_ptr<GlRenderTarget> target;
    bool inUse = false;
    std::uint64_t lastUsed = 0;
  };

  // GlRenderer.cpp: frame, cameras, targets, blits.
  void CreateBuffers();
  void ClearCamera(const engine::Camera& camera);
  GlRenderTarget* AcquireTarget(int width, int height);
  void ReleaseTargets();
  GlRenderTarget* TargetFor(engine::RenderTexture* texture);
  FullScreenProgram* ProgramForShader(const std::string& shader, int pass);
  void RunImageEffects(engine::Camera& camera, GlRenderTarget& cameraTarget, int x, int y, int width, int height);
  // Whether the camera's one image effect is a fog the forward programs can
  // apply while they draw; it is then kept in cameraFog_ for the camera's draws.
  bool FoldFog(engine::Camera& camera);
  void SetFog(const ForwardUniforms& uniforms, Blend blend, bool fogOn) const;
  // Before the see-through pass of a camera with a depth texture: when the
  // soft edge is on and an item wants it, copies the depth of the image the
  // camera draws into (its target, else its rect of the screen) into one the
  // programs can read.
  void PrepareEdgeBlend(GlRenderTarget* target, int x, int y, int width, int height);
  bool WantsEdgeBlend(const DrawItem& item) const;
  // The lit or unlit program with the soft edge and/or the sea's waves;
  // null when it does not build (the mesh is then drawn by the plain one).
  ForwardVariant* VariantFor(bool lit, bool edge, bool waves);
  static void SetBlend(Blend blend);

  // GlRendererScene.cpp: the scene walk, lists and meshes.
  void GatherScene();
  static bool VisitObject(engine::GameObject& object, void* self);
  void CollectItems(const View& view);
  void DrawItems(const View& view, bool transparent);
  void DrawMesh(const View& view, const DrawItem& item);
  void BindMaterial(const View& view, const engine::Material& material, const ForwardUniforms& uniforms,
                    bool lit, Blend blend, GLuint fallbackTexture);
  // What a draw without a material uses: white, the texture untiled, fog as asked.
  void BindWithoutMaterial(const ForwardUniforms& uniforms, GLuint texture, Blend blend, bool fogOn) const;
  void SetLights(const ForwardUniforms& uniforms, int layer);
  static Blend BlendFor(const engine::Material& material);
  static bool IsLit(const engine::Material& material);
  bool SeenBy(const View& view, const engine::Bounds& bounds) const;

  // GlRendererEffects.cpp: particles, trails, 3D text, flares.
  void DrawParticles(const View& view, const DrawItem& item);
  void DrawTrail(const View& view, const DrawItem& item);
  void DrawText(const View& view, const DrawItem& item);
  void DrawFlares(const View& view, const engine::Camera& camera);
  void DrawStream(const View& view, const engine::Matrix4x4& model, const engine::Material* material, Blend blend,
                  GLuint texture, bool depthTest);

  // GlRendererUi.cpp: canvases and the immediate-mode GUI.
  void DrawCanvasList(const engine::CanvasDrawList& list, const engine::Matrix4x4& viewProjection, bool depthTest);
  void DrawCameraCanvases(const View& view, const engine::Camera& camera);
  void SortedRootCanvases(const engine::Camera* camera);

  bool ready_ = false;
  bool installed_ = false;
  GlProgram lit_;
  GlProgram unlit_;
  GlProgram particle_;
  GlProgram copy_;
  ForwardUniforms litUniforms_;
  ForwardUniforms unlitUniforms_;
  ForwardUniforms particleUniforms_;
  // [lit][soft edge][waves]; [.][0][0] is unused (lit_ and unlit_).
  ForwardVariant variants_[2][2][2];
  GLint copyMainTex_ = -1;
  std::vector<std::unique_ptr<FullScreenProgram>> fullScreen_;

  GpuMeshCache meshes_;
  GpuTextureCache textures_;

  std::unique_ptr<GlRenderTarget> screen_;
  // Signalled when the last swapped frame is drawn.
  GLsync swappedFrame_ = nullptr;
  std::vector<TargetSlot> targets_;
  // Targets behind render textures the game made, freed when unused for a while.
  struct ForeignTarget {
    engine::RenderTexture* owner = nullptr;
    std::unique_ptr<GlRenderTarget> target;
    std::uint64_t lastUsed = 0;
  };
  std::vector<ForeignTarget> foreignTargets_;

  // Streamed geometry (UI, trails, text, flares) in the draw list's vertex layout.
  GLuint streamArray_ = 0;
  GLuint streamVertices_ = 0;
  GLuint streamIndices_ = 0;
  GLsizeiptr streamVertexCapacity_ = 0;
  GLsizeiptr streamIndexCapacity_ = 0;
  std::vector<engine::CanvasDrawList::Vertex> streamVertexData_;
  std::vector<std::uint32_t> streamIndexData_;
  void UploadStream(const engine::CanvasDrawList::Vertex* vertices, std::size_t vertexCount,
                    const std::uint32_t* indices, std::size_t indexCount);

  // Particle quads and their per-instance data.
  struct ParticleInstance {
    float x, y, z, size;
    std::uint8_t r, g, b, a;
    float rotation;
  };
  GLuint particleArray_ = 0;
  GLuint particleCorners_ = 0;
  GLuint particleInstances_ = 0;
  GLsizeiptr particleCapacity_ = 0;
  std::vector<engine::Particle> particleScratch_;
  std::vector<ParticleInstance> instanceScratch_;
  GLuint emptyArray_ = 0;

  // Per frame.
  int width_ = 1;
  int height_ = 1;
  bool inFrame_ = false;
  bool gathered_ = false;
  std::uint64_t frame_ = 0;
  Stats stats_;
  std::vector<const engine::Light*> lights_;
  std::vector<const engine::ParticleSystem*> particleSystems_;
  std::vector<const engine::LensFlare*> flares_;
  std::vector<DrawItem> items_;
  std::vector<engine::Canvas*> canvases_;
  engine::TextGenerator textGenerator_;

  // The camera whose image effects run, for blits to the screen and depth reads.
  struct EffectContext {
    bool active = false;
    int x = 0, y = 0, width = 0, height = 0;
    GLuint depthTexture = 0;
    float nearClip = 0.3f, farClip = 1000.0f;
    engine::Vector3 cameraPosition;
  } effect_;
  // The fog of the camera being drawn when its image effect is folded into
  // the forward programs.
  bool cameraFogOn_ = false;
  engine::CameraFog cameraFog_;
  // The depth copy the soft edge reads while the camera's see-through pass
  // draws (0: none this camera), and its size.
  GLuint edgeDepth_ = 0;
  int edgeWidth_ = 1;
  int edgeHeight_ = 1;
  // Depth alone: the soft edge reads nothing else. Freed when unused for a while.
  std::unique_ptr<GlRenderTarget> edgeCopy_;
  std::uint64_t edgeCopyUsed_ = 0;
};

}  // namespace backend::desktop
