/*
 * Builds a fixed table of creature specs once and hands out the same table to every caller. Small
 * helpers make the parts, wrappers around them change which surface a part shows, and Make joins
 * the parts with colours, mouth and tail motion into one spec. Build lists the creatures in id
 * order and then switches off single clip flags by index, so the order of the list is part of its
 * meaning. Lengths are in model units, with the head towards -z and the tail towards +z.
 */
#include "app/content/CreatureCatalog.h"

#include <utility>
#include <vector>

namespace {

using Shape = CreatureSpec::Shape;
using engine::Color;
using engine::Vector3;
using Surface = CreatureSpec::Surface;

// Parts show the fin colour unless they are wrapped in Coat or Mouth.
CreatureSpec::Part Ellipsoid(const char* name, Vector3 radii, Vector3 position, Vector3 euler = {}) {
  return {name, Shape::Ellipsoid, radii, position, euler, Surface::Fin};
}
// A box takes its full size while the body is given in radii, so the two don't compare directly:
// the shark's pectoral fins, 1.2 wide, reach 0.6 to each side, past a body that reaches 0.35.
CreatureSpec::Part Box(const char* name, Vector3 size, Vector3 position, Vector3 euler = {}) {
  return {name, Shape::Box, size, position, euler, Surface::Fin};
}
// Cones point along +z; a yaw of 180 turns them to the head's side.
CreatureSpec::Part Cone(const char* name, float radius, float length, Vector3 position, Vector3 euler = {}) {
  // The middle number of a cone's size is unused and stays zero; the length goes into z, the axis
  // the cone points along.
  return {name, Shape::Cone, {radius, 0.0f, length}, position, euler, Surface::Fin};
}
// Heads, snouts, bills and legs carry on the body's two colours.
CreatureSpec::Part Coat(CreatureSpec::Part part) {
  // The part comes in by value, so this changes a copy and passes it on. The shape helpers set Fin
  // themselves, which is why the wrapper has to go around them.
  part.surface = Surface::Coat;
  return part;
}
// A jaw hanging open below the head shows the inside of the mouth.
CreatureSpec::Part Mouth(CreatureSpec::Part part) {
  part.surface = Surface::Mouth;
  return part;
}

// An upright tail fin (sharks, fish) or flat flukes (whales, dolphins).
CreatureSpec::Part UprightTail(float height, float z) {
  // Thin in x and tall in y, with z as the middle of its 0.3 depth. The shark's tail at 1.05 runs
  // from 0.9 to 1.2 and so overlaps the body, which ends at 1.0, leaving no gap. The name must
  // stay "Tail", as the clips find the part by the path "Body/Tail".
  return Box("Tail", {0.06f, height, 0.3f}, {0, 0.05f, z});
}
CreatureSpec::Part Flukes(float width, float z) { return Box("Tail", {width, 0.06f, 0.3f}, {0, 0, z}); }

// Two eyes on the sides of the head: one slim band through the head whose
// ends stand out of the body on either side.
CreatureSpec::Part Eyes(Vector3 body) {
  // The band lies 0.3 of the body's height up and 0.6 of its length forward, where the body's
  // half-width is sqrt(1 - 0.09 - 0.36), about 0.74, of body.x. Taking 0.78 plus the radius clears
  // that for any body: the shark's surface is at 0.26 there and its band ends at 0.337.
  const float radius = 0.16f * body.y;
  CreatureSpec::Part part = Ellipsoid("Eyes", {0.78f * body.x + radius, radius, radius},
                                      {0, 0.3f * body.y, -0.6f * body.z});
  part.surface = Surface::Eye;
  return part;
}

CreatureSpec Make(const char* name, Vector3 body, std::vector<CreatureSpec::Part> parts, Color top,
                  Color bottom, Vector3 mouth, float mouthRadius, float swimPeriod, float tailSwing) {
  CreatureSpec spec;
  spec.name = name;
  spec.bodyRadii = body;
  spec.parts = std::move(parts);
  spec.top = top;
  spec.bottom = bottom;
  spec.mouthPosition = mouth;
  spec.mouthRadius = mouthRadius;
  // Period and swing set the character of the beat: the piranha is quickest with 0.6 and 30, the
  // whale slowest with 1.6 and 15.
  spec.motion.swimPeriod = swimPeriod;
  spec.motion.tailSwing = tailSwing;
  // The eyes follow from the body radii alone, so the lists in Build leave them out. They go in
  // after the move above, which would otherwise replace them, and are the last part of each
  // creature.
  spec.parts.push_back(Eyes(body));
  return spec;
}

// The position in this list is the creature's id and also picks its colour entry, so a new
// creature belongs at the end; one put in the middle would renumber all that follow.
std::vector<CreatureSpec> Build() {
  std::vector<CreatureSpec> all;
  all.push_back(
      Make("Shark", {0.35f, 0.4f, 1.0f},
           {UprightTail(0.7f, 1.05f), Box("DorsalFin", {0.05f, 0.45f, 0.3f}, {0, 0.45f, -0.05f}, {-25, 0, 0}),
            Box("PectoralFins", {1.2f, 0.04f, 0.25f}, {0, -0.15f, -0.2f})},
           {0.45f, 0.55f, 0.65f}, {0.95f, 0.95f, 0.95f}, {0, -0.1f, -0.95f}, 0.3f, 1.0f, 25.0f));
  all.push_back(Make("Hammerhead", {0.33f, 0.38f, 1.0f},
                     {UprightTail(0.7f, 1.05f), Coat(Box("Head", {0.9f, 0.12f, 0.22f}, {0, 0.02f, -0.92f})),
                      Box("DorsalFin", {0.05f, 0.5f, 0.3f}, {0, 0.45f, -0.05f}, {-25, 0, 0}),
                      Box("PectoralFins", {1.1f, 0.04f, 0.25f}, {0, -0.15f, -0.2f})},
                     {0.55f, 0.55f, 0.45f}, {0.9f, 0.9f, 0.85f}, {0, -0.12f, -0.95f}, 0.3f, 1.1f, 25.0f));
  all.push_back(Make("Piranha", {0.3f, 0.55f, 0.6f},
                     {UprightTail(0.55f, 0.7f), Mouth(Box("Jaw", {0.3f, 0.15f, 0.2f}, {0, -0.22f, -0.55f})),
                      Box("DorsalFin", {0.04f, 0.25f, 0.25f}, {0, 0.55f, 0.1f}, {-30, 0, 0})},
                     {0.35f, 0.4f, 0.45f}, {0.85f, 0.2f, 0.15f}, {0, -0.2f, -0.6f}, 0.25f, 0.6f, 30.0f));
  all.push_back(Make("Dolphin", {0.35f, 0.38f, 1.0f},
                     {Flukes(0.7f, 1.05f), Coat(Cone("Beak", 0.1f, 0.35f, {0, -0.05f, -0.92f}, {0, 180, 0})),
                      Box("DorsalFin", {0.05f, 0.35f, 0.3f}, {0, 0.42f, 0.05f}, {-30, 0, 0})},
                     {0.5f, 0.6f, 0.7f}, {0.85f, 0.88f, 0.9f}, {0, -0.08f, -1.15f}, 0.25f, 0.9f, 20.0f));
  all.push_back(Make("Orca", {0.45f, 0.5f, 1.1f},
                     {Flukes(0.9f, 1.15f), Box("DorsalFin", {0.06f, 0.8f, 0.3f}, {0, 0.75f, 0}, {-10, 0, 0}),
                      Box("PectoralFins", {1.3f, 0.05f, 0.3f}, {0, -0.25f, -0.3f})},
                     {0.08f, 0.08f, 0.1f}, {0.97f, 0.97f, 0.97f}, {0, -0.1f, -1.05f}, 0.35f, 1.2f, 18.0f));
  all.push_back(Make("Swordfish", {0.28f, 0.35f, 0.95f},
                     {UprightTail(0.8f, 1.0f), Coat(Cone("Sword", 0.05f, 0.9f, {0, 0, -0.9f}, {0, 180, 0})),
                      Box("DorsalFin", {0.04f, 0.6f, 0.5f}, {0, 0.5f, -0.2f}, {-15, 0, 0})},
                     {0.2f, 0.3f, 0.55f}, {0.8f, 0.82f, 0.85f}, {0, -0.05f, -0.95f}, 0.25f, 0.8f, 28.0f));
  all.push_back(Make("Whale", {0.6f, 0.55f, 1.4f},
                     {Flukes(1.2f, 1.5f), Box("PectoralFins", {1.6f, 0.04f, 0.3f}, {0, -0.3f, -0.4f})},
                     {0.3f, 0.4f, 0.55f}, {0.65f, 0.7f, 0.75f}, {0, -0.15f, -1.35f}, 0.45f, 1.6f, 15.0f));
  // No upright fin or flukes here: a coat-coloured cone takes the name "Tail" instead, so the same
  // clips can beat it. The snout runs from -0.85 to -1.45, which puts the mouth at -1.4, near its
  // tip and well ahead of the body's end at -1.0.
  all.push_back(
      Make("Crocodile", {0.4f, 0.25f, 1.0f},
           {Coat(Cone("Tail", 0.2f, 0.9f, {0, 0, 0.85f})),
            Coat(Box("Snout", {0.35f, 0.15f, 0.6f}, {0, -0.02f, -1.15f})),
            Coat(Box("FrontLegs", {1.0f, 0.08f, 0.2f}, {0, -0.15f, -0.5f})),
            Coat(Box("BackLegs", {1.0f, 0.08f, 0.2f}, {0, -0.15f, 0.5f}))},
           {0.3f, 0.45f, 0.2f}, {0.75f, 0.75f, 0.5f}, {0, -0.05f, -1.4f}, 0.3f, 1.3f, 22.0f));
  all.push_back(Make("Barracuda", {0.2f, 0.25f, 1.1f},
                     {UprightTail(0.5f, 1.15f), Coat(Cone("Jaw", 0.12f, 0.35f, {0, -0.03f, -1.05f}, {0, 180, 0})),
                      Box("DorsalFin", {0.03f, 0.25f, 0.25f}, {0, 0.3f, 0.2f}, {-30, 0, 0})},
                     {0.5f, 0.55f, 0.6f}, {0.9f, 0.92f, 0.95f}, {0, -0.05f, -1.3f}, 0.2f, 0.7f, 26.0f));
  all.push_back(Make("Anglerfish", {0.55f, 0.5f, 0.6f},
                     {UprightTail(0.45f, 0.7f), Mouth(Box("Jaw", {0.6f, 0.15f, 0.25f}, {0, -0.25f, -0.5f})),
                      Box("LureStalk", {0.03f, 0.03f, 0.5f}, {0, 0.6f, -0.45f}, {-40, 0, 0}),
                      Coat(Ellipsoid("Lure", {0.08f, 0.08f, 0.08f}, {0, 0.8f, -0.7f}))},
                     {0.3f, 0.2f, 0.15f}, {0.45f, 0.35f, 0.3f}, {0, -0.2f, -0.6f}, 0.35f, 1.0f, 20.0f));
  all.push_back(
      Make("Moray", {0.18f, 0.22f, 1.5f},
           {Coat(Cone("Tail", 0.15f, 0.6f, {0, 0, 1.4f})), Box("DorsalFin", {0.03f, 0.12f, 2.4f}, {0, 0.22f, 0})},
           {0.35f, 0.45f, 0.15f}, {0.6f, 0.65f, 0.3f}, {0, -0.05f, -1.5f}, 0.2f, 1.4f, 35.0f));
  all.push_back(
      Make("Megalodon", {0.55f, 0.6f, 1.5f},
           {UprightTail(0.9f, 1.55f), Box("DorsalFin", {0.07f, 0.7f, 0.45f}, {0, 0.65f, -0.1f}, {-25, 0, 0}),
            Box("PectoralFins", {1.8f, 0.06f, 0.35f}, {0, -0.25f, -0.3f})},
           {0.3f, 0.35f, 0.4f}, {0.85f, 0.85f, 0.85f}, {0, -0.15f, -1.45f}, 0.45f, 1.3f, 22.0f));

  // Some creatures keep a few of the shared clips; the graph plays those for them.
  all[6].ownJump = false;    // whale
  // The indices count the pushes above from zero, so 7 is the eighth creature. They don't follow a
  // creature that moves, and have to be changed along with the order. Flags not named here keep
  // their default of true.
  all[7].ownSwim = false;    // crocodile
  all[10].ownShake = false;  // moray
  return all;
}

}  // namespace

const std::vector<CreatureSpec>& CreatureCatalog::All() {
  // Built on the first call, and by one thread only even if several arrive together. The table is
  // const and lives until the program ends, so references to its entries stay valid.
  static const std::vector<CreatureSpec> all = Build();
  return all;
}
