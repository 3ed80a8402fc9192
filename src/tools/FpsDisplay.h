#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/TextAnchor.h"
#include "engine/scene/ComponentClone.h"

// Scene data of the frame-rate display.
struct FpsDisplaySettings {
  // Divisor of the screen height for the text size; 0 reads as 50.
  int fontSize = 0;
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  engine::TextAnchor anchor = engine::TextAnchor::UpperLeft;
};

// Writes the smoothed frame time and frame rate over the screen with the
// immediate-mode pass, as a development aid.
class FpsDisplay : public engine::ComponentClone<FpsDisplay>, public FpsDisplaySettings {
 public:
  static constexpr int kDefaultFontSize = 50;

  FpsDisplay() = default;
  FpsDisplay(const FpsDisplay& o) : ComponentClone(o), FpsDisplaySettings(o) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float AverageDeltaTime() const { return averageDeltaTime; }
  // "16.7ms(60fps)" for an average of 1/60 s; before any frame was measured
  // the rate reads 0 instead of dividing by zero.
  static void FormatText(float averageDelta, std::string& out);
  // The text size for a screen of that height.
  int FontSizeFor(int screenHeight) const;
  const std::string& LastText() const { return text; }
  const engine::GUIStyle& Style() const { return style; }

 private:
  void Draw();

  float averageDeltaTime = 0.0f;
  engine::GUIStyle style;
  std::string text;
  engine::ActionId pass;
};
