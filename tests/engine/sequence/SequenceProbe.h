#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// Records what test sequences did, in order, and how many of their locals are
// alive, so a test sees both what ran and what a stop destroyed.
class SequenceProbe {
 public:
  // A local of a test sequence; counts itself alive from construction to destruction.
  class Local {
   public:
    explicit Local(SequenceProbe& probe) : probe_(probe) { ++probe_.alive_; }
    ~Local() { --probe_.alive_; }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;

   private:
    SequenceProbe& probe_;
  };

  void Mark(std::string event) { events_.push_back(std::move(event)); }
  const std::vector<std::string>& Events() const { return events_; }
  void Clear() { events_.clear(); }
  int Alive() const { return alive_; }

 private:
  std::vector<std::string> events_;
  int alive_ = 0;
};

}  // namespace engine::test
