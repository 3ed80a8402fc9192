#pragma once

#include <string>

namespace sample_video {

// Writes a small MPEG-4 clip made in code: a moving bar over a colour that
// changes with the frame, so tests and the sample web folder have a real
// video without shipping or downloading one. False (and why in error) when
// the libraries cannot write it.
bool Write(const std::string& path, double seconds, int width, int height, int framesPerSecond, std::string& error);

}  // namespace sample_video
