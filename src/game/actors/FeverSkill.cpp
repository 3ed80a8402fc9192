#include "game/actors/FeverSkill.h"

FeverSkill::FeverSkill(const FeverSkill& other) : Behaviour(other), time(other.time), speedRatio(other.speedRatio) {}

void FeverSkill::Init(LocalPlayer* owner) { player = owner; }
