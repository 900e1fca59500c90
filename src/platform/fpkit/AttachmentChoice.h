#pragma once
// How a weapon's attachment manager picks one attachment of a kind: from the
// array of candidates on the weapon, the authored index, or with `random`
// one drawn uniformly from [first, size) (first is 0 for every kind but
// scopes, whose first entries may be reserved). The chosen one is shown, the
// others hidden. An index outside the array chooses none (all hidden).
//
//   _scope = ChooseAttachment(std::span(_scopeArray), _scopeIndex, _scopeIndexRandom, _scopeIndexFirst);
#include <span>

#include "platform/base/Random.h"
#include "platform/core/GameObject.h"

namespace arena::fpkit {

template <typename T>
T* ChooseAttachment(std::span<T* const> candidates, int& index, bool random, int first = 0) {
    const int count = static_cast<int>(candidates.size());
    if (random && count > first) index = Random().Range(first < 0 ? 0 : first, count);
    T* chosen = index >= 0 && index < count ? candidates[static_cast<std::size_t>(index)] : nullptr;
    for (T* c : candidates)
        if (c) c->Owner()->SetActive(c == chosen);
    return chosen;
}

} // namespace arena::fpkit
