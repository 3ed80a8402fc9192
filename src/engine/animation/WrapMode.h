#pragma once

namespace engine {

// How the legacy Animation component plays a clip past its end.
enum class WrapMode { Once = 1, Loop = 2 };

}  // namespace engine
