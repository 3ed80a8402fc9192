/*
 * Keeps two sets of background groups passing the local player, one crossing sideways and one
 * moving up or down. A group's active flag is the hand-over: a spawning sequence shows a hidden
 * group near the player and stores its speed, and MoveBackgroundGroups moves it until it leaves
 * the area round the camera, then hides it for reuse. Groups and speeds are matched by index.
 * FindBackgroundGroups has to run first, then MeasureScreenSizes, then StartSpawning, which takes
 * the measured sizes; HideGroups makes all groups available to the sequences.
 */
#include "game/flow/BackgroundDecoration.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

void BackgroundDecoration::MeasureScreenSizes() {
  MainCamera* camera = world.Camera();
  if (camera == nullptr) return;
  // The first group's depth stands for its whole set. An empty set, or a missing camera, leaves
  // the earlier size in place.
  if (!fishGroups.empty()) {
    fishGroupScreenSize =
        camera->ScreenWorldSizeWithAdditionalLength(std::fabs(fishGroups.front()->GetTransform()->LocalPosition().z));
  }
  if (!manGroups.empty()) {
    manGroupScreenSize =
        camera->ScreenWorldSizeWithAdditionalLength(std::fabs(manGroups.front()->GetTransform()->LocalPosition().z));
  }
}

void BackgroundDecoration::HideGroups() {
  for (engine::Animation* group : fishGroups) group->GetGameObject()->SetActive(false);
  for (engine::Animation* group : manGroups) group->GetGameObject()->SetActive(false);
}

// The sequences get pointers to the lists but a copy of the screen size, so a later
// MeasureScreenSizes reaches the mover at once and the spawning only after another start.
void BackgroundDecoration::StartSpawning() {
  SequenceUtil::RunInSlot(&world, fishGroupSequence,
                          BackgroundGroupSequence(&fishGroups, &fishGroupSpeeds, true, fishGroupScreenSize));
  SequenceUtil::RunInSlot(&world, manGroupSequence,
                          BackgroundGroupSequence(&manGroups, &manGroupSpeeds, false, manGroupScreenSize));
}

// Groups already on show stay active; the mover still carries them out of view and hides them.
void BackgroundDecoration::StopSpawning() {
  SequenceUtil::StopInSlot(&world, fishGroupSequence);
  SequenceUtil::StopInSlot(&world, manGroupSequence);
}

// Call this while spawning is stopped: a running sequence keeps an index into these lists from
// frame to frame.
void BackgroundDecoration::FindBackgroundGroups() {
  fishGroups.clear();
  manGroups.clear();
  fishGroupSlots.clear();
  if (engine::Transform* root = world.GetTransform()->Find("Background_Pish")) {
    root->GetGameObject()->GetComponentsInChildren(fishGroups, true);
  }
  fishGroupSpeeds.assign(fishGroups.size(), 0.0f);
  for (engine::Animation* group : fishGroups) {
    std::vector<engine::GameObject*> slots;
    engine::Transform* own = group->GetTransform();
    // The placeholder has to go immediately. If it were still a child when FillBackgroundFish
    // runs, it would be pushed to the pool as if it were a pooled model.
    for (int i = 0; i < own->ChildCount(); ++i) {
      engine::Transform* slot = own->GetChild(i);
      slots.push_back(slot->GetGameObject());
      // The scene's placeholders make room for the pooled models Init puts there.
      if (slot->ChildCount() > 0) engine::DestroyImmediate(slot->GetChild(0)->GetGameObject());
    }
    fishGroupSlots.push_back(std::move(slots));
  }
  if (engine::Transform* root = world.GetTransform()->Find("Background_Man")) {
    root->GetGameObject()->GetComponentsInChildren(manGroups, true);
  }
  manGroupSpeeds.assign(manGroups.size(), 0.0f);
}

void BackgroundDecoration::FillBackgroundFish() {
  if (world.curStage == nullptr) return;
  for (std::size_t i = 0; i < fishGroupSlots.size(); ++i) {
    // The stage loader checks these numbers; a stage built another way may still be short.
    if (i >= world.curStage->FishModels.size()) {
      engine::Log::Error("World.Init: stage " + world.curStage->GetGameObject()->Name() +
                         " names no fish model for group " + std::to_string(i));
      break;
    }
    // Stage model numbers count from 1 and the lookup from 0, so number 3 fetches index 2. Group i
    // uses entry i for all of its slots.
    const engine::GameObject* prefab = ResourceManager::GetFishModel(world.curStage->FishModels[i] - 1);
    if (prefab == nullptr) continue;
    for (engine::GameObject* slot : fishGroupSlots[i]) {
      engine::Transform* holder = slot->GetTransform();
      // A refill for another stage first returns the earlier model, so a slot does not collect
      // several fish.
      if (holder->ChildCount() > 0) ObjectManager::Push(holder->GetChild(0)->GetGameObject());
      engine::GameObject* copy = ObjectManager::Pull(prefab);
      if (copy == nullptr) continue;
      copy->SetActive(true);
      engine::Transform* fish = copy->GetTransform();
      fish->SetParent(holder, false);
      // The group carries this fish, so its own Fish component is switched off. The pose is then
      // set afresh because a pooled copy may keep the one from its last use.
      if (Fish* component = copy->GetComponent<Fish>()) component->SetEnabled(false);
      fish->SetLocalPosition(engine::Vector3::Zero());
      fish->SetLocalRotation(engine::Quaternion::Identity());
      fish->SetLocalScale(prefab->GetTransform()->LocalScale());
      if (fish->ChildCount() > 0) {
        engine::Transform* model = fish->GetChild(0);
        model->SetLocalPosition(engine::Vector3::Zero());
        model->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        model->SetLocalScale(engine::Vector3::One());
      }
    }
  }
}

engine::Sequence BackgroundDecoration::BackgroundGroupSequence(std::vector<engine::Animation*>* groups,
                                                               std::vector<float>* speeds, bool horizontal,
                                                               engine::Vector2 screenSize) {
  // Time keeps adding up while the next group is still on show, and only one interval is taken off
  // per spawn. After 6 seconds of waiting on an interval of 1.5, 4.5 remain, so the following
  // groups can appear in quick succession.
  float curTime = 0.0f;
  float interval = engine::Random::Range(1.0f, 2.0f);
  std::size_t curIndex = 0;
  bool first = true;
  std::vector<engine::Animator*> animators;
  while (true) {
    if (!first) curTime += engine::Time::DeltaTime();
    first = false;
    // Groups take strict turns: if the one at curIndex is still active, the sequence waits for it
    // even when others are hidden. The empty test also guards the indexing and the modulo below.
    if (!groups->empty() && world.localPlayer != nullptr && world.mainCamera != nullptr && curTime > interval &&
        !(*groups)[curIndex]->GetGameObject()->ActiveSelf()) {
      engine::Animation* group = (*groups)[curIndex];
      curTime -= interval;
      interval = engine::Random::Range(1.0f, 2.0f);
      group->GetGameObject()->SetActive(true);
      // The group appears on the side the player is heading for, 0.7 screen widths away: 14 units
      // for a width of 20.
      const float s = engine::Mathf::Sign(world.localPlayer->MoveDirection.x);
      const float spread = horizontal ? 0.2f : 0.5f;
      engine::Vector3 position =
          world.localPlayer->GetTransform()->Position() + engine::Vector3::Right() * s * screenSize.x * 0.7f +
          engine::Vector3::Up() *
              engine::Random::Range(-spread * world.mainCamera->ScreenSize().y, spread * screenSize.y);
      position.z = horizontal ? 8.0f : 13.0f;
      group->GetTransform()->SetPosition(position);
      group->GetGameObject()->GetComponentsInChildren(animators);
      for (engine::Animator* animator : animators) {
        animator->SetFloat("MoveSpeed", 1.0f);
        // Restarting the current state at a random point of its cycle keeps the members of a group
        // from moving in step.
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, engine::Random::Range(0.0f, 1.0f));
        if (!horizontal) {
          animator->SetTrigger("Swim2");
          animator->SetFloat("MoveSpeed", engine::Random::Range(0.9f, 1.1f));
          animator->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
        }
      }
      float speed = 0.0f;
      // The direction is a coin toss. With the player moving right, a right-going group gets 0.8
      // and a left-going one -0.1.
      if (horizontal) {
        speed = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
        const float moving = world.localPlayer->MoveDirection.x;
        const bool same = (speed > 0.0f && moving > 0.0f) || (speed < 0.0f && moving < 0.0f);
        speed *= same ? 0.8f : 0.1f;
      } else {
        // The group heads toward the player's height: down if it appeared above, up otherwise.
        // Range yields 1 or 2, so the speed is 0.2 or 0.4 either way.
        const float below = world.localPlayer->GetTransform()->Position().y < position.y ? -1.0f : 1.0f;
        speed = below * static_cast<float>(engine::Random::Range(1, 3)) * 0.2f;
      }
      (*speeds)[curIndex] = speed;
      curIndex = (curIndex + 1) % groups->size();
    }
    // Reached on every pass, spawn or not; without it the endless loop would never give the frame
    // back.
    co_await engine::NextFrame();
  }
}

void BackgroundDecoration::MoveAllBackgroundGroups() {
  MoveBackgroundGroups(fishGroups, fishGroupSpeeds, true, fishGroupScreenSize);
  MoveBackgroundGroups(manGroups, manGroupSpeeds, false, manGroupScreenSize);
}

void BackgroundDecoration::MoveBackgroundGroups(std::vector<engine::Animation*>& groups, std::vector<float>& speeds,
                                                bool horizontal, engine::Vector2 screenSize) {
  if (world.mainCamera == nullptr) return;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    engine::GameObject* object = groups[i]->GetGameObject();
    if (!object->ActiveSelf()) continue;
    engine::Transform* own = groups[i]->GetTransform();
    // Hiding the group is what lets its sequence use it again. The area is twice the screen size
    // because groups start well to the side of the player.
    if (!world.mainCamera->CheckObjectInsideArea(own->Position(), screenSize * 2.0f)) {
      object->SetActive(false);
      continue;
    }
    // Outside the title state the direction stays but the pace becomes 10, so 0.8 turns into 10
    // and -0.1 into -10. The stored speed is overwritten, so a group still on show keeps that pace
    // if the title state returns.
    if (!world.mainCamera->IsTitleState()) speeds[i] = engine::Mathf::Sign(speeds[i]) * 10.0f;
    const bool positive = speeds[i] >= 0.0f;
    // The sign of the speed sets the heading: a negative one gives a sideways group a half turn
    // about y, and a vertical group a half turn about z, which puts it upside down.
    own->SetLocalRotation(
        positive ? engine::Quaternion::Identity()
                 : engine::Quaternion::Euler(0.0f, horizontal ? 180.0f : 0.0f, horizontal ? 0.0f : 180.0f));
    own->SetPosition(own->Position() + (horizontal ? engine::Vector3::Right() : engine::Vector3::Up()) * speeds[i] *
                                           engine::Time::FixedDeltaTime());
  }
}
