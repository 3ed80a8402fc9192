/*
 * Stores the current and native screen sizes, keeping each side at 1 or more and the density at 0
 * or more.
 */
#include "backend/desktop/DesktopDisplay.h"

#include <algorithm>

namespace backend::desktop {

// The native size copies the already raised width_ and height_, which are declared before it.
DesktopDisplay::DesktopDisplay(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), nativeWidth_(width_), nativeHeight_(height_) {}

void DesktopDisplay::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void DesktopDisplay::SetNative(int width, int height, float dpi) {
  nativeWidth_ = std::max(width, 1);
  nativeHeight_ = std::max(height, 1);
  dpi_ = std::max(dpi, 0.0f);
}

}  // namespace backend::desktop
