/*
 * Turns a fatal hit into a log entry and then into score: the cause is worked out first, the kill
 * is recorded with it, and the attacker is credited last. With a null attacker the kill is still
 * recorded, but nobody is credited.
 */
#include "ai/KillCredit.h"

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "ai/SimpleWeapon.h"
#include "match/IPlayer.h"
#include "match/KillLog.h"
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
    // Raised before the leaderboard call, so that an update reading the score finds the new value.
    if (attacker->PlayerInfo()) attacker->PlayerInfo()->Score += 1;
    if (LeaderboardWindow* board = Interface::Windows().Leaderboard.Get()) board->UpdateScore(attacker);
}

KillCause CauseOfKill(const IPlayer* attacker) {
    KillCause scoped;
    if (KillLog::ScopedCause(scoped)) return scoped;
    if (!attacker) return KillCause::Unknown;
    // Must come before the casts: a Player on the Nextbot side would otherwise reach the last one
    // and be given a weapon's cause.
    if (attacker->PlayerType() == Configuration::PlayerType::Nextbot) return KillCause::Touch;
    if (const auto* human = dynamic_cast<const Human*>(attacker)) {
        const SimpleWeapon* weapon = human->CurrentWeapon();
        return weapon ? WeaponCause(static_cast<int>(weapon->WeaponType())) : KillCause::Unknown;
    }
    if (const auto* player = dynamic_cast<const Player*>(attacker)) return WeaponCause(player->WeaponId());
    return KillCause::Unknown;
}

void CreditAndLogKill(const IPlayer& victim, IPlayer* attacker) {
    KillLog::Record(victim, attacker, CauseOfKill(attacker));
    CreditKill(attacker);
}
