#include "game/creatures/Boss.h"

void Boss::Init(Player* /*hunted*/, MainCamera* /*camera*/) {}

void Boss::ReadyToStart() {}

void Boss::StartIncreaseSpeed() {}
