#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
  if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) {
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
  }
}

}  // namespace engine
