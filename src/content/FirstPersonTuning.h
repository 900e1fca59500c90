#pragma once
// Tunable numbers of the first-person view (the arms camera, the guns in the
// hands and how they move), authored in assets/Prefabs.json under
// "firstPersonView" and checked with the other template tunables. Units:
// metres, degrees, seconds, hertz.
class JsonFieldReader;

struct FirstPersonTuning {
    // The arms camera.
    float fieldOfView;  // degrees, 20 to 120 (55: the arms camera's default)
    float nearPlane;    // metres, 0.001 to 0.1: a gun 0.3 m from the eye is not clipped
    float farPlane;     // metres, > nearPlane, at most 100
    // Recoil of "Fire": the gun kicks back and up at once and settles over the state.
    float recoilBack;   // metres, 0 to 0.3
    float recoilUp;     // metres, 0 to 0.3
    float recoilPitch;  // degrees the muzzle rises, 0 to 45
    float recoilAimed;  // share of the kick left while aiming, 0 to 1
    // "Reload" and "Reload Empty": the gun dips and tilts while the other hand swaps the magazine.
    float reloadDip;    // metres, 0 to 0.5
    float reloadTilt;   // degrees of roll, 0 to 90
    float reloadMagazineDrop; // metres the magazine leaves the gun, 0 to 0.5
    // "Inspect": the gun turns to show its side.
    float inspectYaw;   // degrees, 0 to 120
    float inspectRoll;  // degrees, 0 to 90
    // "Unholster": the gun rises from below the view.
    float unholsterDrop;  // metres, 0 to 1
    float unholsterPitch; // degrees, 0 to 90
    // Walking: the gun bobs in a figure of eight and leans with the stick.
    float bobAmount;    // metres at full "Movement", 0 to 0.1
    float bobFrequency; // steps per second at full "Movement", 0.1 to 5
    float swayRoll;     // degrees of roll at full "Horizontal", 0 to 30
    float swayBack;     // metres the gun lags at full "Vertical", 0 to 0.1
    float breathAmount; // metres of the idle breathing, 0 to 0.02
    // Muzzle flash.
    int flashParticles;   // particles per shot, 1 to 64
    float flashLifetime;  // seconds a flash particle lives, 0.01 to 0.5 (a few frames)
    float flashSize;      // metres across a particle at birth, 0.005 to 0.5

    static FirstPersonTuning Parse(const JsonFieldReader& section);
};
