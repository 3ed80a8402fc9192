#pragma once

#include <typeinfo>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Canvas;
}  // namespace engine

// The root of a scene's screens: when it is created it makes every screen
// from its template, stretches it over the root and keeps it in a registry
// whose order is the template list's; it shows and hides the screens and
// hands the back key to the topmost active one.
class BaseUI : public engine::Behaviour {
 public:
  // Screen templates in registry order, set before the root wakes.
  std::vector<engine::GameObject*> screenPrefabs;

  // The canvas on the root's own object.
  engine::Canvas* Canvas() const { return canvas_; }

  void SetScreensActive(bool active);
  // Init of every screen, in registry order.
  void Init();
  // The active screen with the highest index takes the key; none, nothing happens.
  virtual void OnClickBackButton();

  // The first screen whose class is exactly T (a derived class does not
  // match); null when none is.
  template <class T>
  T* GetScreen() const {
    for (BaseScreen* screen : screens_) {
      if (screen != nullptr && typeid(*screen) == typeid(T)) return static_cast<T*>(screen);
    }
    return nullptr;
  }
  template <class T>
  void ShowScreen() {
    if (T* screen = GetScreen<T>()) screen->Show();
  }

  int ScreenCount() const { return static_cast<int>(screens_.size()); }
  // Null past the end or where a template had no screen component.
  BaseScreen* ScreenAt(int index) const;
  // The active screen with the highest index, or null.
  BaseScreen* TopmostActiveScreen() const;

  void Awake() override;

 protected:
  std::vector<engine::Ref<BaseScreen>> screens_;

 private:
  engine::Ref<engine::Canvas> canvas_;
};
