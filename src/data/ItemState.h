#pragma once

// The saved state of a character or a colour. A stored value outside the
// list is kept as it is; every state other than Lock counts as owned.
enum class ItemState : int {
  Lock = 0,
  New = 1,
  Unlock = 2,
  Played = 3,
};
