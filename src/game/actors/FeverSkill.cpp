/*
 * Keeps the owner for concrete skills; it is null until Init.
 */
#include "game/actors/FeverSkill.h"

FeverSkill::FeverSkill(const FeverSkill& other) : Behaviour(other), FeverSkillSettings(other) {}

void FeverSkill::Init(LocalPlayer* owner) { player = owner; }
