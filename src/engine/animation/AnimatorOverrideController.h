#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

// A shared state graph with some of its clips replaced for one model: each
// creature keeps the common graph and plays its own swim, jump or attack.
class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  // The graph whose clips are replaced (itself possibly an override).
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

  const std::shared_ptr<RuntimeAnimatorController>& BaseController() const { return base_; }

  // Plays clip wherever the graph plays the clip named originalClipName. An
  // empty clip removes the replacement, so the shared clip plays; a name the
  // graph does not have is logged and ignored.
  void SetClip(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
  // The replacement for that clip name, or null when the shared clip plays.
  std::shared_ptr<AnimationClip> GetOverride(std::string_view originalClipName) const;
  int OverridesCount() const { return static_cast<int>(overrides_.size()); }

  const AnimatorController* Graph() const override;
  std::shared_ptr<AnimationClip> ResolveClip(std::string_view clipName) const override;
  std::uint64_t Version() const override;

 private:
  std::shared_ptr<RuntimeAnimatorController> base_;
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
