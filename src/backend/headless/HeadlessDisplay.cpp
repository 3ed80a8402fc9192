/*
 * Checks and stores the screen sizes and density a test sets. A size is taken or refused as a
 * pair, so 0x1920 changes neither side, while a bad density is replaced by 0.
 */
#include "backend/headless/HeadlessDisplay.h"

#include <string>

#include "engine/core/Log.h"

namespace backend::headless {
namespace {

bool CheckSize(int width, int height) {
  if (width > 0 && height > 0) return true;
  engine::Log::Error("HeadlessDisplay: invalid size " + std::to_string(width) + "x" +
                     std::to_string(height));
  return false;
}

}  // namespace

void HeadlessDisplay::SetSize(int width, int height) {
  if (!CheckSize(width, height)) return;
  nativeWidth_ = width_ = width;
  nativeHeight_ = height_ = height;
}

void HeadlessDisplay::SetRenderSize(int width, int height) {
  if (!CheckSize(width, height)) return;
  width_ = width;
  height_ = height;
}

void HeadlessDisplay::SetNativeSize(int width, int height) {
  if (!CheckSize(width, height)) return;
  nativeWidth_ = width;
  nativeHeight_ = height;
}

void HeadlessDisplay::SetDpi(float dpi) {
  // Negated rather than written as dpi < 0, so that NaN, which fails every ordered comparison, is
  // caught too.
  if (!(dpi >= 0.0f)) {
    engine::Log::Error("HeadlessDisplay: invalid dpi " + std::to_string(dpi));
    dpi = 0.0f;
  }
  dpi_ = dpi;
}

}  // namespace backend::headless
