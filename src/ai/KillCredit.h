#pragma once
// Credit for a kill of an AI combatant: the attacker's score rises by 1 and
// the live leaderboard is told; a kill by the local player also raises the
// saved counters (its total and the counter of its current side).
class IPlayer;

void CreditKill(IPlayer* attacker);
