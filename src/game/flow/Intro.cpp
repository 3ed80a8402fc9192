/*
 * Plays the intro clip and reports its progress through sequences that Show starts together: two
 * wait for fixed times, and one waits for the clip to end, switches the object off and runs the
 * end action. Show also takes two copies of the selected character's model from ObjectManager and
 * sets them under their parents. They stay there after the clip and go back at the next Show.
 */
#include "game/flow/Intro.h"

#include <string>
#include <utility>

#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/Character.h"

void Intro::Awake() { FindParts(); }

void Intro::FindParts() {
  animation = GetComponent<engine::Animation>();
  introCamera = Camera != nullptr ? Camera->GetComponent<engine::Camera>() : nullptr;
}

void Intro::Init(const engine::Color& color) {
  // Looks the camera up here if Awake has not done so yet.
  if (introCamera == nullptr) FindParts();
  if (introCamera != nullptr) introCamera->SetBackgroundColor(color);
}

void Intro::Show(engine::Action<> readyToStartAction, engine::Action<> endAction, engine::Action<> showTitleAction) {
  if (animation == nullptr) FindParts();
  // Shown again while it plays: it starts over, and the earlier show's
  // callbacks never run, so nobody is told twice.
  if (GetGameObject()->ActiveSelf()) {
    StopAllSequences();
    if (animation != nullptr) {
      animation->Stop();
      animation->Play();
    }
  }
  GetGameObject()->SetActive(true);
  StartSequence(ReadyToStartSequence(std::move(readyToStartAction)));
  StartSequence(EndSequence(std::move(endAction)));
  if (showTitleAction) StartSequence(ShowTitleSequence(std::move(showTitleAction)));
  if (Shark == nullptr) return;

  // The earlier show's copies go back before the fields are overwritten; otherwise they would pile
  // up under their parents.
  ReturnModels();
  Shark->SetActive(true);
  const int characterId = PlayerPrefsManager::SelectedCharacter();
  const engine::GameObject* prefab = ResourceManager::GetCharacterModel(characterId);
  if (prefab == nullptr) {
    engine::Log::Error("Intro.Show: no model for character " + std::to_string(characterId));
    // The sequences are already running, so the intro plays on without the copies.
    return;
  }
  slowModel = PlaceModel(*prefab, Slow);
  fastModel = PlaceModel(*prefab, Fast);
}

void Intro::ReturnModels() {
  if (slowModel != nullptr) ObjectManager::Push(slowModel);
  if (fastModel != nullptr) ObjectManager::Push(fastModel);
  // Cleared so that a later call cannot push the same copy twice.
  slowModel = nullptr;
  fastModel = nullptr;
}

engine::GameObject* Intro::PlaceModel(const engine::GameObject& prefab, engine::GameObject* parent) {
  engine::GameObject* model = ObjectManager::Pull(&prefab);
  if (model == nullptr) return nullptr;
  engine::Transform* t = model->GetTransform();
  // A missing Slow or Fast parent falls back to Shark, which Show has checked.
  t->SetParent(parent != nullptr ? parent->GetTransform() : Shark->GetTransform(), false);
  t->SetLocalPosition(ModelPos);
  t->SetLocalEulerAngles(ModelAngles);
  if (auto* character = model->GetComponent<::Character>()) {
    character->SetColor(PlayerPrefsManager::SelectedColor());
    character->Init(true);
  }
  // After Init, which sets a model's own scale back to one: the placement
  // values of the intro are what the scene asks for.
  t->SetLocalScale(ModelScale);
  model->SetActive(true);
  return model;
}

engine::Sequence Intro::ReadyToStartSequence(engine::Action<> action) {
  // Counted from Show. If the clip ends sooner, the object is switched off and the action does not
  // run.
  co_await engine::WaitForSeconds(ReadyToStartTime);
  action.Invoke();
}

engine::Sequence Intro::EndSequence(engine::Action<> action) {
  while (animation != nullptr && animation->IsPlaying()) co_await engine::NextFrame();
  // Deactivating stops the other two sequences where they wait; this one
  // runs on to its end within this step.
  GetGameObject()->SetActive(false);
  // Runs with the object already inactive, so a Show from inside it begins afresh instead of
  // taking the restart path.
  action.Invoke();
}

engine::Sequence Intro::ShowTitleSequence(engine::Action<> action) {
  co_await engine::WaitForSeconds(ShowTitleTime);
  action.Invoke();
}
