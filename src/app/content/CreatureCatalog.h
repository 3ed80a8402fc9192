#pragma once

#include <vector>

#include "app/content/CreatureSpec.h"

// The playable creatures in character-id order, the shark first.
class CreatureCatalog {
 public:
  static const std::vector<CreatureSpec>& All();
};
