/*
 * Describes a fixed 1080 by 1920 portrait screen of unknown density; only the keep-awake flag can
 * change, and here it is merely stored and read back.
 */
#include "engine/platform/DisplayService.h"

namespace engine {

int DisplayService::NativeWidth() const { return 1080; }
int DisplayService::NativeHeight() const { return 1920; }
int DisplayService::Width() const { return 1080; }
int DisplayService::Height() const { return 1920; }
float DisplayService::Dpi() const { return 0.0f; }
bool DisplayService::IsLandscape() const { return false; }
void DisplayService::SetKeepAwake(bool keepAwake) { keepAwake_ = keepAwake; }
bool DisplayService::KeepAwake() const { return keepAwake_; }

}  // namespace engine
