#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A plain coloured quad covering the element's rectangle, for panels and
// backgrounds that game code only tints (SetColor); the stand-in for mesh
// graphics of third-party UI packages. Mesh effects work on it as on any graphic.
class MeshGraphic : public ComponentClone<MeshGraphic, Graphic> {};

}  // namespace engine
