/*
 * Runs a ring of planet models and turns the player's input into a stage number. Awake gathers the
 * models and sets their slots on a circle; Show or a change of model then picks one through
 * SetModel, and the other methods reach it as currentModel and modelNode. A drag turns that model,
 * and the mouse release seen in Update finds the nearest place and starts two sequences, one for
 * the turn and one for the scale. FocusPlace and FocusSequence both end in ReportPlace, which
 * shows the lock sign and tells the listeners.
 */
#include "game/scenes/Planet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/PlanetModel.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
const engine::Vector3 kSmallSlot(0.1f, 0.1f, 0.1f);
const engine::Vector3 kBigSlot(0.5f, 0.5f, 0.5f);

engine::GameObject* DirectChild(const engine::GameObject& parent, std::string_view name) {
  const engine::Transform* child = parent.GetTransform()->Find(name);
  return child != nullptr ? child->GetGameObject() : nullptr;
}

}  // namespace

void Planet::Awake() {
  engine::GameObject* spinnerObject = DirectChild(*GetGameObject(), "Spinner");
  if (spinnerObject == nullptr) {
    engine::Log::Error("Planet \"" + GetGameObject()->Name() + "\": no \"Spinner\" child; the map has no planets");
    return;
  }
  spinner = spinnerObject->GetTransform();
  spinner->SetLocalPosition({0.0f, 0.0f, spinnerLength});
  const int n = spinner->ChildCount();
  for (int k = 0; k < n; ++k) {
    engine::Transform* slot = spinner->GetChild(k);
    PlanetModel* model = slot->ChildCount() > 0 ? slot->GetChild(0)->GetGameObject()->GetComponent<PlanetModel>() : nullptr;
    if (model == nullptr) {
      engine::Log::Error("Planet: spinner slot " + std::to_string(k) + " holds no planet model; the slots after it are left out");
      // Stopping here instead of skipping the slot leaves no gaps, so index k means the same slot,
      // model and planet index throughout.
      break;
    }
    modelSlots.emplace_back(slot);
    models.push_back(model);
    // Awake as it switches on: it takes its places' looks now.
    model->GetGameObject()->SetActive(true);
    model->SetPlanetIndex(k);
  }
  // Counted after the loop, since a broken slot changes the spacing. With three models the angles
  // are 0, 120 and 240 degrees; slot 0 sits at -spinnerLength in z, which cancels the offset given
  // to the spinner above while that is unturned and unscaled.
  const int count = static_cast<int>(models.size());
  for (int k = 0; k < count; ++k) {
    const float a = static_cast<float>(k) / static_cast<float>(count) * kTwoPi;
    engine::Transform* slot = modelSlots[static_cast<std::size_t>(k)];
    slot->SetLocalPosition({std::sin(a) * spinnerLength, 0.0f, -std::cos(a) * spinnerLength});
    slot->LookAt(spinner->Position(), engine::Vector3::Up());
  }
}

// Also undoes a shrink left by a drag if the map was switched off before the scale came back.
void Planet::OnEnable() { GetTransform()->SetLocalScale(engine::Vector3::One() * SelectedScale); }

void Planet::Start() {
  // A planet shown before its first frame keeps its model.
  if (shown) return;
  for (PlanetModel* model : models) model->GetGameObject()->SetActive(false);
}

PlanetModel* Planet::Model(int index) const {
  return index >= 0 && index < ModelCount() ? models[static_cast<std::size_t>(index)] : nullptr;
}

engine::Transform* Planet::ModelSlot(int index) const {
  return index >= 0 && index < ModelCount() ? modelSlots[static_cast<std::size_t>(index)].Get() : nullptr;
}

void Planet::Show() {
  // Switching on comes first: on a planet inactive until now this is what lets Awake fill models,
  // and the empty check below depends on that.
  GetGameObject()->SetActive(true);
  for (PlanetModel* model : models) model->GetGameObject()->SetActive(false);
  if (models.empty()) return;
  shown = true;
  const int stage = std::max(PlayerPrefsManager::StageNum(), 1);
  // Stage numbers start at 1: stage 8 gives model 7 / 5 = 1 and place 7 % 5 = 2, which ReportPlace
  // turns back into 2 + 1 * 5 + 1 = 8.
  int model = (stage - 1) / kPlacesPerPlanet;
  int place = (stage - 1) % kPlacesPerPlanet;
  if (model >= ModelCount()) {
    engine::Log::Error("Planet.Show: stage " + std::to_string(stage) + " lies past the " +
                       std::to_string(ModelCount()) + " planets; showing the last planet's last place");
    model = ModelCount() - 1;
    place = kPlacesPerPlanet - 1;
  }
  // From stage 6 on, the ring spins in from the planet before. With a single model the clamp above
  // leaves model at 0, and the max keeps the previous index from becoming -1.
  if (stage - 1 >= kPlacesPerPlanet) SequenceUtil::RunInSlot(this, spinSequence, SpinSequence(std::max(model - 1, 0), model));
  SetModel(model);
  FocusPlace(place);
  spinner->SetLocalEulerAngles(engine::Vector3::Zero());
}

// The index must lie inside the list. Init runs at each showing, so lock states saved since the
// last one are picked up.
void Planet::SetModel(int index) {
  PlanetModel* model = models[static_cast<std::size_t>(index)];
  model->GetGameObject()->SetActive(true);
  modelSlots[static_cast<std::size_t>(index)]->SetLocalScale(kBigSlot);
  modelIndex = index;
  currentModel = model;
  modelNode = model->GetGameObject();
  model->Init();
}

void Planet::FocusPlace(int place) {
  if (currentModel == nullptr || currentModel->PlaceCount() == 0) return;
  // Place 4 on a model with three places becomes 2, and that stage is the one reported.
  place = std::clamp(place, 0, currentModel->PlaceCount() - 1);
  modelNode->GetTransform()->SetLocalRotation(
      engine::Quaternion::Euler(currentModel->PlaceInfo[static_cast<std::size_t>(place)].Rotation));
  ReportPlace(place);
}

void Planet::ReportPlace(int place) {
  currentModel->ShowPlace(place);
  SelectPlaceAction.Invoke(place + modelIndex * kPlacesPerPlanet + 1,
                           currentModel->PlaceInfo[static_cast<std::size_t>(place)].Name);
}

void Planet::ChangeToNextModel() {
  if (!models.empty()) ChangeModel((modelIndex + 1) % ModelCount());
}

void Planet::ChangeToPrevModel() {
  if (!models.empty()) ChangeModel((modelIndex + ModelCount() - 1) % ModelCount());
}

void Planet::ChangeModel(int index) {
  // The outgoing model stays visible so that it can shrink during the spin; SpinSequence switches
  // it off at the end.
  for (int k = 0; k < ModelCount(); ++k) {
    if (k != modelIndex) models[static_cast<std::size_t>(k)]->GetGameObject()->SetActive(false);
  }
  SequenceUtil::RunInSlot(this, spinSequence, SpinSequence(modelIndex, index));
  modelIndex = index;
  SetModel(index);
  FocusPlace(0);
}

engine::Sequence Planet::SpinSequence(int previous, int current) {
  const engine::Vector3 from = spinner->LocalEulerAngles();
  // Model 1 of three needs a yaw of 120 degrees, the same share of a full turn as its slot's angle
  // in Awake.
  const engine::Vector3 to(0.0f, 360.0f * static_cast<float>(current) / static_cast<float>(ModelCount()), 0.0f);
  engine::Transform* before = modelSlots[static_cast<std::size_t>(previous)];
  engine::Transform* after = modelSlots[static_cast<std::size_t>(current)];
  float elapsed = 0.0f;
  while (elapsed < kSpinTime) {
    const float t = spinnerMoveCurve.Evaluate(elapsed / kSpinTime);
    spinner->SetLocalEulerAngles(engine::Vector3::LerpUnclamped(from, to, t));
    before->SetLocalScale(engine::Vector3::LerpUnclamped(kBigSlot, kSmallSlot, t));
    after->SetLocalScale(engine::Vector3::LerpUnclamped(kSmallSlot, kBigSlot, t));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  spinner->SetLocalEulerAngles(to);
  after->SetLocalScale(kBigSlot);
  // With one model both indices are equal, and hiding the previous one would hide the planet on
  // show.
  if (previous != current) models[static_cast<std::size_t>(previous)]->GetGameObject()->SetActive(false);
}

void Planet::Rotate(engine::Vector2 drag) {
  if (currentModel == nullptr || modelNode == nullptr) return;
  currentModel->HideLock();
  engine::Transform* t = GetTransform();
  // By default the scale loses (1.2 - 1) / 0.1 = 2 per second, so 1.2 shrinks to 1 in about 0.1 s.
  // The last step may dip under 1; the next one then sets exactly 1.
  if (drag.Magnitude() > 1.0f) {
    if (t->LocalScale().x > 1.0f) {
      t->SetLocalScale(t->LocalScale() -
                       engine::Vector3::One() * (engine::Time::DeltaTime() * (SelectedScale - 1.0f) / ScaleDownTime));
    } else {
      t->SetLocalScale(engine::Vector3::One());
    }
  }
  const float step = RotateSpeed * engine::Time::DeltaTime();
  engine::Transform* node = modelNode->GetTransform();
  // World axes keep the drag's direction independent of how the model already lies.
  node->Rotate(engine::Vector3::Up(), -(drag.x * step), engine::Space::World);
  node->Rotate(engine::Vector3::Right(), drag.y * step, engine::Space::World);
}

int Planet::FindNearestPlace(const std::vector<PlanetPlaceInfo>& places, const engine::Vector3& point, float& angle) {
  int nearest = -1;
  angle = 0.0f;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Compares directions from the collider's origin, so how far out either point lies does not
    // count.
    const float a = engine::Vector3::Angle(point, places[i].Position);
    if (nearest < 0 || a < angle) {
      nearest = static_cast<int>(i);
      angle = a;
    }
  }
  return nearest;
}

void Planet::Update() {
  if (currentModel == nullptr || modelNode == nullptr || !modelNode->ActiveInHierarchy()) return;
  if (!engine::Input::GetMouseButtonUp(0)) return;
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (events != nullptr && events->CurrentSelectedGameObject() != nullptr) return;
  if (RayPos != nullptr && CheckPoint != nullptr && Cam != nullptr) {
    // The ray starts at the marker's height and the camera's depth, not at the pointer, so where
    // the button is released does not affect the choice.
    RayPos->SetLocalPosition({0.0f, CheckPoint->Position().y, Cam->GetTransform()->Position().z});
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(RayPos->Position(), engine::Vector3::Forward(), hit, kRayLength, TouchLayer) &&
        hit.gameObject != nullptr) {
      // PlaceInfo positions are in the collider's local space too, so the two compare correctly
      // however the model is turned. On a miss the former touchPoint stays in use.
      touchPoint = hit.gameObject->GetTransform()->InverseTransformPoint(hit.point);
    }
  }
  nearestPlace = FindNearestPlace(currentModel->PlaceInfo, touchPoint, nearestAngle);
  if (nearestPlace < 0) return;
  // The focus runs first because it writes focusTime, which ScaleBackSequence takes as its own
  // duration.
  SequenceUtil::RunInSlot(this, focusSequence, FocusSequence(nearestPlace, nearestAngle));
  SequenceUtil::RunInSlot(this, scaleSequence, ScaleBackSequence());
}

engine::Sequence Planet::FocusSequence(int place, float angle) {
  // 90 degrees take 0.9 s. At angle 0 the loop is skipped, so nothing divides by zero and the
  // place is reported at once.
  const float duration = angle * kFocusSecondsPerDegree;
  focusTime = duration;
  engine::Transform* node = modelNode->GetTransform();
  const engine::Quaternion start = node->LocalRotation();
  const engine::Quaternion end =
      engine::Quaternion::Euler(currentModel->PlaceInfo[static_cast<std::size_t>(place)].Rotation);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    node->SetLocalRotation(engine::Quaternion::Lerp(start, end, elapsed / duration));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  node->SetLocalRotation(end);
  ReportPlace(place);
}

engine::Sequence Planet::ScaleBackSequence() {
  engine::Transform* t = GetTransform();
  const engine::Vector3 from = t->LocalScale();
  const engine::Vector3 to = engine::Vector3::One() * SelectedScale;
  const float duration = focusTime;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    t->SetLocalScale(engine::Vector3::Lerp(from, to, elapsed / duration));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  t->SetLocalScale(to);
}
