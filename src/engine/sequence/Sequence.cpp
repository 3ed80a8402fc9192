/*
 * Connects coroutine frames to the scheduler: a promise passes its waits on under the slot it runs
 * in, and frame memory comes from the frame pool. An awaited sequence borrows its caller's
 * scheduler and slot, so the scheduler sees a single sequence however deep the nesting goes. The
 * end of a nested sequence, or an exception leaving it, is handed to the caller.
 */
#include "engine/sequence/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/sequence/SequenceFramePool.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/SequenceWait.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

Sequence::NestedAwaiter Sequence::operator co_await() && noexcept {
  if (!handle_) Log::Error("Awaited an empty sequence: there is nothing to run");
  return NestedAwaiter(std::move(*this));
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle self) const noexcept {
  const promise_type& promise = self.promise();
  // While the flag is unset, a caller is still inside NestedAwaiter::await_suspend and must not be
  // resumed from here.
  if (promise.parentSuspended_) return promise.parent_;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
  if (parent_) {
    exception_ = std::current_exception();
    return;
  }
  // The outermost sequence ends here; its scheduler sees it done and drops it.
  std::string text = "Sequence ended by an exception: ";
  try {
    throw;
  } catch (const std::exception& e) {
    text += e.what();
  } catch (...) {
    text += "unknown exception";
  }
  Log::Error(text);
}

void* Sequence::promise_type::operator new(std::size_t size) {
  return SequenceFramePool::Instance().Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  SequenceFramePool::Instance().Deallocate(frame, size);
}

void Sequence::promise_type::Suspend(const SequenceWait& wait) {
  scheduler_->Suspend(slot_, Handle::from_promise(*this), wait);
}

bool Sequence::promise_type::SuspendUntilFinished(const SequenceHandle& target) {
  return scheduler_->SuspendUntilFinished(slot_, Handle::from_promise(*this), target);
}

bool Sequence::NestedAwaiter::await_suspend(Handle parent) const {
  promise_type& child = child_.handle_.promise();
  const promise_type& caller = parent.promise();
  child.scheduler_ = caller.scheduler_;
  child.slot_ = caller.slot_;
  child.parent_ = parent;
  child_.handle_.resume();
  // False lets the caller go on without having suspended. The flag below must stay unset during
  // this first step, or the final awaiter would resume the caller from inside its own
  // await_suspend.
  if (child_.handle_.done()) return false;
  // From here on the scheduler resumes the nested sequence, and its end
  // resumes the caller.
  child.parentSuspended_ = true;
  return true;
}

void Sequence::NestedAwaiter::await_resume() const {
  // Awaiting an empty sequence comes straight here, with no promise to look into.
  if (child_.handle_ && child_.handle_.promise().exception_) {
    std::rethrow_exception(child_.handle_.promise().exception_);
  }
}

}  // namespace engine
