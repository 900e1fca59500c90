/*
 * Counts score updates, leaving out calls that pass no combatant.
 */
#include "ui/LeaderboardWindow.h"

void LeaderboardWindow::UpdateScore(IPlayer* player) {
    if (!player) return;
    ++_scoreUpdates;
}
