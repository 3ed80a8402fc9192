// Fuzz target: a stage file through the loader's reading and checking.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/content/StageContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  StageContent::Spec spec;
  std::string error;
  // Only a spec that Parse accepted reaches Validate, so refused input ends here. The limits below
  // are small and fixed, so numbers read from the text can fall inside or outside them.
  if (!StageContent::Parse("Stages/Fuzz", text, spec, error)) return 0;
  StageContent::Limits limits;
  limits.characterCount = 8;
  limits.fishModelCount = 4;
  limits.specialFishModelCount = 2;
  limits.walkableUnitCount = 5;
  StageContent::Validate(spec, limits, error);
  return 0;
}
