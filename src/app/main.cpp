/*
 * Sets the resource root before running the program, whose result becomes the exit code.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/AssetLocator.h"
#include "app/Program.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
  engine::Resources::SetRoot(AssetLocator::FindForThisProcess());
  std::vector<std::string_view> arguments;
  // Skips argv[0], the program's name.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Program::Run(arguments, std::cout, std::cerr);
}
