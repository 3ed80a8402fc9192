/*
 * Unlists the module on destruction, so the runtime keeps no dangling pointer to it.
 */
#include "engine/runtime/EngineModule.h"

#include "engine/runtime/Runtime.h"

namespace engine {

EngineModule::~EngineModule() { Runtime::RemoveModule(*this); }

}  // namespace engine
