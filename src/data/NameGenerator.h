#pragma once

#include <string>

// Makes up player names where no table name is at hand: the first run's own
// name and an opponent's when the name tables are used up.
class NameGenerator {
 public:
  NameGenerator() = delete;

  // "Player" and five random characters, each a lower-case letter or a digit.
  static std::string GenerateRandomName();
};
