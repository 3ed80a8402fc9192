#pragma once

#include <ostream>
#include <string_view>
#include <vector>

// The seafeast program: reads its command line, sets up the engine, loads the
// scene and runs it. Returns the process exit code (2 for a bad command line).
class Program {
 public:
  static int Run(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);
};
