#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class PlanetModel;
struct PlanetPlaceInfo;

// The scene data of a Planet, copied whole with it.
struct PlanetSettings {
  // Degrees per second per canvas unit of drag.
  float RotateSpeed = 12.0f;
  float SelectedScale = 1.2f;
  float ScaleDownTime = 0.1f;
  engine::Ref<engine::Transform> RayPos;
  int TouchLayer = 0;
  float spinnerLength = 6.0f;
  engine::AnimationCurve spinnerMoveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

// The stage map's carousel of planets in the overlay view: one planet shows
// at a time, the player turns it by dragging, and on release it turns the
// place nearest the screen's marker to the front and reports that stage.
class Planet : public engine::ComponentClone<Planet>, public PlanetSettings {
 public:
  static constexpr int PlanetCount = 3;
  static constexpr int kPlacesPerPlanet = 5;
  static constexpr float kSpinTime = 0.5f;
  static constexpr float kRayLength = 100.0f;
  // One degree of focus turn takes this long.
  static constexpr float kFocusSecondsPerDegree = 0.01f;

  Planet() = default;
  Planet(const Planet& o) : ComponentClone<Planet>(o), PlanetSettings(o) {}

  // Told of every selected place: its stage number and its name.
  engine::Action<int, const std::string&> SelectPlaceAction;
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::RectTransform> CheckPoint;

  // The planet and place of the saved stage.
  void Show();
  // One drag step in canvas units.
  void Rotate(engine::Vector2 drag);
  void ChangeToNextModel();
  void ChangeToPrevModel();

  int ModelCount() const { return static_cast<int>(models.size()); }
  int ModelIndex() const { return modelIndex; }
  PlanetModel* CurrentModel() const { return currentModel; }
  PlanetModel* Model(int index) const;
  engine::Transform* Spinner() const { return spinner; }
  engine::Transform* ModelSlot(int index) const;
  int NearestPlace() const { return nearestPlace; }
  float NearestAngle() const { return nearestAngle; }

  // The nearest place to a point of the model's collider space by angle; the
  // earlier place wins a tie. -1 without places.
  static int FindNearestPlace(const std::vector<PlanetPlaceInfo>& places, const engine::Vector3& point, float& angle);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void SetModel(int index);
  void FocusPlace(int place);
  void ReportPlace(int place);
  void ChangeModel(int index);
  engine::Sequence SpinSequence(int previous, int current);
  engine::Sequence FocusSequence(int place, float angle);
  engine::Sequence ScaleBackSequence();

  engine::Ref<engine::Transform> spinner;
  std::vector<engine::Ref<engine::Transform>> modelSlots;
  std::vector<PlanetModel*> models;
  int modelIndex = 0;
  PlanetModel* currentModel = nullptr;
  engine::Ref<engine::GameObject> modelNode;
  engine::Vector3 touchPoint;
  int nearestPlace = 0;
  float nearestAngle = 0.0f;
  float focusTime = 0.0f;
  bool shown = false;
  engine::SequenceHandle focusSequence;
  engine::SequenceHandle spinSequence;
  engine::SequenceHandle scaleSequence;
};
