#pragma once

#include "engine/scene/Lifecycle.h"

namespace engine {

// Holds back the creation and enable steps of everything made while it lives,
// so a builder can create objects and set their fields before any of them
// wakes; when the outermost batch ends the steps run in creation order.
// Scene loading builds every scene inside one.
class CreationBatch {
 public:
  CreationBatch() { Lifecycle::BeginBatch(); }
  ~CreationBatch() { Lifecycle::EndBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace engine
