#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"

class ResourceManager;

// The short particle effects of the actors (the level-up glow, the foam and
// bubbles where a creature leaves or falls back into the water, the blood of
// a bite) and the advert level-up button that floats over the local player,
// as templates put into the resource registry; the effects are also made
// ready in the pool, so a match spawns them without creating objects.
class Effects {
 public:
  // The look of one burst: a short emission at a high rate from the origin.
  struct BurstLook {
    std::string name;
    engine::Color from;
    engine::Color to;
    float startSize = 0.3f;
    float startSpeed = 2.0f;
    float startLifetime = 0.6f;
    // Particles of one burst, emitted over the duration.
    int count = 12;
    float duration = 0.2f;
    float gravityModifier = 0.0f;
    // Particles that stay where they were emitted while the effect moves.
    bool worldSpace = true;
    // Glows (added light) instead of covering what lies behind.
    bool additive = false;
  };

  static constexpr const char* kLevelUpName = "LevelUpEffect";
  static constexpr const char* kFoamUpName = "FoamUpEffect";
  static constexpr const char* kDownBubbleName = "DownBubbleEffect";
  static constexpr const char* kEatBloodName = "EatBloodEffect";
  static constexpr const char* kGroundFoamUpName = "GroundFoamUpEffect";
  static constexpr const char* kGroundDownBubbleName = "GroundDownBubbleEffect";
  static constexpr const char* kAdLevelUpName = "AdLevelUp";
  // Children of the advert level-up template.
  static constexpr const char* kAdLevelUpBackName = "Back";
  static constexpr const char* kAdLevelUpWarpName = "Warp";
  static constexpr const char* kAdLevelUpButtonName = "Button";
  static constexpr const char* kAdLevelUpLabelName = "Label";
  static constexpr const char* kAdLevelUpText = "+3 LV";

  // A template of one particle system on its root that plays only when asked.
  static engine::GameObject* BuildBurst(const BurstLook& look);
  // A world-space canvas: the back image with its warp graphic, and a button
  // with its label beside it, so flipping the back does not mirror the text.
  static engine::GameObject* BuildAdLevelUp();

  // Sets the registry's effect fields and the advert level-up template, and
  // fills the pool (when there is one) with the effects.
  static void Fill(ResourceManager& registry);
};
