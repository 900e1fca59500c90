#include "ai/KillCredit.h"

#include "match/IPlayer.h"
#include "match/Interface.h"
#include "player/Player.h"
#include "save/Saves.h"
#include "ui/LeaderboardWindow.h"

void CreditKill(IPlayer* attacker) {
    if (!attacker) return;
    if (Player* local = Player::Instance(); local && attacker == static_cast<const IPlayer*>(local)) {
        local->CountKill();
        Orvik::Saves::PlayerScore() += 1;
        if (local->PlayerType() == Configuration::PlayerType::Human) Orvik::Saves::PlayerHumanKills() += 1;
        else Orvik::Saves::PlayerNextbotKills() += 1;
    }
    if (attacker->PlayerInfo()) attacker->PlayerInfo()->Score += 1;
    if (LeaderboardWindow* board = Interface::Windows().Leaderboard.Get()) board->UpdateScore(attacker);
}
