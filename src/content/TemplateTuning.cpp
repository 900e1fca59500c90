/*
 * Reads the whole tuning document into one TemplateTuning and checks it on the way. FromJson and
 * LoadFile both end in the same Parse, which handles the simple sections itself and passes the
 * larger ones to the parsers of their own types. A failed check leaves by exception, so callers
 * get a complete result or none. Get keeps one loaded copy for the rest of the run.
 */
#include "content/TemplateTuning.h"

#include <memory>

#include "config/JsonFieldReader.h"
#include "content/TuningChecks.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

namespace {

using namespace TuningChecks;



// `file` is used for error messages, not for reading. Checks that compare two fields come after
// both have been read and report the field named in the Fail call.
TemplateTuning Parse(const nlohmann::json& doc, const std::string& file) {
    TemplateTuning t;
    const JsonFieldReader root(doc, "", file);
    // The list of top-level sections: a new section needs its name here as well as code below that
    // reads it.
    root.ExpectObject({"nextbot", "human", "player", "firstPersonView", "render", "loot", "playerMovement", "playerWeapons", "humanBody", "humanWeapons", "projectiles", "impactEffects", "props", "settings", "sound"});

    const JsonFieldReader n = root.Field("nextbot");
    n.ExpectObject({"bodyRadius", "bodyHeight", "detectionRadius", "pictureSize", "pictureHeight", "audioMaxDistance",
                    "agentAcceleration", "agentAngularSpeed", "audioVolume", "hitStateLength", "deathEffect"});
    t.nextbot.bodyRadius = Positive(n.Field("bodyRadius"));
    t.nextbot.bodyHeight = Positive(n.Field("bodyHeight"));
    t.nextbot.detectionRadius = Positive(n.Field("detectionRadius"));
    t.nextbot.pictureSize = Positive(n.Field("pictureSize"));
    // Read without a sign check, so the picture's centre may lie at or below the feet.
    t.nextbot.pictureHeight = n.Field("pictureHeight").Float();
    t.nextbot.audioMaxDistance = Positive(n.Field("audioMaxDistance"));
    t.nextbot.agentAcceleration = Positive(n.Field("agentAcceleration"));
    t.nextbot.agentAngularSpeed = Positive(n.Field("agentAngularSpeed"));
    t.nextbot.audioVolume = InRange(n.Field("audioVolume"), 0, 1);
    t.nextbot.hitStateLength = Positive(n.Field("hitStateLength"));
    // A capsule needs room for its two round ends: a radius of 0.4 asks for a height of at least
    // 0.8, and exactly 0.8 passes.
    if (t.nextbot.bodyHeight < 2 * t.nextbot.bodyRadius) n.Field("bodyHeight").Fail("must be at least twice bodyRadius");
    if (t.nextbot.audioMaxDistance <= 1) n.Field("audioMaxDistance").Fail("must be greater than 1 (the full-volume distance)");

    const JsonFieldReader d = n.Field("deathEffect");
    d.ExpectObject({"particleCount", "particleLifetime", "particleSpeed", "particleSize", "particleEndSize", "particleDrag",
                    "particleGravity", "particleColor", "soundVolume", "soundMaxDistance"});
    // A reference into the result, so the assignments below fill t.nextbot directly.
    auto& e = t.nextbot.deathEffect;
    e.particleCount = d.Field("particleCount").Int32();
    if (e.particleCount < 1 || e.particleCount > 4096) d.Field("particleCount").Fail("must be from 1 to 4096");
    e.particleLifetime = InRange(d.Field("particleLifetime"), 0.01f, 60);
    e.particleSpeed = Positive(d.Field("particleSpeed"));
    e.particleSize = Positive(d.Field("particleSize"));
    e.particleEndSize = InRange(d.Field("particleEndSize"), 0, 100);
    e.particleDrag = InRange(d.Field("particleDrag"), 0, 100);
    // The range is signed because negative values make the particles rise instead of fall.
    e.particleGravity = InRange(d.Field("particleGravity"), -10, 10);
    e.particleColor = d.Field("particleColor").Color();
    e.soundVolume = InRange(d.Field("soundVolume"), 0, 1);
    e.soundMaxDistance = Positive(d.Field("soundMaxDistance"));
    if (e.soundMaxDistance <= 1) d.Field("soundMaxDistance").Fail("must be greater than 1 (the full-volume distance)");

    const JsonFieldReader h = root.Field("human");
    h.ExpectObject({"radius", "height", "stepOffset", "slopeLimit", "nicknameHeight"});
    // The values are matched to the struct's members by position, and nearly all are floats, so
    // reordering the members or these reads would swap numbers without a compile error. The same
    // holds for the player, loot, settings and render blocks below.
    t.human = {Positive(h.Field("radius")), Positive(h.Field("height")), h.Field("stepOffset").Float(),
               Positive(h.Field("slopeLimit")), h.Field("nicknameHeight").Float()};
    if (t.human.height < 2 * t.human.radius) h.Field("height").Fail("must be at least twice radius");

    const JsonFieldReader p = root.Field("player");
    p.ExpectObject({"radius", "height", "stepOffset", "slopeLimit", "cameraHeight", "touchRadius", "cameraFieldOfView"});
    t.player = {Positive(p.Field("radius")), Positive(p.Field("height")), p.Field("stepOffset").Float(),
                Positive(p.Field("slopeLimit")), p.Field("cameraHeight").Float(), Positive(p.Field("touchRadius")),
                p.Field("cameraFieldOfView").Float()};
    // Both ends are allowed: 30 and 110 pass, 29.9 fails.
    if (t.player.cameraFieldOfView < 30 || t.player.cameraFieldOfView > 110) p.Field("cameraFieldOfView").Fail("must be 30 to 110 degrees");
    if (t.player.height < 2 * t.player.radius) p.Field("height").Fail("must be at least twice radius");

    const JsonFieldReader l = root.Field("loot");
    l.ExpectObject({"triggerRadius", "floatHeight"});
    t.loot = {Positive(l.Field("triggerRadius")), l.Field("floatHeight").Float()};

    const JsonFieldReader st = root.Field("settings");
    st.ExpectObject({"sensitivityMin", "sensitivityMax"});
    t.settings = {Positive(st.Field("sensitivityMin")), Positive(st.Field("sensitivityMax"))};
    // Equal limits are refused too, since the sensitivity slider would have no range to move in.
    if (t.settings.sensitivityMax <= t.settings.sensitivityMin) st.Field("sensitivityMax").Fail("must be greater than sensitivityMin");

    t.sound = SoundTuning::Parse(root.Field("sound"));
    // This parser and the next get the root rather than one field, because their numbers are
    // spread over several top-level sections, such as "playerMovement" and "playerWeapons".
    t.gear = GearTuning::Parse(root);
    t.playerGear = PlayerTuning::Parse(root);
    t.firstPerson = FirstPersonTuning::Parse(root.Field("firstPersonView"));
    const JsonFieldReader r = root.Field("render");
    r.ExpectObject({"shadows", "bakedOcclusion"});
    t.render = {Flag(r.Field("shadows")), Flag(r.Field("bakedOcclusion"))};

    return t;
}

} // namespace

TemplateTuning TemplateTuning::FromJson(const nlohmann::json& document, const std::string& fileName) {
    return Parse(document, fileName);
}

// The full path goes along as the name, so an error in the contents tells which file was read.
TemplateTuning TemplateTuning::LoadFile(const std::filesystem::path& path) {
    return Parse(arena::ReadJsonFile(path), path.string());
}

const TemplateTuning& TemplateTuning::Get() {
    static std::unique_ptr<TemplateTuning> tuning;
    // The pointer is set after loading has succeeded. If LoadFile throws, it stays null and the
    // next call tries again; once set, it is never replaced, so references stay valid and later
    // edits to the file are not picked up.
    if (!tuning) tuning = std::make_unique<TemplateTuning>(LoadFile(arena::Resources::AssetsDirectory() / "Prefabs.json"));
    return *tuning;
}
