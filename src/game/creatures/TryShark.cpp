/*
 * Picks a random locked character, hangs its pooled model on this object and swims it past the
 * local player until a tap on it leads to a rewarded advert. Init comes before Show: it stores the
 * player and camera that SwimStep and the tap test need, and has the candidate list filled that
 * Show checks. From then on FixedUpdate moves the offer, while Update counts the time shown, tests
 * taps and starts the advert. The advert's callbacks bring back a request number that decides
 * whether they still count.
 */
#include "game/creatures/TryShark.h"

#include <cmath>
#include <string>

#include "common/ObjectManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Character.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "services/AdManager.h"

bool TryShark::Init(Player* newPlayer, MainCamera* camera) {
  player = newPlayer;
  mainCamera = camera;
  if (newPlayer != nullptr) GetTransform()->SetPosition(newPlayer->GetTransform()->Position());
  return ChangeToRandomModel();
}

void TryShark::CollectCandidates() {
  candidateIds.clear();
  // Ids start at 0, so the fallback of -1 excludes no character.
  const int social = socialCharacterId ? socialCharacterId() : -1;
  const int count = static_cast<int>(ResourceManager::CharacterModelList().size());
  for (int id = 0; id < count; ++id) {
    if (id != social && PlayerPrefsManager::GetCharacterState(id) == ItemState::Lock) candidateIds.push_back(id);
  }
}

bool TryShark::ChangeToRandomModel() {
  CollectCandidates();
  // With nothing left to offer the old ModelId stays, and Show does nothing because it tests the
  // same list.
  if (candidateIds.empty()) {
    GetGameObject()->SetActive(false);
    return false;
  }
  if (engine::GameObject* shown = modelInstance.Get()) ObjectManager::Push(shown);
  modelInstance = nullptr;

  // The integer Range leaves out its upper bound, so three candidates give index 0, 1 or 2.
  ModelId = candidateIds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidateIds.size())))];
  modelTemplate = ResourceManager::GetCharacterModel(ModelId);
  if (modelTemplate == nullptr) {
    engine::Log::Error("TryShark.ChangeToRandomModel: no model for character " + std::to_string(ModelId));
  } else {
    engine::GameObject* model = ObjectManager::Pull(modelTemplate);
    modelInstance = model;
    engine::Transform* t = model->GetTransform();
    t->SetParent(modelParent != nullptr ? modelParent.Get() : GetTransform(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalEulerAngles(modelTemplate->GetTransform()->LocalEulerAngles());
    t->SetLocalScale(modelTemplate->GetTransform()->LocalScale());
    model->SetActive(true);
    if (auto* character = model->GetComponent<::Character>()) {
      character->Init(false);
      character->SetColor(ModelId);
      // Init sets the model's own scale back to one; the template's stands.
      t->SetLocalScale(modelTemplate->GetTransform()->LocalScale());
    }
  }

  // Flag and facing are reset together, since SwimStep turns the model only when the flag flips.
  movingRight = true;
  if (modelPosition != nullptr) modelPosition->SetLocalEulerAngles(engine::Vector3::Zero());
  if (const Player* swimmer = player.Get()) SetSwimHeight(swimmer->GetTransform()->Position().y - kSwimDepth);
  if (const MainCamera* camera = mainCamera.Get()) {
    // The size is taken at the model's depth; SwimStep uses its x as the distance from the player
    // at which the offer turns.
    const float depth = modelPosition != nullptr ? std::fabs(modelPosition->LocalPosition().z) : 0.0f;
    screenWorldSize = camera->ScreenWorldSizeWithAdditionalLength(depth);
  }
  return true;
}

void TryShark::Show() {
  if (candidateIds.empty()) return;
  GetGameObject()->SetActive(true);
  SetVisualsActive(true);
  // Until the first Show this is null and FixedUpdate does nothing; Hide leaves it set.
  stepAction = &TryShark::SwimStep;
  adPending = false;
  shownTime = 0.0f;
}

void TryShark::Hide() { SetVisualsActive(false); }

void TryShark::SetSwimHeight(float y) {
  engine::Transform* t = GetTransform();
  const engine::Vector3 at = t->Position();
  t->SetPosition(engine::Vector3(at.x, y, at.z));
}

void TryShark::SetVisualsActive(bool active) {
  visualsShown = active;
  if (modelPosition != nullptr) modelPosition->GetGameObject()->SetActive(active);
  if (iconImage != nullptr) iconImage->SetActive(active);
  if (tryText != nullptr) tryText->SetActive(active);
  if (backEffect != nullptr) backEffect->SetActive(active);
}

void TryShark::FixedUpdate() {
  if (stepAction != nullptr) (this->*stepAction)();
}

void TryShark::SwimStep() {
  const Player* swimmer = player.Get();
  const MainCamera* camera = mainCamera.Get();
  if (swimmer == nullptr || camera == nullptr) return;
  // Level 1 gives 1.0, level 2 about 1.07 and level 4 the full 1.2.
  levelSpeedFactor = engine::Mathf::Lerp(1.0f, 1.2f, static_cast<float>(swimmer->Level - 1) / 3.0f);
  if (camera->IsTitleState()) {
    // In the title state the offer swims forward only while it heads the player's way. Otherwise
    // the negative kBackSpeed moves it against its own facing: facing right while the player goes
    // left, it slides left.
    const float along = swimmer->MoveDirection.x;
    const bool sameWay = movingRight ? along > 0.0f : along < 0.0f;
    swimSpeed = sameWay ? kTitleSpeed : kBackSpeed;
  } else {
    swimSpeed = kPlaySpeed;
  }
  swimSpeed *= levelSpeedFactor;

  engine::Transform* t = GetTransform();
  const float direction = movingRight ? 1.0f : -1.0f;
  t->SetLocalPosition(t->LocalPosition() +
                      engine::Vector3(direction, 0.0f, 0.0f) * (swimSpeed * engine::Time::FixedDeltaTime()));

  const engine::Vector3 at = swimmer->GetTransform()->Position();
  const float x = t->Position().x;
  // The turn point moves with the player. With the player at x 10 and a width of 20, a right-going
  // offer turns past 30 and a left-going one below -10.
  const bool turn = movingRight ? x > at.x + screenWorldSize.x : x < at.x - screenWorldSize.x;
  if (!turn) return;
  movingRight = !movingRight;
  if (modelPosition != nullptr) {
    modelPosition->SetLocalEulerAngles(movingRight ? engine::Vector3::Zero() : engine::Vector3(0.0f, 180.0f, 0.0f));
  }
  SetSwimHeight(at.y - kSwimDepth);
  // Outside the title state the offer makes one pass and switches off. It has already turned, so
  // the next Show sends it back the other way unless a new model has reset the direction.
  if (!camera->IsTitleState()) GetGameObject()->SetActive(false);
}

bool TryShark::TouchedThisFrame() const {
  if (shownTime < kTouchDelay) return false;
  // What the player cannot see is not there to tap.
  if (!visualsShown) return false;
  if (mainCamera.Get() == nullptr) return false;
  if (!engine::Input::GetMouseButtonDown(0)) return false;
  if (const engine::EventSystem* events = engine::EventSystem::Current()) {
    if (events->CurrentSelectedGameObject() != nullptr) return false;
  }
  if (const engine::GameObject* intro = introToPlay.Get()) {
    if (intro->ActiveInHierarchy()) return false;
  }
  return true;
}

void TryShark::Update() {
  shownTime += engine::Time::DeltaTime();
  if (!TouchedThisFrame()) return;
  const engine::Camera* lens = mainCamera->Cam();
  if (lens == nullptr) return;
  engine::RaycastHit hit;
  const engine::Ray ray = lens->ScreenPointToRay(engine::Input::MousePosition());
  if (!engine::Physics::Raycast(ray, hit, kRayLength, touchLayer) || adPending) return;

  adPending = true;
  // Numbers start at 1, so the initial paidRequest of 0 matches no request.
  const std::uint32_t request = ++adRequest;
  // The callbacks can run after the offer is gone, so they hold a reference they test instead of a
  // bare this.
  const engine::ObjectRef<TryShark> self(this);
  AdManager::ShowRewardedAd(
      [self, request] {
        if (TryShark* offer = self.Get()) offer->OnTryRewarded(request);
      },
      [self, request] {
        if (TryShark* offer = self.Get()) offer->OnTryAdClosed(request);
      });
}

void TryShark::OnTryRewarded(std::uint32_t request) {
  // An advert network that reports one reward twice, or late, pays once.
  if (request != adRequest || request == paidRequest) return;
  // Marked before TryAction runs, so a repeated report that arrives during the action is refused.
  paidRequest = request;
  TryAction.Invoke(ModelId);
  GetGameObject()->SetActive(false);
}

void TryShark::OnTryAdClosed(std::uint32_t request) {
  // A late close of request 1 must not clear the flag while request 2 is pending.
  if (request == adRequest) adPending = false;
}
