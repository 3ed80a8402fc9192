/*
 * Builds the grid of gift boxes that the player taps to open. Build makes an inactive grid,
 * creates one animator controller, and has Box place each box with its body, lid, hidden contents,
 * tap collider and GiftBox component. BoxController makes one closed and two opening clips that
 * move these parts by name, so the names in Box and in the clips must agree. GiftBoxGrid gets the
 * camera and the mask of the layer on which the boxes are set.
 */
#include "app/content/GiftBoxContent.h"

#include <memory>
#include <string>
#include <vector>

#include "app/content/GameLayers.h"
#include "app/content/PropBuilder.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/GiftBox.h"
#include "ui/menus/GiftBoxGrid.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationProperty;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr float kBoxSize = 1.15f;
// Half the box plus 0.1 is 0.675. The cap is 0.26 high, so before the tilt its lower edge is at
// 0.545, which is 0.03 below the crate's top at 0.575.
constexpr float kLidRestY = kBoxSize * 0.5f + 0.1f;
constexpr float kOpenTime = 0.45f;

void SetLayerRecursively(GameObject& object, int layer) {
  object.SetLayer(layer);
  Transform* t = object.GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(*t->GetChild(i)->GetGameObject(), layer);
}

// A sphere split at its equator into two sub-meshes: the top and the belly
// colour of a skin.
std::shared_ptr<engine::Mesh> TwoToneSphere() {
  auto mesh = engine::ProceduralMesh::Sphere(0.5f, 24, 16);
  // A copy, because SetTriangles below replaces the mesh's own indices.
  const std::vector<std::int32_t> all = mesh->Triangles();
  const std::vector<Vector3>& vertices = mesh->Vertices();
  std::vector<std::int32_t> top;
  std::vector<std::int32_t> bottom;
  for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
    // The sum is three times the height of the triangle's centre, and only its sign matters. A
    // triangle with heights 0, 0 and 0.1 goes to the top half, one with 0, 0 and -0.1 to the
    // bottom.
    const float y = vertices[static_cast<std::size_t>(all[i])].y + vertices[static_cast<std::size_t>(all[i + 1])].y +
                    vertices[static_cast<std::size_t>(all[i + 2])].y;
    auto& half = y >= 0.0f ? top : bottom;
    half.insert(half.end(), {all[i], all[i + 1], all[i + 2]});
  }
  // The count comes first so that sub-mesh 1 exists when it is filled. Sub-mesh 0 is the top and 1
  // the belly, the order in which Box lists the two materials.
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles(top, 0);
  mesh->SetTriangles(bottom, 1);
  return mesh;
}

void ScaleCurve(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  for (int axis = 0; axis < 3; ++axis) clip.SetCurve(path, AnimationProperty::LocalScale, axis, curve);
}

// Closed: the lid down and nothing inside showing. Each opening lifts and
// tips the lid and pops up what the box held.
std::shared_ptr<engine::AnimatorController> BoxController() {
  auto controller = std::make_shared<engine::AnimatorController>("GiftBox");
  controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kGoldOpen));
  controller->AddParameter(engine::AnimatorControllerParameter::Bool(GiftBox::kSkinOpen));
  controller->AddLayer("Base");

  // A constant scale of 0 hides a part without deactivating it.
  const AnimationCurve hidden = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
  // The closed clip sets the same properties as both opening clips, the lid's scale included, so
  // each state decides the whole animated pose and nothing is left over from another. A curve
  // added to one clip belongs in all three.
  auto closed = std::make_shared<AnimationClip>("Closed", 1.0f, true);
  closed->SetCurve("Lid", AnimationProperty::LocalPosition, 1, AnimationCurve::Linear(0.0f, kLidRestY, 1.0f, kLidRestY));
  closed->SetCurve("Lid", AnimationProperty::LocalRotation, 2, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f));
  // A slow breath so the closed boxes read as waiting to be tapped.
  ScaleCurve(*closed, "Body", AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.04f}, {1.0f, 1.0f}}));
  ScaleCurve(*closed, "GoldText", hidden);
  ScaleCurve(*closed, "Skin", hidden);
  ScaleCurve(*closed, "SkinText", hidden);

  // The lid pops up and off, and what the box held rises in front of it.
  const AnimationCurve lidUp = AnimationCurve::EaseInOut(0.0f, kLidRestY, kOpenTime, kLidRestY + 0.7f);
  const AnimationCurve lidTip = AnimationCurve::EaseInOut(0.0f, 0.0f, kOpenTime, -30.0f);
  // The lid stays full size until 0.27 and is gone at 0.45.
  const AnimationCurve lidGone = AnimationCurve({{0.0f, 1.0f}, {kOpenTime * 0.6f, 1.0f}, {kOpenTime, 0.0f}});
  // Nothing appears until the lid has gone at 0.45; then the contents swell to 1.25 at 0.65 and
  // settle at 1 at 0.8, which is the clip's length.
  const AnimationCurve pop({{0.0f, 0.0f}, {kOpenTime, 0.0f}, {kOpenTime + 0.2f, 1.25f}, {kOpenTime + 0.35f, 1.0f}});
  const AnimationCurve settle = AnimationCurve::EaseInOut(0.0f, 1.0f, kOpenTime, 0.8f);
  auto opening = [&](const char* name, const char* shown, const char* alsoShown) {
    auto clip = std::make_shared<AnimationClip>(name, kOpenTime + 0.35f, false);
    clip->SetCurve("Lid", AnimationProperty::LocalPosition, 1, lidUp);
    clip->SetCurve("Lid", AnimationProperty::LocalRotation, 2, lidTip);
    ScaleCurve(*clip, "Lid", lidGone);
    ScaleCurve(*clip, "Body", settle);
    // Every content part gets a curve in each opening, so what is not the prize is held at 0.
    for (const char* part : {"GoldText", "Skin", "SkinText"}) {
      const bool pops = std::string(part) == shown || (alsoShown != nullptr && std::string(part) == alsoShown);
      ScaleCurve(*clip, part, pops ? pop : hidden);
    }
    return clip;
  };
  ScaleCurve(*closed, "Lid", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f));
  auto gold = opening("GoldOpen", "GoldText", nullptr);
  auto skin = opening("SkinOpen", "Skin", "SkinText");
  for (const auto& clip : {closed, gold, skin}) controller->AddClip(clip);

  auto state = [](const char* name) {
    engine::AnimatorState s;
    s.name = name;
    s.clipName = name;
    return s;
  };
  auto to = [](const char* destination, const char* parameter) {
    engine::AnimatorStateTransition t;
    t.destinationState = destination;
    t.conditions.push_back({engine::AnimatorConditionMode::If, parameter, 0.0f});
    return t;
  };
  controller->AddState(0, state("Closed"));
  controller->AddState(0, state("GoldOpen"));
  controller->AddState(0, state("SkinOpen"));
  // Transitions lead only out of Closed. An opened box has none to take it back, and since the
  // opening clips do not loop it keeps its last pose.
  controller->AddTransition(0, "Closed", to("GoldOpen", GiftBox::kGoldOpen));
  controller->AddTransition(0, "Closed", to("SkinOpen", GiftBox::kSkinOpen));
  return controller;
}

// Returns the outer object, whose scale the clips drive, and not the label with the TextMesh; a
// caller that needs the text searches the children. A font size of 64 at scale 0.1 gives text
// about 64 x 0.1 x 0.1 = 0.64 units high.
GameObject* TextPart(const char* name, Transform* parent, const Vector3& position, int size, const Color& color,
                     const std::string& text, float scale) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform()->SetLocalPosition(position);
  // A text mesh draws a tenth of a unit per pixel of its font: the label is
  // shrunk to box size, and its parent is what the opening animation pops.
  GameObject* label = GameObject::Create("Label", object->GetTransform());
  label->GetTransform()->SetLocalScale({scale, scale, scale});
  auto* mesh = label->AddComponent<engine::TextMesh>();
  mesh->SetText(text);
  mesh->SetFontSize(size);
  mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
  mesh->SetColor(color);
  label->AddComponent<engine::MeshRenderer>();
  return object;
}

struct BoxLook {
  Color body;
  Color ribbon;
};

GameObject* Box(int index, Transform* parent, const std::shared_ptr<engine::AnimatorController>& controller) {
  static const BoxLook kLooks[] = {{Color(0.93f, 0.27f, 0.42f, 1.0f), Color(1.0f, 0.84f, 0.25f, 1.0f)},
                                   {Color(0.2f, 0.62f, 0.95f, 1.0f), Color(1.0f, 0.95f, 0.9f, 1.0f)},
                                   {Color(0.55f, 0.35f, 0.9f, 1.0f), Color(1.0f, 0.84f, 0.25f, 1.0f)}};
  const BoxLook& look = kLooks[index % 3];
  GameObject* box = GameObject::Create("GiftBox" + std::to_string(index + 1), parent);
  const int column = index % GiftBoxContent::kColumns;
  const int row = index / GiftBoxContent::kColumns;
  // Column 1 stands in the middle with column 0 one spacing to its left, and row 0 stands one
  // spacing above kCentreY, so the rows fill from the top down.
  box->GetTransform()->SetLocalPosition({(static_cast<float>(column) - 1.0f) * GiftBoxContent::kSpacingX,
                                         GiftBoxContent::kCentreY + (1.0f - static_cast<float>(row)) * GiftBoxContent::kSpacingY,
                                         0.0f});
  // Turned a little, so the boxes show their lids and a side.
  const auto cube = engine::ProceduralMesh::Box(Vector3::One());
  const auto bodyMaterial = PropBuilder::Flat("GiftBody", look.body);
  const auto ribbonMaterial = PropBuilder::Flat("GiftRibbon", look.ribbon);
  GameObject* body = GameObject::Create("Body", box->GetTransform());
  body->GetTransform()->SetLocalEulerAngles({-18.0f, 30.0f, 0.0f});
  PropBuilder::Part("Crate", body->GetTransform(), cube, bodyMaterial, Vector3::Zero(), Vector3::Zero(),
                    {kBoxSize, kBoxSize, kBoxSize});
  // The ribbons are 0.02 larger than the crate, 0.01 on each side, so that their faces do not
  // flicker against the crate's.
  PropBuilder::Part("RibbonA", body->GetTransform(), cube, ribbonMaterial, Vector3::Zero(), Vector3::Zero(),
                    {kBoxSize * 0.22f, kBoxSize + 0.02f, kBoxSize + 0.02f});
  PropBuilder::Part("RibbonB", body->GetTransform(), cube, ribbonMaterial, Vector3::Zero(), Vector3::Zero(),
                    {kBoxSize + 0.02f, kBoxSize + 0.02f, kBoxSize * 0.22f});

  GameObject* lid = GameObject::Create("Lid", box->GetTransform());
  lid->GetTransform()->SetLocalPosition({0.0f, kLidRestY, 0.0f});
  // The clips write the lid's own rotation, so the fixed tilt sits on a child where they cannot
  // overwrite it.
  GameObject* lidTurn = GameObject::Create("LidTurn", lid->GetTransform());
  lidTurn->GetTransform()->SetLocalEulerAngles({-18.0f, 30.0f, 0.0f});
  PropBuilder::Part("Cap", lidTurn->GetTransform(), cube, bodyMaterial, Vector3::Zero(), Vector3::Zero(),
                    {kBoxSize * 1.12f, 0.26f, kBoxSize * 1.12f});
  PropBuilder::Part("Bow", lidTurn->GetTransform(), engine::ProceduralMesh::Torus(0.2f, 0.07f), ribbonMaterial,
                    {0.0f, 0.2f, 0.0f}, {90.0f, 0.0f, 0.0f});

  // The crate's corners reach at most about 1.0 from its centre, so at z -1.4 the text stands
  // clear of it at any tilt.
  GameObject* goldText = TextPart("GoldText", box->GetTransform(), {0.0f, 0.05f, -1.4f}, 64, Color::White(), "", 0.1f);
  GameObject* skin = GameObject::Create("Skin", box->GetTransform());
  skin->GetTransform()->SetLocalPosition({0.0f, 0.2f, -1.2f});
  skin->AddComponent<engine::MeshFilter>()->SetSharedMesh(TwoToneSphere());
  auto* skinRenderer = skin->AddComponent<engine::MeshRenderer>();
  skinRenderer->SetSharedMaterials({PropBuilder::Flat("SkinTop", Color::White()), PropBuilder::Flat("SkinBottom", Color::White())});
  GameObject* skinText = TextPart("SkinText", box->GetTransform(), {0.0f, -0.45f, -1.4f}, 64, Color::White(), "NEW!", 0.06f);

  auto* collider = box->AddComponent<engine::BoxCollider>();
  // On the box itself and not on a scaled part, so the tap area stays 1.61 wide and 1.84 high
  // throughout the animations.
  collider->SetSize({kBoxSize * 1.4f, kBoxSize * 1.6f, kBoxSize * 1.4f});
  SetLayerRecursively(*box, GameLayers::OrthoBack);

  box->AddComponent<engine::Animator>()->SetController(controller);
  auto* gift = box->AddComponent<GiftBox>();
  // The grid is inactive while it is built, so the search has to include inactive objects or it
  // would find no label.
  gift->goldText = goldText->GetComponentInChildren<engine::TextMesh>(true);
  gift->skinText = skinText;
  gift->skinRender = skinRenderer;
  return box;
}

}  // namespace

GameObject* GiftBoxContent::Build(Transform* parent, engine::Camera* camera) {
  GameObject* grid = GameObject::Create("Gift_Box", parent);
  // Inactive before the boxes are added, so that their components do not wake half wired.
  grid->SetActive(false);
  const auto controller = BoxController();
  for (int i = 0; i < GiftBoxGrid::kBoxCount; ++i) Box(i, grid->GetTransform(), controller);
  SetLayerRecursively(*grid, GameLayers::OrthoBack);
  auto* component = grid->AddComponent<GiftBoxGrid>();
  component->cam = camera;
  // The bit of the layer given to the boxes above; if one of the two changes without the other,
  // the grid's touch mask no longer matches the boxes' colliders.
  component->touchLayer = 1 << GameLayers::OrthoBack;
  return grid;
}
