/*
 * Update keeps a smoothed frame time, and Draw formats it and writes it as a label over the whole
 * display. Draw is registered with the immediate-mode pass in OnEnable and removed in OnDisable,
 * so a disabled display draws nothing.
 */
#include "tools/FpsDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/platform/Platform.h"
#include "engine/ui/ImmediateGui.h"

void FpsDisplay::Awake() {
  if (fontSize == 0) fontSize = kDefaultFontSize;
  style = engine::GUIStyle();
  // Room for the usual text, so refilling the same string in each Draw needs no new allocation.
  text.reserve(32);
}

void FpsDisplay::OnEnable() {
  pass = engine::ImmediateGui::Add([this] { Draw(); });
}

void FpsDisplay::OnDisable() {
  engine::ImmediateGui::Remove(pass);
  pass = {};
}

void FpsDisplay::Update() {
  // Moves a tenth of the way to the latest frame: an average of 20 ms and a frame of 30 ms give 21
  // ms. Starting from 0, the average climbs over the first frames.
  averageDeltaTime += (engine::Time::UnscaledDeltaTime() - averageDeltaTime) * 0.1f;
}

void FpsDisplay::FormatText(float averageDelta, std::string& out) {
  const float milliseconds = averageDelta * 1000.0f;
  const float rate = averageDelta > 0.0f ? 1.0f / averageDelta : 0.0f;
  char buffer[48];
  const int length = std::snprintf(buffer, sizeof buffer, "%.1fms(%.0ffps)", static_cast<double>(milliseconds),
                                   static_cast<double>(std::round(rate)));
  out.assign(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

int FpsDisplay::FontSizeFor(int screenHeight) const {
  const int divisor = fontSize != 0 ? fontSize : kDefaultFontSize;
  // A larger fontSize means smaller text: a height of 1080 with 50 gives 2160 / 50 = 43 in whole
  // numbers.
  return (screenHeight * 2) / divisor;
}

void FpsDisplay::Draw() {
  const int width = engine::Platform::Display().Width();
  const int height = engine::Platform::Display().Height();
  const engine::Rect rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  style.alignment = anchor;
  style.fontSize = FontSizeFor(height);
  style.textColor = engine::Color(red, green, blue, 1.0f);
  FormatText(averageDeltaTime, text);
  engine::ImmediateGui::Label(rect, text, style);
}
