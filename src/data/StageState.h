#pragma once

// The saved state of a stage; a stored value outside the list is kept as it is.
enum class StageState : int {
  Lock = 0,
  Unlock = 1,
  Clear = 2,
};
