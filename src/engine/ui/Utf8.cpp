/*
 * Converts between UTF-8 bytes and code points. Length and OffsetOf step with Next, so a broken
 * byte counts as one character there just as it does when decoding.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// The offset must be below text.size(); the lead byte is read unchecked.
char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(offset);
  int extra = 0;
  char32_t codePoint = 0;
  if (lead < 0x80) {
    ++offset;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    codePoint = lead & 0x07;
  } else {
    ++offset;
    return Replacement;
  }
  // The last continuation byte sits at offset + extra, so a three-byte lead at offset 4 needs a
  // text of at least 7 bytes.
  if (offset + static_cast<std::size_t>(extra) >= text.size()) {
    ++offset;
    return Replacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(offset + i);
    if ((next & 0xC0) != 0x80) {
      ++offset;
      return Replacement;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Smallest code point each sequence length may carry, indexed by extra. It turns away overlong
  // forms: C0 80 would decode to 0, below 0x80. Surrogates and values past 0x10FFFF are turned
  // away too.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    ++offset;
    return Replacement;
  }
  offset += static_cast<std::size_t>(extra) + 1;
  return codePoint;
}

std::size_t Utf8::Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) Next(text, offset);
  return count;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // The lead byte takes the high bits and each following byte six more: 0xE9 becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Recurses once at most, since Replacement itself fits in three bytes.
    Append(out, Replacement);
  }
}

std::size_t Utf8::OffsetOf(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index && offset < text.size(); ++i) Next(text, offset);
  return offset;
}

}  // namespace engine
