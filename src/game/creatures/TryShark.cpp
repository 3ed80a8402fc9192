#include "game/creatures/TryShark.h"

bool TryShark::Init(Player* /*player*/, MainCamera* /*camera*/) { return ChangeToRandomModel(); }

void TryShark::Show() {}

void TryShark::Hide() {}

bool TryShark::ChangeToRandomModel() { return false; }
