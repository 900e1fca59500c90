#include "content/WeaponViewMotion.h"

#include <algorithm>
#include <cmath>

#include "content/TemplateTuning.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

constexpr arena::NameHash kArms = arena::StringToHash("Arms");
constexpr arena::NameHash kLayerOverlay = arena::StringToHash("Layer Overlay");
constexpr arena::NameHash kLayerActions = arena::StringToHash("Layer Actions");
constexpr arena::NameHash kLayerHolster = arena::StringToHash("Layer Holster");
constexpr arena::NameHash kFire = arena::StringToHash("Fire");
constexpr arena::NameHash kFireEmpty = arena::StringToHash("Fire Empty");
constexpr arena::NameHash kReload = arena::StringToHash("Reload");
constexpr arena::NameHash kReloadEmpty = arena::StringToHash("Reload Empty");
constexpr arena::NameHash kInspect = arena::StringToHash("Inspect");
constexpr arena::NameHash kUnholster = arena::StringToHash("Unholster");
constexpr arena::NameHash kHolster = arena::StringToHash("Holster");
constexpr arena::NameHash kMovement = arena::StringToHash("Movement");
constexpr arena::NameHash kHorizontal = arena::StringToHash("Horizontal");
constexpr arena::NameHash kVertical = arena::StringToHash("Vertical");
constexpr arena::NameHash kAiming = arena::StringToHash("Aiming");

constexpr float kTwoPi = 6.2831853f;
constexpr float kSearchInterval = 0.5f; // seconds between looks for a missing animator
constexpr float kBreathFrequency = 0.25f; // hertz

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float Smooth(float x) {
    x = Clamp01(x);
    return x * x * (3 - 2 * x);
}
// Up over [a, a + rise], down over [b, b + fall]: 0 outside, 1 between.
float Window(float t, float a, float rise, float b, float fall) {
    return Smooth((t - a) / rise) * (1 - Smooth((t - b) / fall));
}

// The kick of a shot over the "Fire" state: at once to full, then settling.
float Kick(float t) {
    constexpr float kRise = 0.06f;
    if (t < kRise) return t / kRise;
    const float u = Clamp01((t - kRise) / (1 - kRise));
    return (1 - u) * (1 - u);
}
// How far into a reload the gun is down and rolled.
float ReloadDip(float t) { return Window(t, 0, 0.15f, 0.8f, 0.2f); }
// The magazine out of the gun (and the hand with it).
float MagazineOut(float t) { return Window(t, 0.22f, 0.13f, 0.55f, 0.15f); }
// The off hand away from the fore-grip, at the magazine.
float HandAtMagazine(float t) { return Window(t, 0.08f, 0.12f, 0.72f, 0.15f); }
float InspectTurn(float t) { return Window(t, 0, 0.2f, 0.72f, 0.28f); }

} // namespace

WeaponViewMotion::WeaponViewMotion() { UseHooks(arena::Hook::AfterFrame); }

void WeaponViewMotion::Configure(const Places& places, arena::GameObject* offHand, arena::GameObject* magazine) {
    _places = places;
    _offHand = offHand;
    _magazine = magazine;
    if (offHand) _offHandRest = offHand->GetTransform().LocalPosition();
    if (magazine) _magazineRest = magazine->GetTransform().LocalPosition();
    GetTransform().SetLocalPosition(places.hip);
}

const arena::Animator* WeaponViewMotion::ArmsAnimator() const { return _arms.Get(); }

void WeaponViewMotion::OnEnabled() { FindAnimator(); }

void WeaponViewMotion::FindAnimator() {
    _arms = nullptr;
    for (const arena::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (arena::StringToHash(t->Owner()->Name()) == kArms) {
            _arms = t->Owner()->GetComponent<arena::Animator>();
            break;
        }
    _retry = kSearchInterval;
}

bool WeaponViewMotion::StateIn(const arena::Animator& animator, int layer, arena::NameHash state, float& weight,
                               float& time) const {
    weight = 0;
    if (layer < 0) return false;
    const arena::AnimatorLayerPose pose = animator.GetLayerPose(layer);
    float heaviest = 0;
    if (pose.currentHash == state && pose.currentState >= 0) {
        weight += 1 - pose.blend;
        heaviest = 1 - pose.blend;
        time = pose.currentTime;
    }
    if (pose.nextHash == state && pose.nextState >= 0) {
        weight += pose.blend;
        if (pose.blend >= heaviest) time = pose.nextTime;
    }
    weight *= pose.weight;
    return weight > 0;
}

void WeaponViewMotion::OnAfterFrame() {
    const float dt = arena::Time::DeltaTime();
    if (!_arms) {
        _retry -= dt;
        if (_retry <= 0) FindAnimator();
    }
    Pose(dt);
}

void WeaponViewMotion::Pose(float dt) {
    const FirstPersonTuning& k = TemplateTuning::Get().firstPerson;
    const arena::Animator* arms = _arms.Get();
    if (arms && arms->Controller() != _layersOf) {
        _layersOf = arms->Controller();
        _layers = {arms->GetLayerIndex(kLayerOverlay), arms->GetLayerIndex(kLayerActions), arms->GetLayerIndex(kLayerHolster)};
    }
    const bool ready = arms && arms->Controller();
    const float movement = ready ? Clamp01(arms->GetFloat(kMovement)) : 0;
    const float horizontal = ready ? std::clamp(arms->GetFloat(kHorizontal), -1.0f, 1.0f) : 0;
    const float vertical = ready ? std::clamp(arms->GetFloat(kVertical), -1.0f, 1.0f) : 0;
    const float aiming = ready ? Clamp01(arms->GetFloat(kAiming)) : 0;

    // Each term: how much of it plays (weight) at what point of its state.
    float kick = 0, reload = 0, magazine = 0, hand = 0, inspect = 0, unholster = 0, w = 0, t = 0;
    if (ready) {
        // The newest shot and the settling one of a cross-fade both count.
        const arena::AnimatorLayerPose overlay = _layers.overlay >= 0 ? arms->GetLayerPose(_layers.overlay) : arena::AnimatorLayerPose{};
        if (_layers.overlay >= 0) {
            const float scale[2] = {1, 0.2f}; // a dry fire only twitches
            const arena::NameHash states[2] = {kFire, kFireEmpty};
            for (int i = 0; i < 2; ++i) {
                if (overlay.currentHash == states[i] && overlay.currentState >= 0)
                    kick += scale[i] * (1 - overlay.blend) * Kick(overlay.currentTime);
                if (overlay.nextHash == states[i] && overlay.nextState >= 0) kick += scale[i] * overlay.blend * Kick(overlay.nextTime);
            }
            kick *= overlay.weight;
        }
        for (arena::NameHash state : {kReload, kReloadEmpty})
            if (StateIn(*arms, _layers.actions, state, w, t)) {
                const float depth = state == kReloadEmpty ? 1.25f : 1.0f;
                reload += w * depth * ReloadDip(t);
                magazine += w * MagazineOut(t);
                hand += w * HandAtMagazine(t);
            }
        if (StateIn(*arms, _layers.actions, kInspect, w, t)) inspect = w * InspectTurn(t);
        if (StateIn(*arms, _layers.holster, kUnholster, w, t)) unholster = w * (1 - Smooth(t));
        if (StateIn(*arms, _layers.holster, kHolster, w, t)) unholster += w * Smooth(t); // down, and stays down
    }

    _clock += dt;
    _bobPhase = std::fmod(_bobPhase + dt * kTwoPi * k.bobFrequency * movement, kTwoPi * 2);
    const float steady = 1 - 0.8f * aiming; // aiming holds the gun still
    const float bob = k.bobAmount * movement * steady;
    const float kickScale = 1 + (k.recoilAimed - 1) * aiming;

    arena::Vec3 offset(0), turn(0); // turn: pitch (down +), yaw (right +), roll
    // Walking: a figure of eight, leaning into the stick, breathing at rest.
    offset.x += std::sin(_bobPhase * 0.5f) * bob;
    offset.y += -std::abs(std::sin(_bobPhase * 0.5f)) * bob * 0.6f +
                std::sin(_clock * kTwoPi * kBreathFrequency) * k.breathAmount * steady;
    offset.z -= vertical * k.swayBack * steady;
    turn.z -= horizontal * k.swayRoll * steady;
    // The shot: back and up, muzzle rising. Bare hands jab forward and in.
    kick *= kickScale;
    if (_places.punch) {
        offset.z += 3 * k.recoilBack * kick;
        offset.x -= 1.5f * k.recoilBack * kick;
    } else {
        offset.z -= k.recoilBack * kick;
        offset.y += k.recoilUp * kick;
        turn.x -= k.recoilPitch * kick;
    }
    // Reload: a little down and in, rolled to show the magazine well, muzzle up.
    offset.y -= k.reloadDip * reload;
    offset.x -= 0.3f * k.reloadDip * reload;
    turn.z -= k.reloadTilt * reload; // top away from the eye, the magazine well toward it
    turn.x -= 0.12f * k.reloadTilt * reload;
    // Inspect: turned to show the side, drawn toward the middle.
    turn.y -= k.inspectYaw * inspect;
    turn.z += k.inspectRoll * inspect;
    offset.x -= 0.04f * inspect;
    offset.y += 0.03f * inspect;
    // Unholster: up from below the view, muzzle first down.
    offset.y -= k.unholsterDrop * unholster;
    turn.x += k.unholsterPitch * unholster;

    _offset = offset;
    _turn = turn;
    arena::Transform& root = GetTransform();
    const arena::Vec3 place = _places.hip + (_places.aim - _places.hip) * aiming;
    root.SetLocalPosition(place + offset);
    root.SetLocalRotation(arena::EulerToQuat(turn));

    if (arena::GameObject* mag = _magazine.Get()) {
        const float out = Clamp01(magazine);
        mag->GetTransform().SetLocalPosition(_magazineRest + arena::Vec3(0, -k.reloadMagazineDrop * out, 0.01f * out));
    }
    if (arena::GameObject* offHand = _magazine ? _offHand.Get() : nullptr) {
        // To the magazine, down with it and back up, then home to the grip.
        const arena::Vec3 atMagazine = _magazineRest + arena::Vec3(-0.03f, -0.05f, 0) - _offHandRest;
        const float toMagazine = Clamp01(hand);
        const arena::Vec3 travel = atMagazine * toMagazine + arena::Vec3(0, -k.reloadMagazineDrop * Clamp01(magazine), 0);
        offHand->GetTransform().SetLocalPosition(_offHandRest + travel);
    }
}
