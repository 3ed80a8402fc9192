/*
 * Runs one sequence on the world that repeatedly turns the canvas anchor's screen height into a
 * world height and shifts the camera by the difference. Show starts it in a slot; Stop ends it and
 * takes the shift away.
 */
#include "game/flow/CharacterScreenView.h"

#include "common/SequenceUtil.h"
#include "data/CanvasSpace.h"
#include "data/DeviceManager.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/flow/World.h"

void CharacterScreenView::Show(bool chaseInRise) {
  SequenceUtil::RunInSlot(&world, characterViewSequence, ViewSequence(chaseInRise));
}

void CharacterScreenView::Stop() {
  if (world.mainCamera != nullptr) world.mainCamera->additionalHeight = 0.0f;
  SequenceUtil::StopInSlot(&world, characterViewSequence);
}

engine::Sequence CharacterScreenView::ViewSequence(bool chaseInRise) {
  co_await engine::NextFrame();
  bool chase = false;
  float curPosY = 0.0f;
  while (true) {
    if (world.localPlayer == nullptr || world.mainCamera == nullptr ||
        world.CharacterPosInCharacterScreen == nullptr) {
      co_return;
    }
    const float y =
        CanvasSpace::GetScreenPosByCanvasPos(CanvasSpace::GetStandardCanvasPos(world.CharacterPosInCharacterScreen)).y;
    const float screenHeight = DeviceManager::ScreenHeight() > 0.0f ? DeviceManager::ScreenHeight() : 1.0f;
    const float viewY = world.mainCamera->ScreenSize().y;
    const float height = world.localPlayer->Height();
    // Takes the player's height as the middle of the view: with height 10, a view of 20 and y at
    // three quarters of the screen, 10 - 10 + 15 gives 15.
    characterViewHeight = height - 0.5f * viewY + (y / screenHeight) * viewY;
    const float previous = curPosY;
    curPosY = y;
    if (characterViewHeight > height) chase = true;
    if (chase && chaseInRise) {
      // Negative while the anchor is above the middle; at the first positive value the shift is
      // zeroed and the sequence ends.
      world.mainCamera->additionalHeight = height - characterViewHeight;
      if (world.mainCamera->additionalHeight > 0.0f) {
        world.mainCamera->additionalHeight = 0.0f;
        co_return;
      }
    } else if (chase && y - previous <= 0.0f) {
      // The anchor has stopped rising, so later passes chase it and this branch does not run
      // again.
      chaseInRise = true;
      co_await engine::WaitForSeconds(0.3);
      world.CharacterViewAnimEndAction.Invoke();
    }
    co_await engine::NextFrame();
  }
}
