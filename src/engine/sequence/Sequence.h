#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceHandle;
class SequenceScheduler;
struct SequenceWait;

// A routine that runs on the main thread in steps: it suspends at a wait and a
// scheduler resumes it in a later frame. The return type of every sequence
// function; a new value has run nothing yet and runs only once it is started
// on a scheduler or awaited inline by another sequence.
class [[nodiscard]] Sequence {
 public:
  class promise_type;
  class NestedAwaiter;
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() noexcept = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  // Drops a sequence that was never started; its arguments are destroyed.
  ~Sequence();

  // True while the value holds a sequence that is neither started nor awaited.
  explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

  // `co_await Other();` runs Other inline, like a subroutine: its first step at
  // once, its waits in place of the caller's; the caller goes on when it ends
  // and stopping the caller stops it. An exception that leaves it is rethrown
  // in the caller.
  NestedAwaiter operator co_await() && noexcept;

 private:
  friend class SequenceScheduler;

  explicit Sequence(Handle handle) noexcept : handle_(handle) {}
  Handle Release() noexcept { return std::exchange(handle_, {}); }

  Handle handle_;
};

class Sequence::promise_type {
  // At the end a nested sequence that was resumed by the scheduler hands
  // control to the one awaiting it; any other returns to whoever resumed it.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) const noexcept;
    void await_resume() const noexcept {}
  };

 public:
  Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept;

  // Frames come from the sequence frame pool, not from the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  // For the waits: hand the wait to the scheduler running this sequence.
  void Suspend(const SequenceWait& wait);
  // For awaiting a handle; false when the sequence would wait for itself.
  // The target must live in the suspended frame until the wait ends.
  bool SuspendUntilFinished(const SequenceHandle& target);

 private:
  friend class Sequence;
  friend class Sequence::NestedAwaiter;
  friend class SequenceScheduler;

  SequenceScheduler* scheduler_ = nullptr;
  std::uint32_t slot_ = 0;
  Handle parent_;
  bool parentSuspended_ = false;  // the awaiting sequence waits for this one's end
  std::exception_ptr exception_;
};

// The awaiter behind `co_await Other();`: owns the nested sequence until the
// awaiting expression ends, so destroying the caller destroys it too.
class Sequence::NestedAwaiter {
 public:
  explicit NestedAwaiter(Sequence&& child) noexcept : child_(std::move(child)) {}

  bool await_ready() const noexcept { return !child_.handle_; }
  // Runs the nested sequence's first step by a plain call, so a loop of nested
  // sequences that end at once does not pile up on the stack.
  bool await_suspend(Handle parent) const;
  void await_resume() const;

 private:
  Sequence child_;
};

}  // namespace engine
