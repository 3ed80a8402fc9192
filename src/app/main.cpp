#include <iostream>
#include <string_view>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Program::Run(arguments, std::cout, std::cerr);
}
