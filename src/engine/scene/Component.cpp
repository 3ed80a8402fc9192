/*
 * Implements the parts of a component that need its game object, the lifecycle or the sequence
 * scheduler. Tag and transform look-ups go through the owner and tolerate having none; enabling
 * and stopping all sequences are handed to Lifecycle, while single sequences go to the main
 * scheduler.
 */
#include "engine/scene/Component.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

Component::Component() = default;

// Only the enabled flag is taken over here; the other members get their in-class defaults, so the
// copy has no list slots or subscriptions.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ != nullptr && gameObject_->CompareTag(tag);
}

SequenceHandle Component::StartSequence(Sequence sequence, std::source_location where) {
  GameObject* object = gameObject_;
  if (object == nullptr || IsDestroyed() || object->IsTemplate() || !object->ActiveInHierarchy()) {
    // The unstarted sequence is dropped with its arguments.
    Log::Once(LogLevel::Warning,
              "Sequence couldn't be started because the game object '" +
                  (object ? object->Name() : std::string("?")) + "' is inactive!",
              where);
    return SequenceHandle{};
  }
  // Before the start: its first step may already switch this object off.
  mayOwnSequences_ = true;
  // This component's address is passed as the owner of the sequence.
  return SequenceScheduler::Main().Start(static_cast<const void*>(this), std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) { SequenceScheduler::Main().Stop(handle); }

void Component::StopAllSequences() { Lifecycle::StopSequencesOf(*this); }

void Component::SetEnabledFlag(bool enabled) { Lifecycle::SetEnabled(*this, enabled); }

}  // namespace engine
