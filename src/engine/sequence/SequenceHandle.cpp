/*
 * Asks the handle's scheduler; an empty handle reads as not running.
 */
#include "engine/sequence/SequenceHandle.h"

#include "engine/sequence/SequenceScheduler.h"

namespace engine {

bool SequenceHandle::IsRunning() const { return scheduler_ != nullptr && scheduler_->IsRunning(*this); }

}  // namespace engine
