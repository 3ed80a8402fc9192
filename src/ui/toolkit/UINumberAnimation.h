#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/Text.h"

// Turns a text label into a counter: prefix, a whole number and suffix, and a
// short count from the number shown to a new one.
class UINumberAnimation : public engine::ComponentClone<UINumberAnimation> {
 public:
  // Stops a running count (it never finishes), stores the values and redraws
  // at once. An empty prefix or suffix adds nothing.
  void Init(std::int32_t number, std::string_view prefix, std::string_view suffix);
  // Replaces a running count with one from the number shown now to toNumber.
  // On an inactive object nothing starts and the label keeps its text.
  void StartAnimation(std::int32_t toNumber);
  // Switches the label's best-fit sizing.
  void SetBestFit(bool bestFit);
  // The number shown now; an intermediate value while a count runs.
  std::int32_t Number() const { return number; }

  void Awake() override;

  // The frame step of a count in real time; the delay is always game time.
  bool useRealTime = true;
  float animTime = 0.2f;
  float delayTime = 0.0f;
  engine::Ref<engine::Text> numberText;
  // Reused for every redraw, so a count does not build new strings.
  std::string textBuilder;
  std::string prefix;
  std::string suffix;
  std::int32_t number = 0;
  engine::SequenceHandle animationRoutine;

 private:
  engine::Sequence CountRoutine(std::int32_t toNumber);
  void RefreshText();
};
