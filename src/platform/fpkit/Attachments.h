#pragma once
// Weapon attachments of the first-person kit, each a component on its own
// object under the weapon: scopes (aiming view and spread), muzzles (the fire
// sound, the flash, the point the shots leave from), lasers, grips. The
// magazine is an attachment too (MagazineBehaviour, whose ammunition model
// belongs to the game). Attachments are chosen and shown by the weapon's
// attachment manager (AttachmentManagerBehaviour, ChooseAttachment).
//
// Limitations: attachments have no look of their own here (their models are
// the weapon's); a laser only shows or hides its beam object.
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {

class AudioClip;
class GameObject;
class ParticleSystem;

namespace fpkit {

class ScopeBehaviour : public Component {
public:
    struct Settings {
        float fieldOfViewMultiplierAim = 1;       // world camera FOV factor at full aim, 0.1..1
        float fieldOfViewMultiplierAimWeapon = 1; // arms camera FOV factor at full aim, 0.1..1
        float multiplierSpread = 0.1f;            // spread factor of shots fired while aiming, >= 0
        std::string sprite;                       // picture name; empty: none
        // How the view moves through it: sway scale, and the offsets that
        // bring its sight to the eye while aiming (metres, degrees).
        float swayMultiplier = 1;
        Vec3 offsetAimingLocation{0};
        Vec3 offsetAimingRotation{0};
    };
    void Configure(const Settings& s) { _settings = s; }
    float GetSwayMultiplier() const { return _settings.swayMultiplier; }
    const Vec3& GetOffsetAimingLocation() const { return _settings.offsetAimingLocation; }
    const Vec3& GetOffsetAimingRotation() const { return _settings.offsetAimingRotation; }
    float GetFieldOfViewMultiplierAim() const { return _settings.fieldOfViewMultiplierAim; }
    float GetFieldOfViewMultiplierAimWeapon() const { return _settings.fieldOfViewMultiplierAimWeapon; }
    float GetMultiplierSpread() const { return _settings.multiplierSpread; }
    const std::string& GetSprite() const { return _settings.sprite; }
    // Aiming through the scope began / ended.
    void OnAim() { _aimed = true; }
    void OnAimStop() { _aimed = false; }
    bool IsAimed() const { return _aimed; }

private:
    Settings _settings;
    bool _aimed = false;
};

// The fire sound, the flash and the point the shots leave from (this
// component's own object). Effect() emits the flash particles and lights the
// flash object for a moment.
class MuzzleBehaviour : public Component {
public:
    struct Settings {
        std::string audioClipFire; // sound resource ("Sounds/Weapons/Rifle_Fire"); empty: none
        int flashParticles = 6;    // particles per shot, 0..4096
        float flashDuration = 0.05f; // seconds the flash object stays lit, >= 0
        std::string sprite;
    };
    void Configure(const Settings& s, ParticleSystem* particles, GameObject* flashLight);
    AudioClip* GetAudioClipFire() const { return _clipFire; }
    GameObject* GetSocket() const { return Owner(); }
    const std::string& GetSprite() const { return _settings.sprite; }
    void Effect();
    // Times Effect() ran.
    int Flashes() const { return _flashes; }

    void OnCreated() override;
    // A weapon put away mid-flash does not come back lit.
    void OnDisabled() override;

private:
    Sequence Coroutine_Flash();
    Settings _settings;
    Ref<ParticleSystem> _particles;
    Ref<GameObject> _flashLight;
    AudioClip* _clipFire = nullptr;
    SequenceHandle _flash;
    int _flashes = 0;
};

class LaserBehaviour : public Component {
public:
    void Configure(GameObject* beam, std::string sprite = {});
    void Toggle();
    bool IsOn() const { return _on; }
    const std::string& GetSprite() const { return _sprite; }

private:
    Ref<GameObject> _beam;
    std::string _sprite;
    bool _on = true;
};

class GripBehaviour : public Component {
public:
    void Configure(std::string sprite) { _sprite = std::move(sprite); }
    const std::string& GetSprite() const { return _sprite; }

private:
    std::string _sprite;
};

// A magazine: its capacity and picture. What "used" means is the game's.
class MagazineBehaviour : public Component {
public:
    virtual int GetAmmunitionTotal() const = 0;
    // Sets the capacity and returns it.
    virtual int SetAmmunitionTotal(int count) = 0;
    virtual const std::string& GetSprite() const = 0;
};

} // namespace fpkit
} // namespace arena
