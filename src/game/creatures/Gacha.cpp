#include "game/creatures/Gacha.h"

#include <string>
#include <utility>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/Character.h"

void Gacha::Awake() { animation = GetComponent<engine::Animation>(); }

bool Gacha::OnMessage(std::string_view name) {
  if (name != kEndAnimEvent) return false;
  EndAnim();
  return true;
}

void Gacha::ReturnModel() {
  if (character == nullptr) return;
  ObjectManager::Push(character->GetGameObject());
  character = nullptr;
}

void Gacha::Show(int characterId, engine::Action<> onEnd) {
  if (animation == nullptr) animation = GetComponent<engine::Animation>();
  ReturnModel();
  const engine::GameObject* prefab = ResourceManager::GetCharacterModel(characterId);
  if (prefab == nullptr) {
    engine::Log::Error("Gacha.Show: no model for character " + std::to_string(characterId));
  } else {
    engine::GameObject* model = ObjectManager::Pull(prefab);
    engine::Transform* t = model->GetTransform();
    t->SetParent(modelParent != nullptr ? modelParent.Get() : GetTransform(), false);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    model->SetActive(true);
    character = model->GetComponent<::Character>();
    if (character != nullptr) {
      character->SetColor(characterId);
      character->Init(true);
      // After Init, which puts a local player's model on its own layer: the
      // reveal's camera sees the reveal's layer only.
      character->SetModelsLayer(GetGameObject()->Layer());
    }
  }
  revealing = true;
  endAction = std::move(onEnd);
  const bool wasActive = GetGameObject()->ActiveSelf();
  GetGameObject()->SetActive(true);
  if (cam != nullptr) cam->SetActive(true);
  // The animation starts as its object turns on; a reveal started again
  // while the object stayed on plays from its start too.
  if (wasActive && animation != nullptr) {
    animation->Stop();
    animation->Play();
  }
  SequenceUtil::RunInSlot(this, watchRoutine, WatchSequence());
}

void Gacha::EndAnim() {
  ReturnModel();
  if (cam != nullptr) cam->SetActive(false);
  if (!revealing) return;
  revealing = false;
  endAction.Invoke();
}

engine::Sequence Gacha::WatchSequence() {
  while (animation != nullptr && animation->IsPlaying()) co_await engine::NextFrame();
  // An animation that stopped without reaching its event (cut short, or
  // made without one) still ends the reveal, so the menus waiting on it
  // are never left locked.
  if (revealing) EndAnim();
  GetGameObject()->SetActive(false);
}
