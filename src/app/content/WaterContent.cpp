#include "app/content/WaterContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/content/SoundContent.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleColorRange.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraFogSettings.h"
#include "game/camera/ScrollUV_Caustics.h"
#include "game/camera/SubmergedEffect.h"
#include "game/camera/Water.h"
#include "game/camera/WaterFog.h"
#include "game/camera/WaterParticles.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// How far the surface reaches in front of and behind the play plane.
constexpr float kSurfaceFront = -8.0f;
constexpr float kSurfaceBack = 14.0f;
// One facet about every two units, so the waves read as low-poly.
constexpr float kFacetSize = 2.2f;
// World units one tile of the caustics pattern covers.
constexpr float kCausticTile = 9.0f;
constexpr float kCausticDepth = 16.0f;

GameObject* MeshPart(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material) {
  GameObject* part = GameObject::Create(name, parent);
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return part;
}

std::shared_ptr<engine::Material> SeeThrough(const std::string& name, const char* shader, const Color& color) {
  auto material = engine::Material::Create(shader);
  material->SetName(name);
  material->SetColor("_Color", color);
  material->SetRenderQueue(engine::Shader::TransparentQueue);
  return material;
}

// Bright threads of light along the borders of soft cells, as sunlight
// focused by the waves draws them on the sea floor. The cells wrap round the
// tile's edges, so the pattern repeats without a seam.
std::shared_ptr<engine::Texture2D> CausticsTexture() {
  static std::shared_ptr<engine::Texture2D> texture;
  if (texture) return texture;
  constexpr int kSize = 128;
  constexpr int kCells = 18;
  // A fixed pattern of its own, so drawing it moves no game randomness.
  std::uint32_t seed = 24u;
  const auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  Vector2 cells[kCells];
  for (Vector2& cell : cells) cell = Vector2(next() * kSize, next() * kSize);
  texture = std::make_shared<engine::Texture2D>("Caustics", kSize, kSize);
  texture->SetWrapMode(engine::TextureWrapMode::Repeat);
  auto pixels = texture->Pixels();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float first = 1e9f;
      float second = 1e9f;
      for (const Vector2& cell : cells) {
        float dx = std::fabs(static_cast<float>(x) + 0.5f - cell.x);
        float dy = std::fabs(static_cast<float>(y) + 0.5f - cell.y);
        dx = std::min(dx, kSize - dx);
        dy = std::min(dy, kSize - dy);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < first) {
          second = first;
          first = d;
        } else if (d < second) {
          second = d;
        }
      }
      // Bright where two cells meet, glowing off into each cell's middle:
      // hard-edged threads close to the camera read as cracks in the floor.
      const float edge = second - first;
      const float light = std::exp(-edge / 2.2f) * 0.6f + std::exp(-edge / 8.0f) * 0.25f;
      const auto value = static_cast<std::uint8_t>(std::lround(std::min(light, 1.0f) * 255.0f));
      const std::size_t at = static_cast<std::size_t>((y * kSize + x) * 4);
      pixels[at] = value;
      pixels[at + 1] = value;
      pixels[at + 2] = value;
      pixels[at + 3] = value;
    }
  }
  texture->MarkChanged();
  return texture;
}

engine::AudioSource* Sound(GameObject* object, const char* clipName, bool loop, float volume) {
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(loop);
  source->SetVolume(volume);
  auto clip = engine::AudioClip::Load(SoundContent::ScenePath(clipName));
  // A clip that does not load keeps its name, so the log and the tests still say what should sound.
  source->SetClip(clip != nullptr ? std::move(clip) : std::make_shared<engine::AudioClip>(clipName, loop ? 4.0f : 0.6f));
  return source;
}

}  // namespace

void WaterContent::AddSurface(engine::Transform* surfaceObject, const StageContent::Box& water) {
  const float width = water.size.x;
  const float depth = kSurfaceBack - kSurfaceFront;
  const int xSegments = std::max(1, static_cast<int>(std::lround(width / kFacetSize)));
  const int zSegments = std::max(1, static_cast<int>(std::lround(depth / kFacetSize)));
  auto plane = engine::ProceduralMesh::Plane(width, depth, xSegments, zSegments);
  const Vector3 centre(0.0f, 0.0f, (kSurfaceFront + kSurfaceBack) * 0.5f);

  Water::RegisterShaders();
  GameObject* waves = MeshPart(kSurfaceName, surfaceObject, plane,
                               SeeThrough("WaterSurface", Water::kSurfaceShader, Color(0.55f, 0.85f, 0.95f, 0.7f)));
  waves->GetTransform()->SetLocalPosition(centre);
  auto* water2 = waves->AddComponent<Water>();
  // Long, low swells that a phone screen shows as a few rolling facets.
  water2->waveOrigin = Vector3(0.0f, 0.0f, 30.0f);
  water2->waveFrequency = 0.22f;
  water2->waveHeight = 0.45f;
  water2->waveLength = 9.0f;

  // Seen from below: the same swell, turned over, brighter where the sky shows through.
  GameObject* underside = MeshPart(kUndersideName, surfaceObject, plane,
                                   SeeThrough("WaterUnderside", Water::kUndersideShader, Color(0.6f, 0.9f, 1.0f, 0.45f)));
  underside->GetTransform()->SetLocalPosition(centre);
  underside->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(180.0f, 0.0f, 0.0f));
  auto* under = underside->AddComponent<Water>();
  under->waveOrigin = water2->waveOrigin;
  under->waveFrequency = water2->waveFrequency;
  under->waveHeight = -water2->waveHeight;
  under->waveLength = water2->waveLength;
  Sound(underside, "UnderWaterAmbience", true, 0.35f);
  underside->SetActive(false);

  // A low sun far behind the sea: its flare shows only while the camera is
  // above the surface, as the water switch turns flares off below it.
  GameObject* sun = GameObject::Create(kSunName, surfaceObject);
  sun->GetTransform()->SetLocalPosition(Vector3(0.0f, 60.0f, 400.0f));
  auto* flare = sun->AddComponent<engine::LensFlare>();
  flare->SetBrightness(0.35f);
  flare->SetColor(Color(1.0f, 0.92f, 0.75f, 1.0f));
}

void WaterContent::AddCaustics(engine::Transform* causticObject, const std::vector<StageContent::Box>& ground,
                               const StageContent::Box& water) {
  const float waterTop = water.center.y + water.size.y * 0.5f;
  auto material = engine::Material::Create("Particles/Additive");
  material->SetName("Caustics");
  material->SetMainTexture(CausticsTexture());
  // Added over pale sand: stronger light would burn the threads white.
  material->SetColor("_TintColor", Color(0.15f, 0.21f, 0.23f, 0.5f));
  for (const StageContent::Box& box : ground) {
    const float top = box.center.y + box.size.y * 0.5f;
    if (top >= waterTop) continue;
    auto plane = engine::ProceduralMesh::Plane(box.size.x, kCausticDepth, 1, 1);
    GameObject* light = MeshPart("Caustics", causticObject, plane, material);
    light->GetTransform()->SetPosition(Vector3(box.center.x, top + 0.05f, kCausticDepth * 0.5f - 3.0f));
    auto* scroll = light->AddComponent<ScrollUV_Caustics>();
    scroll->horizontalScrollSpeed = 0.035f;
    scroll->verticalScrollSpeed = 0.02f;
    light->GetComponent<engine::MeshRenderer>()->GetMaterial()->SetTextureScale(
        "_MainTex", Vector2(box.size.x / kCausticTile, kCausticDepth / kCausticTile));
  }
}

void WaterContent::AddCameraFog(GameObject* camera) {
  WaterFog::RegisterShader();
  auto* fog = camera->AddComponent<WaterFog>();
  fog->fogShader = engine::Shader::Find(WaterFog::kShaderName);
  // Height fog thickens below the surface line and deepens the sea floor.
  fog->height = 0.0f;
  fog->heightDensity = 0.1f;
  // The pass fogs the whole image; the scene's own fog would count twice.
  camera->AddComponent<CameraFogSettings>()->enableFog = false;
}

void WaterContent::AddCameraEffects(GameObject* camera, engine::Transform* rig) {
  AddCameraFog(camera);

  GameObject* specks = GameObject::Create("WaterParticles", rig);
  auto* system = specks->AddComponent<engine::ParticleSystem>();
  system->SetPlayOnAwake(false);
  system->SetLoop(true);
  system->SetMaxParticles(500);
  system->SetEmissionRate(120.0f);
  system->SetStartLifetime(1.0e6f);
  system->SetStartSpeed(2.5f);
  system->SetStartSize(0.12f);
  system->SetGravityModifier(0.0f);
  system->SetStartColor(engine::ParticleColorRange(Color(0.8f, 0.95f, 1.0f, 0.55f), Color(1.0f, 1.0f, 1.0f, 0.8f)));
  system->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  auto material = engine::Material::Create("Particles/Alpha Blended");
  material->SetName("WaterSpecks");
  specks->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  auto* cloud = specks->AddComponent<WaterParticles>();
  // Around the view only: a cloud the size of the screen's sea.
  cloud->maxParticles = 400;
  cloud->range = 40.0f;
  cloud->distanceMove = 0.9f;
  cloud->fadeDistanceRatio = 0.45f;
  cloud->minParticleSize = 0.05f;
  cloud->maxParticleSize = 0.16f;
  cloud->minVelocity = -0.3f;
  cloud->maxVelocity = 0.3f;

  GameObject* jumpIn = GameObject::Create("JumpInWaterSound", rig);
  jumpIn->SetTag("JumpInWater");
  Sound(jumpIn, "JumpInWater", false, 0.6f);
  GameObject* jumpOut = GameObject::Create("JumpOutOfWaterSound", rig);
  jumpOut->SetTag("JumpOutOfWater");
  Sound(jumpOut, "JumpOutOfWater", false, 0.6f);
}

void WaterContent::AddSubmergedEffect(GameObject* camera) {
  GameObject* surface = GameObject::Find(kSurfaceName);
  if (surface == nullptr) return;
  auto* effect = camera->AddComponent<SubmergedEffect>();
  effect->waterBody = surface;
  // The underside starts hidden, so it is found through its parent.
  engine::Transform* parent = surface->GetTransform()->Parent();
  for (int i = 0; parent != nullptr && i < parent->ChildCount(); ++i) {
    GameObject* child = parent->GetChild(i)->GetGameObject();
    if (child->Name() == kUndersideName) effect->waterBodyUnder = child;
  }
  effect->WaterParticles = GameObject::Find("WaterParticles");
}
