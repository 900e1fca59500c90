/*
 * Turns a named animation event into one call on the player character by comparing the event's
 * name hash with constants. The character is fetched anew for each event and never kept here, so a
 * newly registered one receives the next event. The int parameter is passed on unchecked, which
 * leaves its range to the receiving method.
 */
#include "platform/fpkit/ArmsEventReceiver.h"

#include "platform/fpkit/CharacterBehaviour.h"
#include "platform/fpkit/GameModeService.h"

namespace arena::fpkit {

namespace {
// Hashed at compile time, so an event costs hash comparisons and no string work. Each text must
// match the event name in the animation exactly, since a mismatch is dropped silently.
constexpr NameHash kEjectCasing = StringToHash("EjectCasing");
constexpr NameHash kFillAmmunition = StringToHash("FillAmmunition");
constexpr NameHash kGrenade = StringToHash("Grenade");
constexpr NameHash kSetActiveMagazine = StringToHash("SetActiveMagazine");
constexpr NameHash kSetSlideBack = StringToHash("SetSlideBack");
constexpr NameHash kSetActiveKnife = StringToHash("SetActiveKnife");
constexpr NameHash kEndedBolt = StringToHash("AnimationEndedBolt");
constexpr NameHash kEndedReload = StringToHash("AnimationEndedReload");
constexpr NameHash kEndedGrenadeThrow = StringToHash("AnimationEndedGrenadeThrow");
constexpr NameHash kEndedMelee = StringToHash("AnimationEndedMelee");
constexpr NameHash kEndedInspect = StringToHash("AnimationEndedInspect");
constexpr NameHash kEndedHolster = StringToHash("AnimationEndedHolster");
} // namespace

void ArmsEventReceiver::OnAnimationEvent(const AnimationEvent& e) {
    CharacterBehaviour* c = GameModeService::GetPlayerCharacter();
    // Without a character the event is lost, not queued for a later one.
    if (!c) return;
    const NameHash h = e.nameHash;
    // At most one branch runs: "SetSlideBack" with parameter 1 ends as SetSlideBack(1).
    if (h == kEjectCasing) c->EjectCasing();
    else if (h == kFillAmmunition) c->FillAmmunition(e.intParameter);
    else if (h == kGrenade) c->Grenade();
    else if (h == kSetActiveMagazine) c->SetActiveMagazine(e.intParameter);
    else if (h == kSetSlideBack) c->SetSlideBack(e.intParameter);
    else if (h == kSetActiveKnife) c->SetActiveKnife(e.intParameter);
    else if (h == kEndedBolt) c->AnimationEndedBolt();
    else if (h == kEndedReload) c->AnimationEndedReload();
    else if (h == kEndedGrenadeThrow) c->AnimationEndedGrenadeThrow();
    else if (h == kEndedMelee) c->AnimationEndedMelee();
    else if (h == kEndedInspect) c->AnimationEndedInspect();
    else if (h == kEndedHolster) c->AnimationEndedHolster();
}

} // namespace arena::fpkit
