#pragma once
// Tunable numbers of the object templates, authored in assets/Prefabs.json
// and checked once when first read. Units: metres and degrees.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/FirstPersonTuning.h"
#include "content/GearTuning.h"
#include "content/PlayerTuning.h"
#include "content/SoundTuning.h"
#include "platform/base/Math.h"

struct TemplateTuning {
    struct Nextbot {
        float bodyRadius;        // body collider radius, > 0
        float bodyHeight;        // body collider height, > 2 x radius
        float detectionRadius;   // detection trigger radius, > 0
        float pictureSize;       // face picture edge, > 0
        float pictureHeight;     // height of the picture's centre above the feet
        float audioMaxDistance;  // beyond this the sound pauses, > 0
        float agentAcceleration; // metres per second squared, > 0
        float agentAngularSpeed; // degrees per second, > 0
        float audioVolume;       // the looping sound's volume, 0..1
        float hitStateLength;    // seconds the "Hit" animation state lasts, > 0
        // "Prefabs/Effects/NextbotDeathEffect": a burst of particles and a sound.
        struct DeathEffect {
            int particleCount;      // particles in the burst, 1..4096
            float particleLifetime; // seconds, 0.01..60
            float particleSpeed;    // start speed, m/s, > 0 (each picks 0.5x..1x)
            float particleSize;     // metres at birth, > 0
            float particleEndSize;  // size at death relative to birth, 0..100
            float particleDrag;     // velocity lost per second, 1/s, 0..100
            float particleGravity;  // multiples of 9.81 m/s^2 downward, -10..10
            arena::Color particleColor; // at birth; fades to transparent over the life
            float soundVolume;      // 0..1
            float soundMaxDistance; // metres, > 1: silent from here on
        } deathEffect;
    } nextbot;
    struct Human {
        float radius, height, stepOffset, slopeLimit, nicknameHeight;
    } human;
    struct Player {
        float radius, height, stepOffset, slopeLimit, cameraHeight, touchRadius;
        float cameraFieldOfView; // degrees, 30 to 110
    } player;
    // The local player's movement and its five inventory slots.
    PlayerTuning playerGear;
    struct Loot {
        float triggerRadius; // pick-up reach, > 0
        float floatHeight;   // height of the pick-up above its point
    } loot;
    // The AI humans' body, weapons, projectiles, impact effects and props.
    GearTuning gear;
    // The arms camera and the guns in the local player's hands.
    FirstPersonTuning firstPerson;
    // The settings window's camera sensitivity slider (the look speed factor).
    struct Settings {
        float sensitivityMin; // > 0
        float sensitivityMax; // > sensitivityMin
    } settings;
    // What the level's look costs the renderer: the sun's shadows and the
    // corner shading baked into the level's faces (each 0 or 1 in the data).
    struct Render {
        bool shadows = false;
        bool bakedOcclusion = false;
    } render;
    // Mixer group volumes, the wall test, footsteps, ambience and clicks.
    SoundTuning sound;
    // Loaded from "<assets>/Prefabs.json" on first use; throws arena::AssetError.
    static const TemplateTuning& Get();
    // Reads and checks a document or a file; throws arena::AssetError naming
    // `fileName` (the file) and the field.
    static TemplateTuning FromJson(const nlohmann::json& document, const std::string& fileName);
    static TemplateTuning LoadFile(const std::filesystem::path& path);
};
