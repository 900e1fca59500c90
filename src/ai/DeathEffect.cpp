#include "ai/DeathEffect.h"

#include <string>

#include "ai/Nextbot.h"
#include "match/ObjectPool.h"
#include "platform/core/Resources.h"

namespace {
// More than ever die within one effect's lifetime, an explosion among a pack included.
constexpr int kDeathEffectPool = 24;
} // namespace

arena::GameObject* SpawnDeathEffect(const arena::Vec3& position) {
    static const std::string path = Nextbot::kDeathEffect; // made once: a death allocates nothing
    const arena::Prefab* effect = arena::Resources::LoadTemplate(path);
    ObjectPool* pool = effect ? ObjectPool::For(*effect, kDeathEffectPool) : nullptr;
    if (!pool) return nullptr;
    if (pool->Size() == 0) pool->Prewarm(kDeathEffectPool); // all at the first death, none later
    return pool->Spawn(position, arena::Identity());
}
