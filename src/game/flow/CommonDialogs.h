#pragma once

#include "engine/core/Action.h"

// What the game manager asks of the common canvas below it, which sits in a
// layer above the game: the start-up logo's end and the dialogs that take the
// back key before the game does.
class CommonDialogs {
 public:
  // Closes the first open dialog and answers true; false when none is open.
  virtual bool OnClickBackButton() = 0;
  // Raised when the start-up logo goes away; none without a logo screen.
  virtual engine::Action<>* LogoScreenDeactivateAction() = 0;

 protected:
  CommonDialogs() = default;
  CommonDialogs(const CommonDialogs&) = default;
  CommonDialogs& operator=(const CommonDialogs&) = default;
  ~CommonDialogs() = default;
};
