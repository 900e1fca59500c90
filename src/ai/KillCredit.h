#pragma once
// Credit for a kill of an AI combatant: the attacker's score rises by 1 and
// the live leaderboard is told; a kill by the local player also raises the
// saved counters (its total and the counter of its current side).
#include "match/KillLog.h"

class IPlayer;

void CreditKill(IPlayer* attacker);

// What a fatal hit from `attacker` was: the cause set around the damage if
// any; else a nextbot's (or the nextbot player's) touch, or the gun in the
// attacker's hands; Unknown for no attacker.
KillCause CauseOfKill(const IPlayer* attacker);
// Credits the kill and logs it with its cause.
void CreditAndLogKill(const IPlayer& victim, IPlayer* attacker);
