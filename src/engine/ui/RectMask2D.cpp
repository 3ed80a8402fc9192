#include "engine/ui/RectMask2D.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectMask2D::OnEnable() { Canvas::MarkTreeChanged(GetTransform()); }

void RectMask2D::OnDisable() { Canvas::MarkTreeChanged(GetTransform()); }

}  // namespace engine
