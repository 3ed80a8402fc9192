#pragma once

// The index of a screen in the main UI root's registry; the order is the
// game's own list of screens and the scene lists its templates in it.
enum class ScreenType {
  Title = 0,
  Play = 1,
  Settings = 2,
  Character = 3,
  Map = 4,
  GiftBox = 5,
  Social = 6,
};

// How many screens the main registry holds at least.
inline constexpr int kScreenTypeCount = 7;
