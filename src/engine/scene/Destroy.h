#pragma once

namespace engine {

class Component;
class GameObject;

// Destroys the object and its subtree: detaches it from its parent at once,
// stops every sequence on it, runs the destroy step (OnDisable where the
// component was enabled and active, then OnDestroy where it had woken), and
// frees it at the end of the frame. Null or already destroyed: nothing.
void Destroy(GameObject* object);
// Destroys one component the same way; the Transform is refused (logged).
void Destroy(Component* component);
// Destroy, then free at once. For tests and tools, outside the frame's phases;
// called during a frame it is logged and frees at the end of the frame.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
