#pragma once

class ResourceManager;

// Puts the creatures into the resource registry: a model template per
// creature in character-id order, the colour entry paired with each, the
// locked-character look, the three rank crowns and the locked-stage look.
// Templates are made in the active scene, so it runs while the game scene
// is built.
class CharacterContent {
 public:
  static void Fill(ResourceManager& registry);
};
