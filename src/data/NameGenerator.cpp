#include "data/NameGenerator.h"

#include "engine/math/Random.h"

std::string NameGenerator::GenerateRandomName() {
  std::string name = "Player";
  for (int i = 0; i < 5; ++i) {
    if (engine::Random::Range(0, 2) == 0) {
      name += static_cast<char>('a' + engine::Random::Range(0, 26));
    } else {
      // Digits are drawn from 0 to 8: 9 never appears in a generated name.
      name += static_cast<char>('0' + engine::Random::Range(0, 9));
    }
  }
  return name;
}
