#pragma once

#include <string>
#include <vector>

#include "app/content/CreatureAnimation.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// How one playable creature is built: its body and the parts on it, its
// paired colours, its mouth and which of the shared clips it replaces. The
// head points to -z, so the creature faces right at a yaw of -90 degrees.
struct CreatureSpec {
  enum class Shape { Ellipsoid, Box, Cone };
  // What a part's faces show: the coat (the top colour on the faces turned
  // up, the bottom colour on those turned down, as on the body), the fin
  // colour, the mouth's or the eyes'.
  enum class Surface { Coat, Fin, Mouth, Eye };

  // A mesh part below the body. For an ellipsoid size holds the radii, for a
  // box the full size, for a cone (radius, unused, length).
  struct Part {
    std::string name;
    Shape shape = Shape::Box;
    engine::Vector3 size;
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
    Surface surface = Surface::Fin;
  };

  std::string name;
  // The body's radii; the body is the model's first mesh.
  engine::Vector3 bodyRadii;
  // Every creature has one part named "Tail", which the clips beat.
  std::vector<Part> parts;
  // The colour entry of the same number as the creature.
  engine::Color top;
  engine::Color bottom;
  engine::Vector3 mouthPosition;
  float mouthRadius = 0.3f;
  CreatureAnimation::Motion motion;
  // Which of the six shared clips the creature plays its own version of.
  bool ownSwim = true;
  bool ownJump = true;
  bool ownGround = true;
  bool ownAttack = true;
  bool ownShake = true;
  bool ownDeath = true;
};
