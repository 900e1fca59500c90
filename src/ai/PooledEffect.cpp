/*
 * Each activation starts one timed sequence that ends by calling ObjectPool::Remove.
 */
#include "ai/PooledEffect.h"

#include "match/ObjectPool.h"

void PooledEffect::OnEnabled() { StartSequence(Coroutine_Remove()); }

arena::Sequence PooledEffect::Coroutine_Remove() {
    co_await arena::WaitSeconds(_lifetime);
    ObjectPool::Remove(Owner());
}
