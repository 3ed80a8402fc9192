#pragma once

// The small scene the program runs by default: a spinning object and a
// blinking light driven by a sequence, built from a template.
class DemoScene {
 public:
  static constexpr const char* kName = "demo";
  // Registers the scene's builder under kName.
  static void Register();
};
