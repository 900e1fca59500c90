// Object templates of the pick-ups: "Prefabs/Loot/Loot_{type}".
#include <string>

#include "content/CombatantTemplates.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "match/Loot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace Content {

// Casts each index from 0 to kLootTypeCount - 1 to a LootType, so the enum must stay contiguous
// from zero. The path ends in the type's ToString name, so renaming a type also renames its
// template.
void RegisterLootTemplates() {
    for (int i = 0; i < kLootTypeCount; ++i) {
        const auto type = static_cast<LootType>(i);
        // `type` is captured by value because the builder outlives this loop iteration.
        arena::Resources::RegisterTemplate("Prefabs/Loot/Loot_" + std::string(ToString(type)), [type](arena::GameObject& root) {
            const auto& t = TemplateTuning::Get().loot;
            root.SetTag("Loot");
            root.SetLayer(Layers::Pickup);
            auto* trigger = root.AddComponent<arena::SphereCollider>();
            trigger->SetIsTrigger(true);
            trigger->SetRadius(t.triggerRadius);
            // The trigger's centre and the visible child are raised by the same floatHeight, so
            // what is seen and what is touched stay together while the root keeps its spawn
            // position.
            trigger->SetCenter({0, t.floatHeight, 0});
            root.AddComponent<Loot>()->Configure(type);
            // What the player sees: a glowing ball for jump fuel, a crate for a weapon.
            static constexpr arena::Color kColors[kLootTypeCount] = {
                {0.30f, 0.85f, 1.00f, 1}, {1.00f, 0.78f, 0.20f, 1}, {0.95f, 0.45f, 0.20f, 1}, {0.85f, 0.25f, 0.30f, 1}, {0.60f, 0.40f, 0.95f, 1}};
            // A separate child lets the look be scaled without changing the trigger radius on the
            // root.
            arena::GameObject* look = root.GetScene().CreateObject("Look", &root.GetTransform());
            look->GetTransform().SetLocalPosition({0, t.floatHeight, 0});
            look->GetTransform().SetLocalScale(arena::Vec3(type == LootType::Jump ? 0.55f : 0.6f));
            arena::Material material;
            // Indexed by the enum value, so the colours must follow the order of LootType.
            material.color = kColors[static_cast<int>(type)];
            look->AddComponent<arena::MeshRenderer>(type == LootType::Jump ? arena::MeshKind::Sphere : arena::MeshKind::Box, material);
        });
    }
}

} // namespace Content
