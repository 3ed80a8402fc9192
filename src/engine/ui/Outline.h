#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/Shadow.h"

namespace engine {

// An outline: four shadow copies of the mesh, moved by (x, y), (x, -y),
// (-x, y) and (-x, -y) of effectDistance, all drawn behind the graphic.
class Outline : public ComponentClone<Outline, Shadow> {
 protected:
  void AddCopies(VertexHelper& vertices) override;
};

}  // namespace engine
