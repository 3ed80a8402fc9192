#pragma once

#include <string_view>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

class FreeMovementMotor;

// Scene data of the move controller. The cursor and camera settings come
// with the scene; nothing in play reads them yet.
struct PlayerMoveControllerSettings {
  engine::Ref<FreeMovementMotor> motor;
  // The character the cursor plane follows; the body's own transform when unset.
  engine::Ref<engine::Transform> character;
  engine::Ref<engine::GameObject> cursorPrefab;
  engine::Ref<engine::GameObject> player;
  float cameraSmoothing = 0.01f;
  float cameraPreview = 2.0f;
  float cursorPlaneHeight = 0.0f;
  float cursorFacingCamera = 0.0f;
  float cursorSmallerWithDistance = 0.0f;
  float cursorSmallerWhenClose = 1.0f;
};

// The companion of the free movement motor on a keyboard- and mouse-steered
// body: turns the body with the camera while the player steers, keeps the
// requested movement no longer than 1, keeps the cursor plane above the
// character, and knows whether the body swims, is under water or is off the
// ground.
class PlayerMoveController : public engine::ComponentClone<PlayerMoveController>,
                             public PlayerMoveControllerSettings {
 public:
  // Deeper than this below the water object counts as under water.
  static constexpr float kUnderwaterDepth = 3.6f;

  PlayerMoveController() = default;
  PlayerMoveController(const PlayerMoveController& o) : ComponentClone(o), PlayerMoveControllerSettings(o) {}

  void Awake() override;
  void Update() override;
  // "inWater", "outOfWater", "aboveWater" and "underWater".
  bool OnMessage(std::string_view name) override;

  // The point where the ray meets the plane, at the distance the plane's ray test reports.
  static engine::Vector3 PlaneRayIntersection(const engine::Plane& plane, const engine::Ray& ray);

  bool IsSwimming() const { return m_IsSwimming; }
  bool IsUnderwater() const { return m_IsUnderwater; }
  bool IsJumping() const { return m_IsJumping; }
  // The motor's ground contacts keep this up to date.
  void SetJumping(bool jumping) { m_IsJumping = jumping; }
  const engine::Plane& CursorPlane() const { return cursorPlane; }
  engine::GameObject* WaterObject() const { return waterObject.Get(); }

 private:
  engine::Plane cursorPlane;
  bool m_IsSwimming = false;
  bool m_IsUnderwater = false;
  bool m_IsJumping = false;
  engine::ObjectRef<engine::GameObject> waterObject;
};
