#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Walks UTF-8 text code point by code point, so that UI text counts characters
// the way a reader does rather than bytes.
struct Utf8 {
  Utf8() = delete;

  // The replacement character that stands in for bytes that are not UTF-8.
  static constexpr char32_t Replacement = 0xFFFD;

  // Decodes the code point at text[offset] and advances offset past it; a
  // broken sequence decodes as Replacement and advances by one byte.
  static char32_t Next(std::string_view text, std::size_t& offset);
  // Number of code points in text.
  static std::size_t Length(std::string_view text);
  static void Append(std::string& out, char32_t codePoint);
  // Byte offset of the code point with the given index (text.size() past the end).
  static std::size_t OffsetOf(std::string_view text, std::size_t index);
};

}  // namespace engine
