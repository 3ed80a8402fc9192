#pragma once

namespace engine {

// The pictograms the sprite sheet builder can paint, for buttons and badges.
enum class IconShape {
  Play,
  Pause,
  Close,
  Check,
  Plus,
  Minus,
  Star,
  Heart,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Lock,
  Home,
  Gear,
  Sound,
  Mute,
};

}  // namespace engine
