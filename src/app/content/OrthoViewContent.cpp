/*
 * Assembles an orthographic view shown over the game world: two cameras, a light, a dimming blind,
 * light rays, bubbles, a spinning coin, a reveal stage, the gift boxes and the planet. The layer
 * decides which camera draws a prop: OrthoBack goes to the lower camera, Ortho to the upper one.
 * Build makes the root inactive, creates the cameras first because later parts need the lower one,
 * and stores most parts in the OrthoView, which shows them later. BuildMenuCamera separately makes
 * a camera for the menu canvas.
 */
#include "app/content/OrthoViewContent.h"

#include <memory>
#include <string>

#include "app/content/GameLayers.h"
#include "app/content/GiftBoxContent.h"
#include "app/content/PlanetContent.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/creatures/NewShark.h"
#include "game/scenes/OrthoView.h"
#include "ui/hud/GoldEffect.h"
#include "ui/menus/MainUI.h"
#include "ui/toolkit/SimpleMoveAnimation.h"
#include "ui/toolkit/SimpleRotateAnimation.h"
#include "ui/toolkit/UIFadeAnimation.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Layers are indices while culling masks are bit sets, hence the shift.
constexpr int kOrthoMask = 1 << GameLayers::Ortho;
constexpr int kOrthoBackMask = 1 << GameLayers::OrthoBack;
constexpr float kCoinRadius = 0.3f;
constexpr float kCoinThickness = 0.07f;

// Setting a layer touches one object only, so the whole tree is walked. It reaches just the
// children present at the time: call it after the tree is built.
void SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  Transform* t = object.GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(*t->GetChild(i)->GetGameObject(), layer);
}

engine::Camera* ViewCamera(const char* name, Transform* parent, float depth, int mask) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -OrthoViewContent::kCameraDistance});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(OrthoViewContent::kOrthographicSize);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(100.0f);
  // Clearing depth alone keeps the picture drawn so far, so this view lies over it, and the
  // world's depth values cannot hide the props.
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  camera->SetCullingMask(mask);
  camera->SetDepth(depth);
  return camera;
}

// Makes a new material on each call, so that users of the same name can still have their own tint,
// as the rays do with their alpha.
std::shared_ptr<engine::Material> Glow(const std::string& name, const Color& color) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Additive"));
  material->SetName(name);
  // Additive shaders read their tint, not the main colour.
  material->SetColor("_TintColor", color);
  return material;
}

// A gold coin whose face looks at the view's cameras when its holder turns
// (0, 68.5, 0), the rest turn of every coin of the game.
GameObject* CoinMesh(Transform* parent) {
  const auto gold = PropBuilder::Flat("CoinGold", Color(1.0f, 0.78f, 0.18f, 1.0f));
  const auto rim = PropBuilder::Flat("CoinRim", Color(0.86f, 0.55f, 0.08f, 1.0f));
  const auto face = engine::ProceduralMesh::Cylinder(kCoinRadius, kCoinThickness, 28);
  // Narrower but thicker than the disc: 0.07 * 1.3 = 0.091, so the gold stands about 0.01 proud on
  // both faces and leaves the darker rim visible around it.
  const auto inner = engine::ProceduralMesh::Cylinder(kCoinRadius * 0.72f, kCoinThickness * 1.3f, 28);
  GameObject* turn = GameObject::Create("CoinFace", parent);
  // Cancels the holder's rest turn: 68.5 - 68.5 = 0 leaves the face square to the cameras.
  turn->GetTransform()->SetLocalEulerAngles({0.0f, -GoldEffect::kRestYaw, 0.0f});
  // The cylinder's axis is y; the turn about x points it along z, towards the cameras. The inlay
  // is the disc's child and inherits this.
  GameObject* disc = PropBuilder::Part("Disc", turn->GetTransform(), face, rim, Vector3::Zero(), {90.0f, 0.0f, 0.0f});
  PropBuilder::Part("Inlay", disc->GetTransform(), inner, gold, Vector3::Zero());
  return turn;
}

GameObject* CoinTemplate() {
  GameObject* coin = GameObject::CreateTemplate("GoldCoin");
  coin->AddComponent<SimpleMoveAnimation>();
  coin->AddComponent<SimpleRotateAnimation>();
  CoinMesh(coin->GetTransform());
  SetLayerRecursively(*coin, GameLayers::Ortho);
  return coin;
}

GameObject* GoldEffectTemplate() {
  GameObject* effect = GameObject::CreateTemplate("GoldEffect");
  auto* settings = effect->AddComponent<GoldEffect>();
  settings->coinTemplate = CoinTemplate();
  settings->IntervalTime = 0.05f;
  settings->RotateMinSpeed = 180.0f;
  settings->RotateMaxSpeed = 720.0f;
  // The view is 7.2 units across: the burst spreads over a third of it.
  settings->SperadMinLength = 0.8f;
  settings->SperadMaxLength = 1.6f;
  // The effect has no children here, and the coin template already carries its own layer.
  effect->SetLayer(GameLayers::Ortho);
  return effect;
}

void BuildBlind(OrthoView& view, engine::Camera& lower) {
  GameObject* ui = GameObject::Create<engine::RectTransform>("UI", view.GetTransform());
  auto* canvas = ui->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(&lower);
  // Behind what the lower camera draws, so the blind dims the world alone.
  canvas->SetPlaneDistance(60.0f);
  auto* scaler = ui->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720.0f, 1280.0f});

  GameObject* blind = GameObject::Create<engine::RectTransform>("Blind", ui->GetTransform());
  auto* rect = blind->GetComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the blind over the whole canvas at any
  // resolution.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  blind->AddComponent<engine::Image>()->SetColor(Color(0.0f, 0.03f, 0.09f, 1.0f));
  blind->AddComponent<engine::CanvasGroup>();
  auto* fade = blind->AddComponent<UIFadeAnimation>();
  fade->startFromTransparent = true;
  fade->fadeOutValue = OrthoView::kDefaultBlindAlpha;
  fade->repeatNum = 1;
  fade->animTime = 0.25f;
  // The fade begins when the blind is enabled, so whoever shows it only has to activate it.
  fade->animateOnEnable = true;
  // Its own flag is off, so activating the view's root does not bring up the blind as well.
  blind->SetActive(false);
  view.blind = fade;
}

// Five beams fan out from one point above the view. Each has a pivot turned about z, and the beam
// hangs from it.
void BuildGodRays(Transform* parent) {
  GameObject* rays = GameObject::Create("Main_GodRays", parent);
  rays->GetTransform()->SetLocalPosition({0.0f, 6.6f, 1.0f});
  const auto quad = engine::ProceduralMesh::Plane(1.0f, 1.0f);
  struct Ray {
    float angle, width, length, alpha;
  };
  for (const Ray ray : {Ray{-32.0f, 1.1f, 15.0f, 0.07f}, Ray{-14.0f, 0.7f, 14.0f, 0.1f},
                        Ray{4.0f, 1.4f, 16.0f, 0.08f}, Ray{21.0f, 0.8f, 13.0f, 0.09f},
                        Ray{38.0f, 1.2f, 15.0f, 0.06f}}) {
    GameObject* pivot = GameObject::Create("Ray", rays->GetTransform());
    pivot->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, ray.angle});
    // The quad lies flat in xz, so width scales x and length scales z; -90 degrees about x stands
    // it up facing the cameras. Moving it down by half its length puts its upper end on the pivot:
    // a beam of 15 is centred at -7.5 and runs from 0 to -15.
    PropBuilder::Part("Beam", pivot->GetTransform(), quad, Glow("GodRay", Color(0.75f, 0.95f, 1.0f, ray.alpha)),
                      {0.0f, -ray.length * 0.5f, 0.0f}, {-90.0f, 0.0f, 0.0f}, {ray.width, 1.0f, ray.length});
  }
  SetLayerRecursively(*rays, GameLayers::OrthoBack);
  rays->SetActive(false);
}

GameObject* BuildBubbles(Transform* parent) {
  GameObject* bubbles = GameObject::Create("Bubbles", parent);
  for (int i = 0; i < 5; ++i) {
    GameObject* emitter = GameObject::Create("BubbleEmitter", bubbles->GetTransform());
    // Spreads the emitters over x = -3, -1.5, 0, 1.5 and 3. A view 7.2 wide is 12.8 high at 720 by
    // 1280, so y = -7 lies just below its lower edge at -6.4 and bubbles start out of sight.
    emitter->GetTransform()->SetLocalPosition({-3.0f + 1.5f * static_cast<float>(i), -7.0f, 2.0f});
    auto* particles = emitter->AddComponent<engine::ParticleSystem>();
    // The rates go 1.2, 1.5, 1.8, 1.2, 1.5, so neighbouring columns do not look alike.
    particles->SetEmissionRate(1.2f + 0.3f * static_cast<float>(i % 3));
    particles->SetStartColor(engine::ParticleColorRange(Color(0.8f, 0.95f, 1.0f, 0.25f), Color(1.0f, 1.0f, 1.0f, 0.5f)));
    particles->SetStartSize(0.18f);
    particles->SetStartLifetime(9.0f);
    particles->SetStartSpeed(0.35f);
    // Negative gravity makes the bubbles rise.
    particles->SetGravityModifier(-0.02f);
    // Room to spare: the fastest emitter has about 1.8 * 9 = 16 bubbles alive at once.
    particles->SetMaxParticles(24);
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  }
  SetLayerRecursively(*bubbles, GameLayers::OrthoBack);
  bubbles->SetActive(false);
  return bubbles;
}

void BuildGold(OrthoView& view) {
  GameObject* gold = GameObject::Create("Gold", view.GetTransform());
  // The spin turns this inner object, which leaves the transform of the outer one free for placing
  // the coin.
  GameObject* model = GameObject::Create("GoldModel", gold->GetTransform());
  model->GetTransform()->SetLocalEulerAngles({0.0f, OrthoView::kGoldRestYaw, 0.0f});
  CoinMesh(model->GetTransform());
  auto clip = std::make_shared<engine::AnimationClip>("GoldSpin", 0.8f, true);
  // The empty path addresses the object that holds the Animation, and index 1 is its y angle. A
  // full 360 degrees ends on the starting pose, so the loop shows no jump, and the linear curve
  // keeps the speed even.
  clip->SetCurve("", engine::AnimationProperty::LocalRotation, 1,
                 engine::AnimationCurve::Linear(0.0f, OrthoView::kGoldRestYaw, 0.8f, OrthoView::kGoldRestYaw + 360.0f));
  auto* animation = model->AddComponent<engine::Animation>();
  animation->SetClip(clip);
  // The coin rests at its yaw until something plays the clip.
  animation->SetPlayAutomatically(false);
  SetLayerRecursively(*gold, GameLayers::Ortho);
  gold->SetActive(false);
  view.gold = gold;
  view.goldModel = model;
}

void BuildNewShark(OrthoView& view) {
  GameObject* holder = GameObject::Create("NewShark", view.GetTransform());
  // Switched off before it gets its children and the NewShark component, so nothing in it is
  // active while it is put together.
  holder->SetActive(false);
  GameObject* models = GameObject::Create("ModelHolder", holder->GetTransform());
  models->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  models->GetTransform()->SetLocalScale({1.6f, 1.6f, 1.6f});
  GameObject* centre = GameObject::Create("MaskCenter", holder->GetTransform());
  // Same x and y as the back effect below, so the mask and the halo share a centre.
  centre->GetTransform()->SetLocalPosition({0.0f, 0.4f, 0.0f});
  GameObject* back = GameObject::Create("BackEffect", holder->GetTransform());
  back->GetTransform()->SetLocalPosition({0.0f, 0.4f, 3.0f});
  const auto disc = engine::ProceduralMesh::Cylinder(1.0f, 0.01f, 40);
  // The scale applies before the turn, so x and z widen the radius from 1 to 2.2 while the
  // thickness stays 0.01. At z = 3 the halo sits behind the models.
  PropBuilder::Part("Halo", back->GetTransform(), disc, Glow("RevealHalo", Color(1.0f, 0.85f, 0.35f, 0.35f)),
                    Vector3::Zero(), {90.0f, 0.0f, 0.0f}, {2.2f, 1.0f, 2.2f});
  // Covers the objects made so far. A model put under the holder later does not get its layer from
  // this call.
  SetLayerRecursively(*holder, GameLayers::Ortho);
  // Off by its own flag, so showing the holder does not show the halo yet.
  back->SetActive(false);
  auto* reveal = holder->AddComponent<NewShark>();
  reveal->maskMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
  reveal->maskMaterial->SetName("RevealMask");
  reveal->maskLength = 1.6f;
  reveal->maskCenter = centre->GetTransform();
  reveal->backEffect = back;
  view.newShark = reveal;
}

}  // namespace

// Every layer but the two of this view. A world camera without this mask would draw the view's
// props too.
int OrthoViewContent::WorldCameraMask() { return engine::Camera::EverythingMask & ~(kOrthoMask | kOrthoBackMask); }

// The returned view's root is still inactive; the caller has to activate it.
OrthoView* OrthoViewContent::Build() {
  GameObject* root = GameObject::Create("OrthoView");
  // Done before the children exist, so none of them is active in the scene during the setup, and
  // parts that start on enable, like the blind's fade, do not run early.
  root->SetActive(false);
  root->SetLayer(GameLayers::Ortho);
  Transform* t = root->GetTransform();
  auto* view = root->AddComponent<OrthoView>();
  engine::Camera* lower = ViewCamera("LowerCamera", t, kLowerDepth, kOrthoBackMask);
  engine::Camera* upper = ViewCamera("UpperCamera", t, kUpperDepth, kOrthoMask);
  view->LowerCamera = lower;
  view->UpperCamera = upper;

  GameObject* light = GameObject::Create("OrthoLight", t);
  light->GetTransform()->SetLocalEulerAngles({35.0f, -25.0f, 0.0f});
  auto* sun = light->AddComponent<engine::Light>();
  sun->SetType(engine::LightType::Directional);
  // Lights this view's props only and leaves the world's lighting unchanged.
  sun->SetCullingMask(kOrthoMask | kOrthoBackMask);

  // Needs the lower camera for its canvas, as do the gift boxes and the planet below, so the
  // cameras come first.
  BuildBlind(*view, *lower);
  BuildGodRays(t);
  view->bubbleEffect = BuildBubbles(t);
  BuildGold(*view);
  BuildNewShark(*view);
  view->giftBoxGrid = GiftBoxContent::Build(t, lower);
  view->Planet = PlanetContent::Build(t, lower);
  view->goldEffectTemplate = GoldEffectTemplate();
  // Made in the reset state Init gives, and hidden until a screen shows it.
  upper->GetGameObject()->SetActive(false);
  return view;
}

engine::Camera* OrthoViewContent::BuildMenuCamera(MainUI& mainUI) {
  GameObject* object = GameObject::Create("MenuCamera");
  object->GetTransform()->SetPosition({0.0f, 0.0f, -kCameraDistance});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kOrthographicSize);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(100.0f);
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  // An empty mask keeps scene objects of every layer out of this camera; it is there to carry the
  // menu canvas.
  camera->SetCullingMask(0);
  camera->SetDepth(kMenuDepth);
  // Without a Canvas on the menu the camera is still made and returned, just not bound to
  // anything.
  if (auto* canvas = mainUI.GetComponent<engine::Canvas>()) {
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Must stay between the clip planes, 0.1 and 100, for the canvas to be seen.
    canvas->SetPlaneDistance(5.0f);
  }
  return camera;
}
