#pragma once

namespace engine {

// What a UI element tells layout groups and size fitters about the size it
// wants. Layout asks CalculateLayoutInput* first (horizontal before vertical),
// then reads the values; an element with a higher priority wins per value,
// and a negative value means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1.0f; }
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
  virtual int LayoutPriority() const { return 0; }
};

// Layout that drives rectangles: groups place their children, fitters their own element.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller that places its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// A controller that sizes its own element (content size fitters).
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave out when it says so.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
