#pragma once

// The shares, in percent, of high-, middle- and low-level opponents on the
// stages of one planet.
struct ThemeLevelPercent {
  int HighLevelPercent = 0;
  int MiddleLevelPercent = 0;
  int LowLevelPercent = 0;
};
