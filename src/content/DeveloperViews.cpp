/*
 * Draws what the combatants are after and offers buttons for the end-of-level windows, both
 * through the debug panel. The drawing starts from the current map and its level, walks the
 * nextbots and humans, and passes each active one to a shared helper that draws its lines. The
 * helper and the buttons look up their objects when they run and skip what is absent, so the panel
 * can be used outside a match.
 */
#include "content/DeveloperViews.h"

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/core/GameObject.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/debug/DebugPanel.h"
#include "platform/nav/NavMeshAgent.h"
#include "ui/CompleteWindow.h"
#include "ui/FailWindow.h"

namespace Content {

namespace {

// Raises both ends of a target line from the objects' origins to chest height.
const arena::Vec3 kChest(0, 1.2f, 0);

void DrawCombatant(arena::debug::WorldLines& lines, const arena::GameObject& self, IPlayer* target, const arena::Color& colour) {
    const arena::Vec3 from = self.GetTransform().Position() + kChest;
    if (target && target->RootObject() && !target->IsDead())
        lines.Line(from, target->RootObject()->GetTransform().Position() + kChest, colour, 2.5f);
    // The path line starts near the feet: 1.2 - 0.9 * 1.2 = 0.12 m above the origin.
    if (const auto* agent = self.GetComponent<arena::NavMeshAgent>(); agent && agent->HasPath())
        lines.Line(from - kChest * 0.9f, agent->Destination(), {colour.r, colour.g, colour.b, 0.3f}, 1.0f);
}

void DrawTargets(arena::debug::WorldLines& lines) {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    // Without a map or a loaded level there is nothing to draw.
    if (!level) return;
    for (const arena::Ref<Nextbot>& ref : level->Nextbots())
        if (const Nextbot* bot = ref.Get(); bot && bot->Owner()->ActiveInHierarchy())
            DrawCombatant(lines, *bot->Owner(), bot->TargetPlayer(), {1, 0.25f, 0.2f, 0.9f});
    for (const arena::Ref<Human>& ref : level->Humans())
        if (const Human* human = ref.Get(); human && human->Owner()->ActiveInHierarchy())
            DrawCombatant(lines, *human->Owner(), human->TargetNextbot(), {0.3f, 0.6f, 1, 0.9f});
}

class WindowOptions : public arena::debug::OptionContainer {
public:
    void DescribeOptions(std::vector<arena::debug::Option>& out) const override {
        using arena::debug::Option;
        out.push_back(Option::Action("Show Complete", "Windows", [] {
            if (CompleteWindow* w = Interface::Windows().Complete.Get()) w->Show();
        }));
        out.push_back(Option::Action("Show Fail", "Windows", [] {
            if (FailWindow* w = Interface::Windows().Fail.Get()) w->Show();
        }));
    }
};

} // namespace

void RegisterWindowOptions() {
    // Static because the registry is given its address, which must stay valid after this function
    // returns.
    static const WindowOptions options;
    arena::debug::OptionRegistry::Instance().AddOptionContainer(&options);
}

void AddDeveloperViews(arena::debug::DebugPanel& panel) { panel.AddView("AI targets", DrawTargets); }

} // namespace Content
