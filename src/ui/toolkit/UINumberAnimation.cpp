/*
 * Counts a label from its current number to a new one by interpolating over animTime and redrawing
 * each frame. The number field is both the value shown and the start of the next count, so a count
 * that replaces a running one carries on from the intermediate value. Drawing goes through
 * RefreshText, which joins prefix, digits and suffix in one reused buffer.
 */
#include "ui/toolkit/UINumberAnimation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/SequenceUtil.h"
#include "engine/sequence/NextFrame.h"
#include "ui/toolkit/AnimationTiming.h"

namespace {

constexpr std::size_t kBuilderCapacity = 64;

}  // namespace

void UINumberAnimation::Awake() {
  numberText = GetComponent<engine::Text>();
  textBuilder.reserve(kBuilderCapacity);
}

void UINumberAnimation::Init(std::int32_t value, std::string_view newPrefix, std::string_view newSuffix) {
  // Stopped before the new value is stored, or a running count would overwrite it on its next
  // frame.
  StopAllSequences();
  number = value;
  prefix.assign(newPrefix);
  suffix.assign(newSuffix);
  RefreshText();
}

void UINumberAnimation::StartAnimation(std::int32_t toNumber) {
  SequenceUtil::RunInSlot(this, animationRoutine, CountRoutine(toNumber));
}

void UINumberAnimation::SetBestFit(bool bestFit) {
  if (numberText == nullptr) numberText = GetComponent<engine::Text>();
  if (numberText != nullptr) numberText->SetResizeTextForBestFit(bestFit);
}

engine::Sequence UINumberAnimation::CountRoutine(std::int32_t toNumber) {
  float elapsed = 0.0f;
  // Double precision: a float holds integers exactly only up to 2^24, and
  // the difference of two int32 values may not fit an int32.
  const double from = number;
  if (delayTime != 0.0f) co_await SequenceUtil::Wait(delayTime, false);
  for (;;) {
    // Tested before the division, so an animTime of 0 jumps straight to toNumber.
    if (elapsed >= animTime) {
      number = toNumber;
      RefreshText();
      co_return;
    }
    // Counting from 10 to 20 over 0.2 s, an elapsed time of 0.05 s gives 12.5, shown as 12.
    double value = from + (static_cast<double>(toNumber) - from) * (static_cast<double>(elapsed) / animTime);
    // clamp lets NaN through, and converting NaN or an out-of-range double to an integer is
    // undefined behaviour.
    if (std::isnan(value)) value = from;
    value = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    number = static_cast<std::int32_t>(std::trunc(value));
    RefreshText();
    co_await engine::NextFrame();
    elapsed += AnimationTiming::FrameTime(useRealTime);
  }
}

void UINumberAnimation::RefreshText() {
  // Init may come before the first activation, when nothing is captured yet.
  if (numberText == nullptr) numberText = GetComponent<engine::Text>();
  if (textBuilder.capacity() < kBuilderCapacity) textBuilder.reserve(kBuilderCapacity);
  textBuilder.clear();
  textBuilder.append(prefix);
  char digits[16];
  // The longest int32 text, -2147483648, takes 11 characters and fits. to_chars writes no
  // terminator, so the end pointer bounds the append.
  const auto result = std::to_chars(digits, digits + sizeof(digits), number);
  textBuilder.append(digits, result.ptr);
  textBuilder.append(suffix);
  if (numberText != nullptr) numberText->SetText(textBuilder);
}
