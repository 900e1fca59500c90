/*
 * Keeps the registered player character and falls back to an installed function when there is
 * none.
 */
#include "platform/fpkit/GameModeService.h"

#include "platform/fpkit/CharacterBehaviour.h"

namespace arena::fpkit {

void GameModeService::ForceSet(CharacterBehaviour* character) { _character = character; }

CharacterBehaviour* GameModeService::GetPlayerCharacter() {
    if (CharacterBehaviour* c = _character.Get()) return c;
    // The result is not stored, so the fallback runs again on each such call.
    return _fallback ? _fallback() : nullptr;
}

void GameModeService::SetFallback(Fallback fallback) { _fallback = fallback; }

} // namespace arena::fpkit
