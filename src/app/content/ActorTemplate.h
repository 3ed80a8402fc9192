#pragma once

#include <string>

#include "engine/scene/GameObject.h"

// Builds the object tree every actor template shares: a root with a rigid
// body that the actor moves itself (no engine gravity, no turning, held in
// the play plane); its first child the pivot that the steering turns, with
// the "Model" holder, the "RayStartPos", the "MouthCollider" and
// "Mouth2Collider" triggers and the solid "BodyCollider" tagged "Shark" on
// the layer "PlayerBody"; and the "Surface_Move" foam directly under the
// root. The pivot's head points along its local -z, as the models' heads do.
class ActorTemplate {
 public:
  static constexpr float kMouthRadius = 0.35f;
  static constexpr float kMouth2Radius = 0.3f;
  static constexpr float kBodyRadius = 0.35f;
  static constexpr float kBodyLength = 1.4f;

  // A template root named name with the tree below it and no actor component;
  // the mouths are on the layer "LocalPlayer" for the local player's, on
  // "Player" otherwise. The layers must have been named (GameLayers::Setup).
  static engine::GameObject* BuildTree(const std::string& name, bool localPlayer);

  // The tree with the actor component TActor (Player or a class derived from
  // it) on its root, added last so that it finds the whole tree.
  template <class TActor>
  static TActor* Build(const std::string& name, bool localPlayer) {
    return BuildTree(name, localPlayer)->AddComponent<TActor>();
  }
};
