#pragma once

namespace engine {

class RectTransform;

// Reads the layout values of an element: of all enabled layout elements on
// its object, the one with the highest priority that has an opinion (a value
// of 0 or more) decides; among equal priorities the largest value wins. An
// element without any opinion reads 0.
struct LayoutUtility {
  LayoutUtility() = delete;

  // axis 0 is horizontal, 1 vertical.
  static float GetMinSize(const RectTransform& rect, int axis);
  // Never less than the min size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
  // True when an enabled component of the element asks layout groups to leave it out.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
