#include "app/content/TrySharkContent.h"

#include <memory>
#include <string>

#include "app/content/GameLayers.h"
#include "app/content/PropBuilder.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextAnchor.h"
#include "game/creatures/TryShark.h"
#include "ui/menus/SocialScreen.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The additive shader adds twice its tint: tints here are kept dark.
std::shared_ptr<engine::Material> Glow(const char* name, const Color& color) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Particles/Additive"));
  material->SetName(name);
  material->SetColor("_TintColor", color);
  return material;
}

// A text mesh draws a tenth of a unit per pixel of its font.
GameObject* Label(const char* name, Transform* parent, const Vector3& position, int size, float scale,
                  const Color& color, const char* text) {
  GameObject* object = GameObject::Create(name, parent);
  object->GetTransform()->SetLocalPosition(position);
  object->GetTransform()->SetLocalScale({scale, scale, scale});
  auto* mesh = object->AddComponent<engine::TextMesh>();
  mesh->SetText(text);
  mesh->SetFontSize(size);
  mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
  mesh->SetColor(color);
  object->AddComponent<engine::MeshRenderer>();
  return object;
}

}  // namespace

TryShark* TrySharkContent::Build(Transform* parent) {
  GameObject* root = GameObject::Create("TryShark", parent);
  root->SetActive(false);
  Transform* t = root->GetTransform();

  // Behind the creature, so the offer stands out from the players around it.
  GameObject* back = GameObject::Create("BackEffect", t);
  back->GetTransform()->SetLocalPosition({0.0f, kRise, kModelDepth + 1.0f});
  const auto disc = engine::ProceduralMesh::Cylinder(1.0f, 0.01f, 48);
  PropBuilder::Part("Halo", back->GetTransform(), disc, Glow("TrySharkHalo", Color(0.05f, 0.12f, 0.16f, 1.0f)),
                    Vector3::Zero(), {90.0f, 0.0f, 0.0f}, {2.6f, 1.0f, 1.8f});
  PropBuilder::Part("Core", back->GetTransform(), disc, Glow("TrySharkCore", Color(0.12f, 0.1f, 0.04f, 1.0f)),
                    {0.0f, 0.0f, -0.1f}, {90.0f, 0.0f, 0.0f}, {1.6f, 1.0f, 1.1f});

  GameObject* spot = GameObject::Create("ModelPosition", t);
  spot->GetTransform()->SetLocalPosition({0.0f, kRise, kModelDepth});
  spot->SetLayer(GameLayers::Touch);
  auto* target = spot->AddComponent<engine::BoxCollider>();
  // Roomier than the creature: a finger on a moving target.
  target->SetSize({5.0f, 3.2f, 3.0f});
  target->SetIsTrigger(true);
  GameObject* hang = GameObject::Create("ModelParent", spot->GetTransform());
  // A creature faces +x at yaw -90; the spot turns it round to swim left.
  hang->GetTransform()->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  hang->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});

  // One line across the creature's back: the advert badge, then the
  // invitation, on a dark plate that keeps it readable over the creatures
  // and the bright water. It is nearer than the play plane, so it stays in
  // front of the player's creature while the offer swims past it.
  GameObject* icon = Label("Icon", t, {-1.75f, kLabelY, kLabelZ}, 64, 0.08f, Color(1.0f, 0.84f, 0.2f, 1.0f), "AD");
  GameObject* text = Label("TryText", t, {0.45f, kLabelY, kLabelZ}, 64, 0.08f, Color::White(), "TRY ME!");
  // Under the text, in its scale: it spans the badge and the invitation.
  auto plateMaterial = PropBuilder::Flat("TrySharkPlate", Color(0.02f, 0.1f, 0.22f, 0.7f));
  // Drawn before the see-through queue the texts are drawn in, so the text
  // is never blended under it.
  plateMaterial->SetRenderQueue(engine::Shader::TransparentQueue - 1);
  constexpr float kTextScale = 0.08f;
  PropBuilder::Part("Plate", text->GetTransform(), engine::ProceduralMesh::Capsule(0.5f, 4.4f, 16),
                    std::move(plateMaterial), {-1.0f / kTextScale, 0.0f, 0.15f / kTextScale}, {0.0f, 0.0f, 90.0f},
                    {0.66f / kTextScale, 1.0f / kTextScale, 0.05f / kTextScale});

  auto* offer = root->AddComponent<TryShark>();
  offer->modelPosition = spot->GetTransform();
  offer->modelParent = hang->GetTransform();
  offer->iconImage = icon;
  offer->tryText = text;
  offer->backEffect = back;
  offer->touchLayer = 1 << GameLayers::Touch;
  offer->socialCharacterId = [] { return SocialScreen::CharacterId(); };
  return offer;
}
