/*
 * Fills the scene in two passes: a lit 3D world with its camera, then a canvas holding a panel, a
 * star and a title. The effect shaders are registered before either pass, since the passes create
 * materials by shader name. The solids share one helper that pairs a mesh with its own material,
 * and the caller then turns the object or adds components to it. The sky colour is used for both
 * the background and the fog, so distant objects fade into the backdrop.
 */
#include "app/demo/DemoStage.h"

#include <memory>
#include <string>

#include "app/demo/Orbiter.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Gives each object its own material, so a colour set here touches no other solid. If the shader
// name yields no material, the colour settings are skipped and the renderer is handed the null
// one. The object is returned so that callers can rotate it or attach more components.
engine::GameObject* Solid(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const Vector3& position,
                          const Color& color, float metallic, float glossiness) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform()->SetPosition(position);
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto material = engine::Material::Create("Standard");
  if (material) {
    material->SetColor(color);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", glossiness);
  }
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return object;
}

void BuildWorld() {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 1.6f, -7.0f));
  // Looks straight at the position of the "Centre" sphere built below, which keeps kCentre in the
  // middle of the picture. Moving either one means moving the other.
  cameraObject->GetTransform()->LookAt(Vector3(0.0f, 0.9f, 0.0f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(DemoStage::kSky[0], DemoStage::kSky[1], DemoStage::kSky[2], 1.0f));
  camera->SetFieldOfView(55.0f);
  camera->SetFarClipPlane(200.0f);

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform()->SetRotation(engine::Quaternion::Euler(45.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
  light->SetIntensity(1.1f);
  engine::RenderSettings::SetAmbientLight(Color(0.32f, 0.38f, 0.46f, 1.0f));

  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  // Must stay equal to the camera's background colour, or far parts of the floor would show a
  // visible edge against the sky.
  engine::RenderSettings::SetFogColor(Color(DemoStage::kSky[0], DemoStage::kSky[1], DemoStage::kSky[2], 1.0f));
  // With linear fog, nothing nearer than 12 units is tinted and everything past 45 is pure fog
  // colour; 28.5 units is half and half. The sphere's centre is about 7 units from the camera, so
  // its colour stays free of fog.
  engine::RenderSettings::SetFogStartDistance(12.0f);
  engine::RenderSettings::SetFogEndDistance(45.0f);

  Solid("Centre", engine::ProceduralMesh::Sphere(1.1f, 32, 20), Vector3(0.0f, 0.9f, 0.0f),
        Color(DemoStage::kCentre[0], DemoStage::kCentre[1], DemoStage::kCentre[2], 1.0f), 0.1f, 0.6f);
  Solid("Floor", engine::ProceduralMesh::Plane(60.0f, 60.0f, 12, 12), Vector3(0.0f, -0.3f, 0.0f),
        Color(0.2f, 0.55f, 0.5f, 1.0f), 0.0f, 0.2f);
  Solid("Ring", engine::ProceduralMesh::Torus(0.6f, 0.2f), Vector3(-2.4f, 0.5f, 1.0f), Color(0.9f, 0.3f, 0.6f, 1.0f),
        0.6f, 0.8f)
      ->GetTransform()
      ->SetRotation(engine::Quaternion::Euler(60.0f, 0.0f, 20.0f));
  Solid("Crate", engine::ProceduralMesh::Box(Vector3(0.9f, 0.9f, 0.9f)), Vector3(2.4f, 0.2f, 0.8f),
        Color(0.95f, 0.85f, 0.2f, 1.0f), 0.0f, 0.3f)
      ->GetTransform()
      ->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
  Solid("Pillar", engine::ProceduralMesh::Capsule(0.35f, 1.8f), Vector3(-1.6f, 0.6f, 4.0f), Color(0.5f, 0.7f, 0.95f, 1.0f),
        0.2f, 0.7f);
  Solid("Drum", engine::ProceduralMesh::Cylinder(0.4f, 0.8f), Vector3(1.5f, 0.1f, 4.0f), Color(0.6f, 0.9f, 0.4f, 1.0f),
        0.0f, 0.5f);
  Solid("Spike", engine::ProceduralMesh::Cone(0.4f, 1.0f), Vector3(3.6f, 0.2f, 6.0f), Color(0.85f, 0.4f, 0.3f, 1.0f),
        0.0f, 0.4f);

  // Bubbles rising round the still life.
  engine::GameObject* bubbles = engine::GameObject::Create("Bubbles");
  bubbles->GetTransform()->SetPosition(Vector3(0.0f, -0.2f, 1.5f));
  auto* system = bubbles->AddComponent<engine::ParticleSystem>();
  // At 30 bubbles a second, each living 3 seconds, about 90 are alive once the system has settled.
  system->SetEmissionRate(30.0f);
  system->SetStartSpeed(0.8f);
  system->SetStartSize(0.25f);
  system->SetStartLifetime(3.0f);
  // A negative modifier turns gravity round, so the bubbles gain speed upwards instead of sinking.
  system->SetGravityModifier(-0.05f);
  system->SetStartColor(engine::ParticleColorRange(Color(0.85f, 0.95f, 1.0f, 0.7f), Color(1.0f, 1.0f, 1.0f, 0.9f)));
  // Bubbles already released keep their place in the world and do not follow the emitter.
  system->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  auto bubbleMaterial = engine::Material::Create("Particles/Alpha Blended");
  bubbles->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(bubbleMaterial);

  // A small glowing ball circling the sphere, leaving a trail.
  engine::GameObject* comet = Solid("Comet", engine::ProceduralMesh::Sphere(0.15f, 12, 8), Vector3(2.0f, 1.8f, 0.0f),
                                    Color(1.0f, 1.0f, 0.8f, 1.0f), 0.0f, 0.9f);
  auto* orbit = comet->AddComponent<Orbiter>();
  orbit->centre = Vector3(0.0f, 1.8f, 0.0f);
  orbit->radius = 2.0f;
  auto* trail = comet->AddComponent<engine::TrailRenderer>();
  // At the orbiter's default 60 degrees a second, 0.8 seconds covers 48 degrees, an arc of about
  // 1.7 units at radius 2.
  trail->SetTime(0.8f);
  trail->SetStartWidth(0.2f);
  // A zero end width tapers the tail to a point.
  trail->SetEndWidth(0.0f);
  auto trailMaterial = engine::Material::Create("Particles/Additive");
  if (trailMaterial) trailMaterial->SetColor("_TintColor", Color(0.5f, 0.45f, 0.2f, 0.5f));
  trail->SetSharedMaterial(trailMaterial);

  // A flare high on the right, where a low sun would stand.
  engine::GameObject* flare = engine::GameObject::Create("Flare");
  flare->GetTransform()->SetPosition(Vector3(6.0f, 7.5f, 20.0f));
  auto* lens = flare->AddComponent<engine::LensFlare>();
  lens->SetBrightness(0.4f);
  lens->SetColor(Color(1.0f, 0.9f, 0.7f, 1.0f));
}

// Both sprites are drawn into one sheet, which has to be built before either can be shared out by
// name. Each name passed to Share must match one added to the sheet.
void BuildInterface() {
  engine::SpriteSheetBuilder sheet("DemoSprites", 512);
  sheet.AddRoundedPanel("Panel", 96, 96, 24.0f, Color(0.08f, 0.16f, 0.3f, 0.85f), Color(1.0f, 1.0f, 1.0f, 0.9f), 3.0f);
  sheet.AddIcon("Star", 64, engine::IconShape::Star, Color(1.0f, 0.85f, 0.25f, 1.0f));
  const auto atlas = sheet.Build();

  engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(Vector2(540.0f, 960.0f));
  // A match of 0 scales by width alone: a screen 1080 pixels wide gives a scale of 2 whatever its
  // height. The layout can therefore rely on 540 units across, but not on 960 units of height.
  scaler->SetMatchWidthOrHeight(0.0f);
  auto* root = canvasObject->GetComponent<engine::RectTransform>();

  // A panel across the bottom of the screen.
  auto* panel = engine::GameObject::Create<engine::RectTransform>("Panel", root)->GetComponent<engine::RectTransform>();
  // Both anchors sit on one point, so the size delta is the panel's actual size. With the pivot on
  // the bottom edge, the 40 in its position is the gap beneath it, and a width of 460 out of 540
  // leaves the same 40 on either side.
  panel->SetAnchorMin(Vector2(0.5f, 0.0f));
  panel->SetAnchorMax(Vector2(0.5f, 0.0f));
  panel->SetPivot(Vector2(0.5f, 0.0f));
  panel->SetSizeDelta(Vector2(460.0f, 120.0f));
  panel->SetAnchoredPosition(Vector2(0.0f, 40.0f));
  auto* image = panel->GetGameObject()->AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, "Panel"));
  // Slicing keeps the rounded corners in shape while the 96 by 96 sprite is stretched to 460 by
  // 120.
  image->SetType(engine::Image::Type::Sliced);

  auto* star = engine::GameObject::Create<engine::RectTransform>("Star", panel)->GetComponent<engine::RectTransform>();
  star->SetAnchorMin(Vector2(0.0f, 0.5f));
  star->SetAnchorMax(Vector2(0.0f, 0.5f));
  star->SetSizeDelta(Vector2(64.0f, 64.0f));
  // Measured from the panel's left edge. With a centred pivot the 64 unit star spans 24 to 88,
  // clear of the title, which starts at 100.
  star->SetAnchoredPosition(Vector2(56.0f, 0.0f));
  star->GetGameObject()->AddComponent<engine::Image>()->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, "Star"));

  auto* label = engine::GameObject::Create<engine::RectTransform>("Title", panel)->GetComponent<engine::RectTransform>();
  label->SetAnchorMin(Vector2(0.0f, 0.0f));
  label->SetAnchorMax(Vector2(1.0f, 1.0f));
  // The anchors stretch over the whole panel, so these offsets are insets: the title gets 460 -
  // 100 - 20 = 340 units of width and 120 - 10 - 10 = 100 of height.
  label->SetOffsetMin(Vector2(100.0f, 10.0f));
  label->SetOffsetMax(Vector2(-20.0f, -10.0f));
  auto* text = label->GetGameObject()->AddComponent<engine::Text>();
  text->SetText("Sea Feast");
  text->SetFontSize(44);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->SetColor(Color::White());
}

}  // namespace

void DemoStage::Build() {
  engine::EffectShaders::Register();
  BuildWorld();
  BuildInterface();
}
