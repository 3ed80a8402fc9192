/*
 * Supplies the table sizes that bound the loops and stage checks of PlayerPrefsManager, converting
 * each container size to int on every call.
 */
#include <limits>

#include "data/DataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"

namespace {

// Sizes too large for an int are held at its maximum, because a plain cast could turn them
// negative and end the loops over ids at once.
int CountOf(std::size_t size) {
  return size > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(size);
}

}  // namespace

int PlayerPrefsManager::StageCount() { return CountOf(ResourceManager::StageList().size()); }
int PlayerPrefsManager::CharacterCount() { return CountOf(ResourceManager::CharacterModelList().size()); }
int PlayerPrefsManager::ColorCount() { return CountOf(ResourceManager::CharacterColorList().size()); }
int PlayerPrefsManager::NameMakeCount() { return CountOf(DataManager::EnglishNamesMake().size()); }
int PlayerPrefsManager::NameGeneratedCount() { return CountOf(DataManager::EnglishNamesGenerated().size()); }
