#pragma once

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"

// The contract of every full-screen menu and dialog: it rebuilds its content
// from the saved state on Init, presents itself on Show and reacts to the
// back key while it is the topmost active screen. Its owner adds handlers to
// BackButtonAction, which the screen raises when the player leaves it.
class BaseScreen : public engine::Behaviour {
 public:
  engine::Action<> BackButtonAction;

  // May run many times in one scene.
  virtual void Init() = 0;
  virtual void Show() = 0;
  virtual void OnClickBackButton() = 0;
};
