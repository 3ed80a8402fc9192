/*
 * Answers every capability query from one shared record, which starts with the struct's default
 * values. SetCapabilities replaces the record whole, so a caller changing one field should start
 * from a copy of Current().
 */
#include "engine/render/SystemInfo.h"

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

SystemInfo::Capabilities& State() {
  static SystemInfo::Capabilities capabilities;
  // A static initializer runs once, so the reset is registered on first access only.
  static const bool registered = [] {
    StaticResets::Register([] { SystemInfo::Reset(); });
    return true;
  }();
  (void)registered;
  return capabilities;
}

}  // namespace

bool SystemInfo::SupportsImageEffects() { return State().imageEffects; }
bool SystemInfo::SupportsDepthTextures() { return State().depthTextures; }
bool SystemInfo::SupportsHalfFloatTextures() { return State().halfFloatTextures; }
bool SystemInfo::SupportsComputeShaders() { return State().computeShaders; }
int SystemInfo::GraphicsShaderLevel() { return State().graphicsShaderLevel; }
const SystemInfo::Capabilities& SystemInfo::Current() { return State(); }
void SystemInfo::SetCapabilities(const Capabilities& capabilities) { State() = capabilities; }
void SystemInfo::Reset() { State() = Capabilities{}; }

}  // namespace engine
