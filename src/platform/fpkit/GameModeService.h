#pragma once
// Hands out the current player character. The game registers its character
// with ForceSet when it is enabled; until then, or once that character is
// gone, GetPlayerCharacter asks the fallback the game installed (if any).
#include "platform/base/Ref.h"

namespace arena::fpkit {

class CharacterBehaviour;

class GameModeService {
public:
    using Fallback = CharacterBehaviour* (*)();
    static void ForceSet(CharacterBehaviour* character);
    static CharacterBehaviour* GetPlayerCharacter();
    static void SetFallback(Fallback fallback);

private:
    static inline Ref<CharacterBehaviour> _character;
    static inline Fallback _fallback = nullptr;
};

} // namespace arena::fpkit
