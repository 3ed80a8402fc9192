#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimationClip;
class AnimatorController;

// What an Animator runs: a state graph, either directly or with some of its
// clips swapped for others. Shared between every animator that uses it.
class RuntimeAnimatorController {
 public:
  explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}
  virtual ~RuntimeAnimatorController() = default;
  RuntimeAnimatorController(const RuntimeAnimatorController&) = delete;
  RuntimeAnimatorController& operator=(const RuntimeAnimatorController&) = delete;

  const std::string& Name() const { return name_; }

  // The state graph underneath; null when there is none.
  virtual const AnimatorController* Graph() const = 0;
  // The clip played for a clip name of the graph, after any replacement.
  virtual std::shared_ptr<AnimationClip> ResolveClip(std::string_view clipName) const = 0;
  // Grows with every change, so animators know to bind again.
  virtual std::uint64_t Version() const = 0;

 private:
  std::string name_;
};

}  // namespace engine
