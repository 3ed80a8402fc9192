#pragma once

namespace engine {

// Face of a font that a text asks for.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace engine
