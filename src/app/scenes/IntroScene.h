#pragma once

#include <optional>
#include <string_view>

#include "app/content/IntroContent.h"

// The development scene of the intros: the game's launch, then, where the
// logo ends, one of the game's intros over the real world (`--intro play`,
// `title` or `battle`), after which the world takes over and the title
// shows. The summary says when the intro started ("intro_start", seconds of
// the run) and when its callbacks came ("intro_ready", "intro_title",
// "intro_end", seconds into the intro).
class IntroScene {
 public:
  static constexpr const char* kName = "intro";

  IntroScene() = delete;

  static void Register();
  static void Configure(IntroKind kind);
  // "play", "title" or "battle"; nothing for any other name.
  static std::optional<IntroKind> KindOf(std::string_view name);
};
