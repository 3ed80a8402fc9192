#pragma once

namespace engine {

// The screen the game draws on: native and current size, density and
// orientation, and whether it may go to sleep. This base describes a
// portrait phone screen; back ends replace it.
class DisplayService {
 public:
  virtual ~DisplayService() = default;

  // Size of the physical display in pixels, whatever the render size.
  virtual int NativeWidth() const;
  virtual int NativeHeight() const;
  // Size the game currently renders at, in pixels.
  virtual int Width() const;
  virtual int Height() const;
  // Dots per inch; 0 when the platform does not know.
  virtual float Dpi() const;
  virtual bool IsLandscape() const;

  // True keeps the screen on while the game runs.
  virtual void SetKeepAwake(bool keepAwake);
  virtual bool KeepAwake() const;

 private:
  bool keepAwake_ = false;
};

}  // namespace engine
