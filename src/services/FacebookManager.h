#pragma once

#include <memory>

#include "engine/scene/ComponentClone.h"
#include "services/SocialService.h"

// Brings up the social network's SDK and tells it of each activation of the
// app; while the SDK's own screens cover the game, the game's time stands
// still.
class FacebookManager : public engine::ComponentClone<FacebookManager> {
 public:
  // The SDK every manager talks to; null puts the do-nothing base back.
  static void SetService(std::shared_ptr<SocialService> service);
  static SocialService& Service();

  // Whether the SDK holds the game's time still now.
  static bool IsGameHidden();

  void Awake() override;

  static void ResetForTests();
};
