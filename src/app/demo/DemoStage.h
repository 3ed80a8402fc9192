#pragma once

// What the demo scene shows through the renderer: a camera over a lit
// still life of the art kit's solids on a floor, fog, rising bubbles, a
// trail, a flare, and a UI panel with a title. Its centre object and the
// sky colour are what the screenshot test checks.
class DemoStage {
 public:
  DemoStage() = delete;

  // The camera's clear colour, seen at the corners of the picture.
  static constexpr float kSky[3] = {0.36f, 0.62f, 0.86f};
  // The colour of the sphere in the middle of the picture.
  static constexpr float kCentre[3] = {0.95f, 0.45f, 0.1f};

  // Builds the objects into the scene being loaded.
  static void Build();
};
