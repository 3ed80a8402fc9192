/*
 * Draws each camera into an offscreen screen image that Present later stretches onto the window.
 * BeginFrame installs the hooks and clears that image; the engine then calls RenderCamera per
 * camera, which draws opaque items, see-through items, canvases and flares in that order. A camera
 * with image effects draws into a pooled target instead, and its effects come back through Blit,
 * which finds the camera's area and depth in effect_. A lone fog effect may be folded into the
 * scene programs, which saves the extra passes. GL state carries over between these steps, so each
 * sets the masks, scissor and bindings it relies on.
 */
#include "backend/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "backend/desktop/GlslSources.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace backend::desktop {
namespace {

// Our targets keep depth and stencil in one buffer: clearing depth alone makes
// the driver keep the stencil bits, a slow path on software rasterisers.
constexpr GLbitfield kDepthStencilBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// The global keyword that turns the soft edge of see-through water on.
constexpr const char* kEdgeBlendKeyword = "WATER_EDGEBLEND_ON";

// Render targets and GPU copies unused for this many frames are freed.
constexpr std::uint64_t kIdleFrames = 300;

}  // namespace

// Uniforms a program lacks come back as -1, which glUniform calls ignore, so one struct serves the
// lit, unlit and particle programs alike. Locations hold for one link only: after another Build
// this must run again.
void GlRenderer::ForwardUniforms::Find(GlProgram& program) {
  model = program.Location("uModel");
  view = program.Location("uView");
  viewProjection = program.Location("uViewProjection");
  normalMatrix = program.Location("uNormalMatrix");
  mainTexST = program.Location("uMainTexST");
  mainTex = program.Location("uMainTex");
  color = program.Location("uColor");
  metallic = program.Location("uMetallic");
  glossiness = program.Location("uGlossiness");
  emission = program.Location("uEmission");
  ambient = program.Location("uAmbient");
  cameraPosition = program.Location("uCameraPosition");
  lightCount = program.Location("uLightCount");
  lightPosition = program.Location("uLightPosition");
  lightColor = program.Location("uLightColor");
  lightRange = program.Location("uLightRange");
  fogMode = program.Location("uFogMode");
  fogColor = program.Location("uFogColor");
  fogParams = program.Location("uFogParams");
  cameraRight = program.Location("uCameraRight");
  cameraUp = program.Location("uCameraUp");
  fogCamera = program.Location("uFogCamera");
  fogHeight = program.Location("uFogHeight");
  fogDistance = program.Location("uFogDistance");
  fogCurve = program.Location("uFogCurve");
  fogCurveMode = program.Location("uFogCurveMode");
  sceneDepth = program.Location("uSceneDepth");
  edgeParams = program.Location("uEdgeParams");
  edgeTexel = program.Location("uEdgeTexel");
  waveClock = program.Location("uWaveClock");
  waveOrigin = program.Location("uWaveOrigin");
}

GlRenderer::GlRenderer() {
  // The chain stops at the first program that fails. The lookups below then just store -1 for the
  // unbuilt ones, and ready_ keeps RenderCamera and Blit from drawing.
  ready_ = lit_.Build("Standard", {glsl::kMeshVertex}, {glsl::kFog, glsl::kEdgeBlend, glsl::kLitFragment}) &&
           unlit_.Build("Unlit", {glsl::kMeshVertex}, {glsl::kFog, glsl::kEdgeBlend, glsl::kUnlitFragment}) &&
           particle_.Build("Particles", {glsl::kParticleVertex}, {glsl::kFog, glsl::kEdgeBlend, glsl::kUnlitFragment}) &&
           copy_.Build("Copy", {glsl::kFullScreenVertex}, {glsl::kFullScreenPreamble, glsl::kCopyFragment});
  litUniforms_.Find(lit_);
  unlitUniforms_.Find(unlit_);
  particleUniforms_.Find(particle_);
  copyMainTex_ = copy_.Location("_MainTex");
  CreateBuffers();
  engine::EffectShaders::Register();

  engine::SystemInfo::Capabilities capabilities;
  capabilities.imageEffects = true;
  capabilities.depthTextures = true;
  capabilities.halfFloatTextures = true;
  capabilities.computeShaders = false;
  capabilities.graphicsShaderLevel = 40;
  engine::SystemInfo::SetCapabilities(capabilities);

  // Room set aside up front, so ordinary frames do not grow these lists.
  lights_.reserve(16);
  particleSystems_.reserve(64);
  flares_.reserve(16);
  items_.reserve(1024);
  canvases_.reserve(16);
  streamVertexData_.reserve(4096);
  streamIndexData_.reserve(8192);
  targets_.reserve(8);
  if (!ready_) engine::Log::Error("The OpenGL renderer could not build its shaders; nothing will be drawn");
}

GlRenderer::~GlRenderer() {
  // The installed handlers capture this object, so they go before anything they use. The GL
  // context must still be current here, and for the members destroyed after this body.
  Uninstall();
  glDeleteVertexArrays(1, &streamArray_);
  glDeleteBuffers(1, &streamVertices_);
  glDeleteBuffers(1, &streamIndices_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteBuffers(1, &particleInstances_);
  glDeleteVertexArrays(1, &emptyArray_);
  if (swappedFrame_ != nullptr) glDeleteSync(swappedFrame_);
}

// Sets up three vertex arrays: an empty one for full-screen passes, one for vertices streamed each
// frame, and one for instanced particles. A core profile draws nothing without a vertex array
// bound, even when no attribute is read.
void GlRenderer::CreateBuffers() {
  glGenVertexArrays(1, &emptyArray_);

  glGenVertexArrays(1, &streamArray_);
  glGenBuffers(1, &streamVertices_);
  glGenBuffers(1, &streamIndices_);
  glBindVertexArray(streamArray_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
  // The index buffer binding is recorded in the vertex array, so the array has to be bound first.
  // The GL_ARRAY_BUFFER binding is not; glVertexAttribPointer captures it per attribute.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
  using Vertex = engine::CanvasDrawList::Vertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(3);
  // Normalised bytes: 255 reaches the program as 1.0. Attribute 1 stays disabled in this array and
  // reads the constant BeginFrame sets.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));

  glGenVertexArrays(1, &particleArray_);
  glGenBuffers(1, &particleCorners_);
  glGenBuffers(1, &particleInstances_);
  glBindVertexArray(particleArray_);
  // A unit square around the origin, its corners ordered bottom left, bottom right, top left, top
  // right, so that a triangle strip covers it.
  const float corners[] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f};
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glEnableVertexAttribArray(4);
  // Offset 0 with four floats: the first 16 bytes of ParticleInstance must stay these values, and
  // the four colour bytes must follow one another from r.
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
  // A divisor of 1 steps the attribute once per instance, so the four corners of a particle share
  // its values.
  glVertexAttribDivisor(4, 1);
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, r)));
  glVertexAttribDivisor(5, 1);
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<const void*>(offsetof(ParticleInstance, rotation)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

// Runs at each BeginFrame, so the handlers are set anew every frame. They hold this object's
// address: it must not move, and must uninstall before it dies.
void GlRenderer::Install() {
  // Small captures stay inside std::function: installing every frame allocates nothing.
  engine::RenderModule::SetCameraRenderer([this](engine::Camera& camera) { RenderCamera(camera); });
  engine::Graphics::SetBlitHandler(
      [this](engine::RenderTexture* source, engine::RenderTexture* destination, const engine::Material* material,
             int pass) { Blit(source, destination, material, pass); });
  engine::Runtime::AddModule(*this);
  installed_ = true;
}

void GlRenderer::Uninstall() {
  // A renderer that never began a frame leaves the handlers alone, so destroying it does not cut
  // off another one.
  if (!installed_) return;
  engine::RenderModule::SetCameraRenderer(nullptr);
  engine::Graphics::SetBlitHandler(nullptr);
  engine::Runtime::RemoveModule(*this);
  installed_ = false;
}

// Must come before the frame's cameras, as RenderCamera returns early until inFrame_ is set. A
// changed size replaces the screen image, and the old picture goes with it.
void GlRenderer::BeginFrame(int width, int height) {
  Install();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (!screen_ || screen_->Width() != width_ || screen_->Height() != height_) {
    screen_ = std::make_unique<GlRenderTarget>(width_, height_);
  }
  ++frame_;
  textures_.NextFrame();
  // The sweep itself runs only every 300 frames, so a target lives somewhat longer than the limit.
  // One last used at frame 10 is 290 frames idle at frame 300 and stays; at frame 600 it is 590
  // idle and goes.
  if (frame_ % kIdleFrames == 0) {
    textures_.Sweep(kIdleFrames);
    meshes_.Sweep();
    // Targets of a size no camera uses any more.
    for (TargetSlot& slot : targets_) {
      if (slot.target && !slot.inUse && frame_ - slot.lastUsed > kIdleFrames) {
        // Unregistered first, because the target owns this render texture and destroys it in the
        // reset.
        textures_.UnregisterRenderTexture(slot.target->Texture());
        slot.target.reset();
      }
    }
    if (edgeCopy_ && frame_ - edgeCopyUsed_ > kIdleFrames) edgeCopy_.reset();
    for (auto it = foreignTargets_.begin(); it != foreignTargets_.end();) {
      if (frame_ - it->lastUsed > kIdleFrames) {
        textures_.UnregisterRenderTexture(it->owner);
        it = foreignTargets_.erase(it);
      } else {
        ++it;
      }
    }
  }
  stats_ = Stats{};
  // Makes the first camera of the frame gather the scene; later cameras share the result.
  gathered_ = false;
  inFrame_ = true;

  glBindFramebuffer(GL_FRAMEBUFFER, screen_->Framebuffer());
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor box and the write masks, so leftovers of the previous frame would
  // leave parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | kDepthStencilBits);
  // Attributes a mesh lacks read these.
  glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
  glVertexAttrib2f(2, 0.0f, 0.0f);
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  // Clockwise triangles count as front faces, the reverse of GL's default; face culling depends on
  // it.
  glFrontFace(GL_CW);
}

// Clears what the camera's flags ask for, inside the scissor box RenderCamera has set, so a camera
// on part of the screen leaves the rest alone. Skybox paints one flat colour, not a sky.
void GlRenderer::ClearCamera(const engine::Camera& camera) {
  GLbitfield bits = 0;
  engine::Color background = camera.BackgroundColor();
  switch (camera.ClearFlags()) {
    case engine::CameraClearFlags::Skybox:
      if (const auto& sky = engine::RenderSettings::Skybox()) {
        // "_Tint" wins over "_Color"; a sky material with neither, or no sky at all, leaves the
        // camera's own background colour.
        if (sky->HasProperty("_Tint")) {
          background = sky->GetColor("_Tint");
        } else if (sky->HasProperty("_Color")) {
          background = sky->GetColor("_Color");
        }
      }
      bits = GL_COLOR_BUFFER_BIT | kDepthStencilBits;
      break;
    case engine::CameraClearFlags::SolidColor:
      bits = GL_COLOR_BUFFER_BIT | kDepthStencilBits;
      break;
    case engine::CameraClearFlags::Depth:
      bits = kDepthStencilBits;
      break;
    case engine::CameraClearFlags::Nothing:
      break;
  }
  if (bits == 0) return;
  // SetBlend turns depth writes off for blended draws, and a depth clear with the mask off does
  // nothing.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(bits);
}

void GlRenderer::RenderCamera(engine::Camera& camera) {
  if (!ready_ || !inFrame_) return;
  if (!gathered_) GatherScene();
  ++stats_.cameras;

  const engine::Rect rect = camera.PixelRect();
  // The corner is clamped first because it limits the size: on an 800 wide screen, a rect at 600
  // that is 400 wide keeps only 200. A rect with no area left draws nothing.
  const int x = std::clamp(static_cast<int>(std::lround(rect.x)), 0, width_);
  const int y = std::clamp(static_cast<int>(std::lround(rect.y)), 0, height_);
  const int w = std::clamp(static_cast<int>(std::lround(rect.width)), 0, width_ - x);
  const int h = std::clamp(static_cast<int>(std::lround(rect.height)), 0, height_ - y);
  if (w <= 0 || h <= 0) return;

  // Decided before the target is chosen: fog folded into the scene leaves no effect to run, and
  // the camera can then draw straight to the screen.
  cameraFogOn_ = FoldFog(camera);
  const bool effects =
      !cameraFogOn_ && !camera.ImageEffects().empty() && engine::SystemInfo::SupportsImageEffects();
  const engine::DepthTextureMode depthMode = camera.GetDepthTextureMode();
  const bool wantsDepth = engine::HasFlag(depthMode, engine::DepthTextureMode::Depth) ||
                          engine::HasFlag(depthMode, engine::DepthTextureMode::DepthNormals);
  // Only image effects need the camera's image apart from the screen: a
  // camera that asks for depth alone draws straight into the screen, whose
  // depth the soft edge copies as it would a target's.
  GlRenderTarget* target = effects ? AcquireTarget(w, h) : nullptr;
  if (target != nullptr) {
    // A camera that does not clear draws over what earlier cameras left; one
    // that clears both needs nothing of it (a full-screen copy saved).
    const engine::CameraClearFlags clear = camera.ClearFlags();
    if (clear != engine::CameraClearFlags::SolidColor && clear != engine::CameraClearFlags::Skybox) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->Framebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->Framebuffer());
      // The camera's area moves to the target's origin. Depth comes along so that new items are
      // still hidden by what earlier cameras drew; GL allows depth to be blitted only with
      // GL_NEAREST.
      glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_->Framebuffer());
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
  }
  ClearCamera(camera);

  View view;
  view.view = camera.WorldToCameraMatrix();
  view.projection = camera.ProjectionMatrix();
  // Vectors multiply from the right, so the view matrix applies first.
  view.viewProjection = view.projection * view.view;
  if (const engine::Transform* transform = camera.GetTransform()) {
    view.position = transform->Position();
    view.right = transform->Right();
    view.up = transform->Up();
    view.forward = transform->Forward();
  }
  view.nearClip = camera.NearClipPlane();
  view.farClip = camera.FarClipPlane();
  view.orthographic = camera.Orthographic();
  view.mask = camera.CullingMask();
  {
    // Planes read straight from the matrix rows: a point is in view when -w ≤ x, y, z ≤ w in clip
    // space. In order they are left, right, bottom, top, near, far, each positive on the inside. A
    // point with clip x 3 and w 2 gives 2 - 3 = -1 for the right plane and lies outside. The
    // planes are not scaled to unit normals.
    const engine::Matrix4x4& m = view.viewProjection;
    const engine::Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const auto add = [](const engine::Vector4& a, const engine::Vector4& b) {
      return engine::Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
    };
    const auto sub = [](const engine::Vector4& a, const engine::Vector4& b) {
      return engine::Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    };
    view.frustum = {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)};
  }

  // Has to precede PrepareEdgeBlend, which searches items_ for anything that wants the soft edge.
  CollectItems(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  DrawItems(view, false);
  // Sits between the two passes because the copy must hold the depth of the opaque items and
  // nothing see-through.
  if (effects || wantsDepth) PrepareEdgeBlend(target, x, y, w, h);
  DrawItems(view, true);
  // Zero means no depth copy is on offer, so canvases, flares and the next camera do not pick up
  // this one.
  edgeDepth_ = 0;
  DrawCameraCanvases(view, camera);
  DrawFlares(view, camera);

  glDisable(GL_SCISSOR_TEST);
  if (target != nullptr) {
    // Blit reads effect_ while the effects run: the area that stands for the screen, the depth
    // texture and the clip planes. It is reset right after, so a blit outside a camera's effects
    // covers the whole screen.
    effect_.active = true;
    effect_.x = x;
    effect_.y = y;
    effect_.width = w;
    effect_.height = h;
    effect_.depthTexture = target->DepthTexture();
    effect_.nearClip = view.nearClip;
    effect_.farClip = view.farClip;
    effect_.cameraPosition = view.position;
    RunImageEffects(camera, *target, x, y, w, h);
    effect_ = EffectContext{};
    // Only once the chain is done, as each effect reads the target the one before it wrote.
    ReleaseTargets();
  }
  cameraFogOn_ = false;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Runs the effects as a chain, each reading what the last one wrote. The final one gets a null
// destination, which Blit takes as the camera's area of the screen. With three effects the image
// goes from the camera's target to A, to B, to the screen; all three targets stay in use until
// RenderCamera releases them.
void GlRenderer::RunImageEffects(engine::Camera& camera, GlRenderTarget& cameraTarget, int x, int y, int width,
                                 int height) {
  const auto& chain = camera.ImageEffects();
  const bool effects = !cameraFogOn_ && !chain.empty() && engine::SystemInfo::SupportsImageEffects();
  if (!effects) {
    // Only the depth texture was asked for: the image goes to the screen as it is.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cameraTarget.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_->Framebuffer());
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  GlRenderTarget* source = &cameraTarget;
  // Index loop: an effect may remove itself from the chain while it runs.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    engine::ImageEffect* effect = chain[i];
    const bool last = i + 1 == chain.size();
    GlRenderTarget* destination = last ? nullptr : AcquireTarget(width, height);
    if (effect != nullptr) {
      try {
        effect->OnRenderImage(source->Texture(), destination ? destination->Texture() : nullptr);
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("Exception in an image effect: ") + error.what());
      }
    }
    if (destination != nullptr) source = destination;
  }
}

// Copies the opaque depth for see-through items to fade against, and publishes it in edgeDepth_.
// That stays 0 when the keyword is off or no collected item wants the effect, and no copy is made.
void GlRenderer::PrepareEdgeBlend(GlRenderTarget* target, int x, int y, int width, int height) {
  edgeDepth_ = 0;
  if (!engine::Shader::IsKeywordEnabled(kEdgeBlendKeyword)) return;
  if (std::none_of(items_.begin(), items_.end(), [this](const DrawItem& item) { return WantsEdgeBlend(item); })) {
    return;
  }
  // The pass reads the depth the opaque pass left while it blends over the
  // same image; sampling an attachment being drawn into is undefined, so it
  // reads a copy of the depth alone. A camera drawing into the screen keeps
  // its rect's place in the copy, as the programs read it by pixel position.
  GlRenderTarget* source = target != nullptr ? target : screen_.get();
  // From here on width and height are the far corner, not a size. A screen camera at x 100 and 200
  // wide gets a copy 300 wide, of which columns 100 to 299 are filled, so a pixel has the same
  // position in both images. A target starts at 0, where corner and size agree.
  if (target == nullptr) {
    width += x;
    height += y;
  } else {
    x = 0;
    y = 0;
  }
  if (!edgeCopy_ || edgeCopy_->Width() != width || edgeCopy_->Height() != height) {
    edgeCopy_ = GlRenderTarget::DepthOnly(width, height);
  }
  edgeCopyUsed_ = frame_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source->Framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, edgeCopy_->Framebuffer());
  glBlitFramebuffer(x, y, width, height, x, y, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // The blit split the read and draw bindings, and a new copy binds its own framebuffer; the
  // see-through pass must draw into the camera's image again.
  glBindFramebuffer(GL_FRAMEBUFFER, source->Framebuffer());
  edgeDepth_ = edgeCopy_->DepthTexture();
  edgeWidth_ = width;
  edgeHeight_ = height;
}

// Asks a camera's only effect whether the scene programs can do its fog while drawing. On true,
// SetFog uses cameraFog_ and the effect does not run as a pass; on false or an exception it runs
// as usual.
bool GlRenderer::FoldFog(engine::Camera& camera) {
  const auto& chain = camera.ImageEffects();
  // Only a lone effect: one that ran after another would fog its output, not the scene.
  if (chain.size() != 1 || chain[0] == nullptr || !engine::SystemInfo::SupportsImageEffects()) return false;
  // Starts from defaults, so nothing of the previous camera's fog remains.
  cameraFog_ = engine::CameraFog{};
  try {
    return chain[0]->FoldIntoScene(camera, cameraFog_);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Exception in an image effect: ") + error.what());
    return false;
  }
}

// Hands out a pooled target of exactly this size, or makes one. A reused target still holds its
// old picture, so the caller has to clear or overwrite it. The pointer stays good while the list
// grows, since slots hold their targets by unique_ptr.
GlRenderTarget* GlRenderer::AcquireTarget(int width, int height) {
  for (TargetSlot& slot : targets_) {
    if (slot.target && !slot.inUse && slot.target->Width() == width && slot.target->Height() == height) {
      slot.inUse = true;
      slot.lastUsed = frame_;
      return slot.target.get();
    }
  }
  auto target = std::make_unique<GlRenderTarget>(width, height);
  textures_.RegisterRenderTexture(target->Texture());
  // Slots emptied by the sweep in BeginFrame are filled before the list grows.
  for (TargetSlot& slot : targets_) {
    if (!slot.target) {
      slot = TargetSlot{std::move(target), true, frame_};
      return slot.target.get();
    }
  }
  targets_.push_back(TargetSlot{std::move(target), true, frame_});
  return targets_.back().target.get();
}

// Ends the use of every slot at once; the targets stay allocated for the next camera or frame.
void GlRenderer::ReleaseTargets() {
  for (TargetSlot& slot : targets_) slot.inUse = false;
}

// Finds the target behind a render texture: first among the pooled ones, then among those made for
// the game's own textures, creating one if needed. Null stands for the screen and gives null.
GlRenderTarget* GlRenderer::TargetFor(engine::RenderTexture* texture) {
  if (texture == nullptr) return nullptr;
  for (TargetSlot& slot : targets_) {
    if (slot.target && slot.target->Texture() == texture) return slot.target.get();
  }
  // A render texture the game made: give it a target of its own. One made
  // at the address of a freed one has no handle of ours yet and gets a new target.
  for (ForeignTarget& foreign : foreignTargets_) {
    if (foreign.owner != texture) continue;
    if (foreign.target->ColorTexture() != texture->NativeHandle()) {
      foreign.target = std::make_unique<GlRenderTarget>(texture->Width(), texture->Height(), texture);
    }
    foreign.lastUsed = frame_;
    return foreign.target.get();
  }
  foreignTargets_.push_back(ForeignTarget{
      texture, std::make_unique<GlRenderTarget>(texture->Width(), texture->Height(), texture), frame_});
  textures_.RegisterRenderTexture(texture);
  return foreignTargets_.back().target.get();
}

// Programs are kept per shader and pass, each built on first use. Failures are kept too, so a
// broken shader is compiled and logged once, not at every blit; the null result makes Blit fall
// back to a plain copy.
GlRenderer::FullScreenProgram* GlRenderer::ProgramForShader(const std::string& shader, int pass) {
  for (auto& program : fullScreen_) {
    if (program->pass == pass && program->shader == shader) return program->failed ? nullptr : program.get();
  }
  auto program = std::make_unique<FullScreenProgram>();
  program->shader = shader;
  program->pass = pass;
  const std::string* source = engine::Graphics::FullScreenShaderSource(shader);
  if (source == nullptr) {
    engine::Log::Error("No full-screen program for shader '" + shader + "'; the image is copied as it is");
    program->failed = true;
  } else {
    // One source text holds every pass of the shader: pass 2 is built with "#define PASS 2" ahead
    // of it.
    const std::string defines = "#define PASS " + std::to_string(pass) + "\n";
    program->failed =
        !program->program.Build(shader, {glsl::kFullScreenVertex}, {glsl::kFullScreenPreamble, source->c_str()}, defines);
  }
  if (!program->failed) {
    GlProgram& gl = program->program;
    program->mainTex = gl.Location("_MainTex");
    program->texelSize = gl.Location("_MainTex_TexelSize");
    program->depthTexture = gl.Location("_CameraDepthTexture");
    program->projectionParams = gl.Location("_ProjectionParams");
    program->cameraPosition = gl.Location("_WorldSpaceCameraPos");
    for (const GlProgram::ActiveUniform& uniform : gl.QueryActiveUniforms()) {
      // Blit fills these five itself. The remaining uniforms are tied to material properties here,
      // by id, so a blit does no lookups by name.
      if (uniform.name == "_MainTex" || uniform.name == "_MainTex_TexelSize" ||
          uniform.name == "_CameraDepthTexture" || uniform.name == "_ProjectionParams" ||
          uniform.name == "_WorldSpaceCameraPos") {
        continue;
      }
      program->bindings.push_back(
          FullScreenProgram::Binding{engine::Shader::PropertyToID(uniform.name), uniform.location, uniform.type});
    }
  }
  fullScreen_.push_back(std::move(program));
  return fullScreen_.back()->failed ? nullptr : fullScreen_.back().get();
}

// Draws the source over the whole destination with the material's program, or with the copy
// program when there is no material, shader or working build. The engine's Graphics calls it
// through the handler Install sets, mostly from inside RunImageEffects.
void GlRenderer::Blit(engine::RenderTexture* source, engine::RenderTexture* destination,
                      const engine::Material* material, int pass) {
  if (!ready_ || !screen_) return;
  ++stats_.blits;
  GlRenderTarget* target = TargetFor(destination);
  if (target != nullptr) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
    glViewport(0, 0, target->Width(), target->Height());
  } else {
    // The screen: the area of the camera whose effects run, else all of it.
    glBindFramebuffer(GL_FRAMEBUFFER, screen_->Framebuffer());
    if (effect_.active) {
      glViewport(effect_.x, effect_.y, effect_.width, effect_.height);
    } else {
      glViewport(0, 0, width_, height_);
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);

  // Stands in for a null source: white, treated as 1 by 1.
  GLuint sourceTexture = textures_.White();
  float sourceWidth = 1.0f;
  float sourceHeight = 1.0f;
  if (GlRenderTarget* from = TargetFor(source)) {
    sourceTexture = from->ColorTexture();
    sourceWidth = static_cast<float>(from->Width());
    sourceHeight = static_cast<float>(from->Height());
  }

  FullScreenProgram* program = nullptr;
  if (material != nullptr && material->GetShader()) program = ProgramForShader(material->GetShader()->Name(), pass);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  if (program == nullptr) {
    copy_.Use();
    glUniform1i(copyMainTex_, 0);
  } else {
    program->program.Use();
    glUniform1i(program->mainTex, 0);
    // An 800 by 600 source gives (0.00125, 0.00167, 800, 600), so programs can step by whole
    // texels.
    glUniform4f(program->texelSize, 1.0f / sourceWidth, 1.0f / sourceHeight, sourceWidth, sourceHeight);
    glActiveTexture(GL_TEXTURE1);
    // White reads as depth 1, the value depth is cleared to, so without a camera's depth every
    // pixel looks as far as the far plane.
    glBindTexture(GL_TEXTURE_2D, effect_.depthTexture != 0 ? effect_.depthTexture : textures_.White());
    glUniform1i(program->depthTexture, 1);
    // Near 0.3 and far 1000 give (1, 0.3, 1000, 0.001).
    glUniform4f(program->projectionParams, 1.0f, effect_.nearClip, effect_.farClip, 1.0f / effect_.farClip);
    glUniform3f(program->cameraPosition, effect_.cameraPosition.x, effect_.cameraPosition.y,
                effect_.cameraPosition.z);
    // Units 0 and 1 hold the source image and the depth; each sampler of the material takes the
    // next one, so no two share a unit.
    GLint unit = 2;
    for (const auto& binding : program->bindings) {
      switch (binding.type) {
        case GL_FLOAT:
          glUniform1f(binding.location, material->GetFloat(binding.propertyId));
          break;
        case GL_INT:
          // The value is read as a float and the cast drops its fraction.
          glUniform1i(binding.location, static_cast<GLint>(material->GetFloat(binding.propertyId)));
          break;
        case GL_FLOAT_VEC4: {
          const engine::Vector4 v = material->GetVector(binding.propertyId);
          glUniform4f(binding.location, v.x, v.y, v.z, v.w);
          break;
        }
        case GL_FLOAT_VEC3: {
          const engine::Vector4 v = material->GetVector(binding.propertyId);
          glUniform3f(binding.location, v.x, v.y, v.z);
          break;
        }
        case GL_FLOAT_MAT4: {
          const engine::Matrix4x4 m = material->GetMatrix(binding.propertyId);
          // No transpose: the matrix is handed over in the column order GL expects.
          glUniformMatrix4fv(binding.location, 1, GL_FALSE, m.Data());
          break;
        }
        case GL_SAMPLER_2D: {
          const std::shared_ptr<engine::Texture> texture = material->GetTexture(binding.propertyId);
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
          glBindTexture(GL_TEXTURE_2D, textures_.GetAny(texture.get()));
          glUniform1i(binding.location, unit);
          ++unit;
          break;
        }
        // Other types keep the value they have in the program, which is zero after linking.
        default:
          break;
      }
    }
  }
  glBindVertexArray(emptyArray_);
  // The empty array supplies no attributes, so the vertex program has to work out the triangle's
  // three corners from the vertex number.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  // Later code that binds a texture without choosing a unit then hits unit 0.
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
}

// Blended draws still test depth but do not write it, so one see-through surface does not hide
// another drawn after it.
void GlRenderer::SetBlend(Blend blend) {
  switch (blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      // Colour mixes by source alpha: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5. Alpha has
      // factors of its own, so an opaque image stays opaque: 0.25 + 1 × 0.75 = 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      // Adds light without darkening what is behind: 0.8 at alpha 0.25 over 0.4 gives 0.6. The
      // image's alpha is left as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Sets the fog uniforms of the program in use, so Use must come first. Folded camera fog replaces
// the scene's fog settings altogether; a draw with fogOn false gets mode 0 either way.
void GlRenderer::SetFog(const ForwardUniforms& uniforms, Blend blend, bool fogOn) const {
  if (fogOn && cameraFogOn_) {
    const engine::CameraFog& fog = cameraFog_;
    // Mode 4 selects the camera's fog in the programs, with the two flags below telling which of
    // its parts apply.
    glUniform1i(uniforms.fogMode, fog.distanceFog || fog.heightFog ? 4 : 0);
    const engine::Color color = blend == Blend::Additive ? engine::Color::Black() : fog.color;
    glUniform4f(uniforms.fogColor, color.r, color.g, color.b, color.a);
    glUniform3f(uniforms.fogCamera, fog.cameraPosition.x, fog.cameraPosition.y, fog.cameraPosition.z);
    glUniform4f(uniforms.fogHeight, fog.heightParams.x, fog.heightParams.y, fog.heightParams.z, fog.heightParams.w);
    glUniform4f(uniforms.fogDistance, fog.distanceParams.x, fog.distanceFog ? 1.0f : 0.0f,
                fog.heightFog ? 1.0f : 0.0f, 0.0f);
    glUniform4f(uniforms.fogCurve, fog.curveParams.x, fog.curveParams.y, fog.curveParams.z, fog.curveParams.w);
    glUniform4f(uniforms.fogCurveMode, fog.curveMode.x, fog.curveMode.y, fog.curveMode.z, fog.curveMode.w);
    return;
  }
  if (!fogOn || !engine::RenderSettings::Fog()) {
    glUniform1i(uniforms.fogMode, 0);
    return;
  }
  glUniform1i(uniforms.fogMode, static_cast<GLint>(engine::RenderSettings::GetFogMode()));
  // Added light fades to nothing in fog rather than to the fog's colour.
  const engine::Color color = blend == Blend::Additive ? engine::Color::Black() : engine::RenderSettings::FogColor();
  glUniform4f(uniforms.fogColor, color.r, color.g, color.b, color.a);
  glUniform3f(uniforms.fogParams, engine::RenderSettings::FogDensity(), engine::RenderSettings::FogStartDistance(),
              engine::RenderSettings::FogEndDistance());
}

// Stretches the frame to the window with linear filtering, so the engine's size and the window's
// may differ: 1280 by 720 fills 1920 by 1080 at 1.5 times. Before the first BeginFrame it does
// nothing.
void GlRenderer::Present(int windowWidth, int windowHeight) {
  if (!screen_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->Framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A scissor box would cut both the clear and the blit.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, std::max(windowWidth, 1), std::max(windowHeight, 1),
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until the GPU has finished, for frames that no buffer swap holds back.
void GlRenderer::FinishOffscreenFrame() { glFinish(); }

// Lets the CPU run at most about one frame ahead of the GPU. Each call waits for the fence left by
// the call before and then places its own: after frame 5 it waits for frame 4. The first call has
// nothing to wait for.
void GlRenderer::EndSwappedFrame() {
  // Long enough for any frame; a driver that never signals does not hang the game.
  constexpr GLuint64 kMaxWaitNs = 250'000'000;
  if (swappedFrame_ != nullptr) {
    // The flush bit sends the queued commands off, as a fence still sitting in the queue would
    // never signal. The wait ends after a quarter of a second at most, and the fence is deleted
    // whether it signalled or not.
    glClientWaitSync(swappedFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs);
    glDeleteSync(swappedFrame_);
  }
  swappedFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Returns the frame at the engine's size, not the window's, as four bytes per pixel with the top
// row first. Without a screen image both sizes are 0 and pixels is empty.
void GlRenderer::ReadPixels(std::vector<std::uint8_t>& pixels, int& width, int& height) const {
  width = screen_ ? width_ : 0;
  height = screen_ ? height_ : 0;
  // Widened before multiplying, so the product is not computed in int.
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (!screen_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads the bottom row first.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(stride);
  // Swaps rows from both ends towards the middle: with five rows, 0 trades with 4 and 1 with 3,
  // and row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(top) * stride;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(bottom) * stride;
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

}  // namespace backend::desktop
