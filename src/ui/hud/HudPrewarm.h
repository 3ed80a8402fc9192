#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/ui/FontStyle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Builds the meshes of a HUD object's graphics once while the HUD is made,
// with texts as long as play will show, so that showing it during play
// finds its buffers already grown and allocates nothing.
class HudPrewarm {
 public:
  HudPrewarm() = delete;

  static const char* const kLongestText;

  // Every graphic under root, active or not; texts are put back as they
  // were. With wakeInactive the inactive parts are switched on once and off
  // again, so that their first-enable work is done too.
  // Glyphs are warmed at each text's own size and style, at every size of
  // a best-fit range, and at the sizes and styles the HUD's badges switch to;
  // texts of 100 pixels and more (the counts and signs across the screen)
  // get digits and their own words only.
  // A text under root and the longest it ever shows.
  struct Room {
    const engine::Text* text = nullptr;
    std::string_view longest;
  };
  // Texts are built as longest, by default longer than any name, level or
  // count the HUD writes; parts that write less pass their own, for all
  // their texts or, in rooms, for some. An empty longest builds a text as it
  // stands (one that nothing rewrites).
  static void Graphics(engine::GameObject& root, bool wakeInactive = false,
                       std::string_view longest = kLongestText, std::initializer_list<Room> rooms = {});
  // Every character the HUD writes, in the text's font at that size and style.
  static void Glyphs(const engine::Text& text, int size, engine::FontStyle style);
};
