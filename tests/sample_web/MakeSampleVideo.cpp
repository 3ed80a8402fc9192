// Writes the sample web folder's clip: make_sample_video PATH [SECONDS].
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/SampleVideo.h"

// Exits 2 on a wrong argument count and 1 when the clip cannot be written, with the reason on
// stderr. Without SECONDS the clip lasts two seconds.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: make_sample_video PATH [SECONDS]\n";
    return 2;
  }
  const double seconds = argc == 3 ? std::atof(argv[2]) : 2.0;
  std::string error;
  if (!sample_video::Write(argv[1], seconds, 320, 180, 15, error)) {
    std::cerr << "make_sample_video: " << error << "\n";
    return 1;
  }
  return 0;
}
