/*
 * Moves each sequence into the one function pointer kept here, so the latest SetStarter call
 * decides where later sequences run, and passing null uninstalls it.
 */
#include "common/PersistentSequences.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

PersistentSequences::Starter starter = nullptr;

}  // namespace

void PersistentSequences::SetStarter(Starter newStarter) { starter = newStarter; }

engine::SequenceHandle PersistentSequences::Start(engine::Sequence sequence) {
  if (starter == nullptr) {
    engine::Log::Error("PersistentSequences: nothing installed to run the sequence on; it does not run");
    return {};
  }
  return starter(std::move(sequence));
}
