#pragma once

// The physics module defines these; components only name them in their contact
// hooks. Both are classes.
namespace engine {
class Collider;
class Collision;
}  // namespace engine
