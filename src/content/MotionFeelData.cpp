/*
 * Turns the two motion files, Feel.json and Weapons.json, into typed presets for the camera and
 * the held items. Small readers, one per type, take a JsonFieldReader placed at a value and call
 * each other from the whole document down to single curves and springs. MotionFeelData::Get loads
 * both files at first use and keeps the result, while the two FromJson functions work on documents
 * that are already parsed. The readers rely on Fail not returning: the code after a check assumes
 * that the check held. Weapons are tied to the inventory slots of TemplateTuning by position and
 * by name.
 */
#include "content/MotionFeelData.h"

#include "config/JsonFieldReader.h"
#include "content/TemplateTuning.h"
#include "content/TuningChecks.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

using namespace arena::fpkit;
using namespace TuningChecks;

namespace {

// The message in ReadCurve spells this number out, so change both together.
constexpr std::size_t kMaxKeys = 64;
constexpr float kMaxLocation = 2;    // metres a motion may move the view
constexpr float kMaxRotation = 180;  // degrees
// Applied to both signs, so a negative multiplier, which reverses a motion, is accepted; the
// scope's sway multiplier alone starts at 0.
constexpr float kMaxMultiplier = 100;

// Reads [[time, value], ...] into a curve. An empty array gives a curve without keys. The size is
// checked before the reserve, so an oversized list does not allocate first.
Curve ReadCurve(const JsonFieldReader& r) {
    const std::size_t n = r.ArraySize();
    if (n > kMaxKeys) r.Fail("has more than 64 keys");
    std::vector<Curve::Key> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const JsonFieldReader k = r.Item(i);
        if (k.ArraySize() != 2) k.Fail("must be [time, value]");
        const Curve::Key key{k.Item(0).Float(), k.Item(1).Float()};
        // Times must grow strictly: in [[0, 0], [0.5, 1], [0.5, 0]] the third key fails, because
        // 0.5 <= 0.5. The first key has nothing to be compared with and may have any time.
        if (!keys.empty() && key.time <= keys.back().time) k.Item(0).Fail("times must increase");
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

// Three is an upper limit: a shorter or empty list is accepted and keeps its length and order, so
// users of the result must look at its size.
std::vector<Curve> ReadCurveList(const JsonFieldReader& r) {
    const std::size_t n = r.ArraySize();
    if (n > 3) r.Fail("holds more than three curves");
    std::vector<Curve> curves;
    for (std::size_t i = 0; i < n; ++i) curves.push_back(ReadCurve(r.Item(i)));
    return curves;
}

// Stiffness, mass and speed have a lower bound just above zero, while damping may be exactly 0.
SpringSettings ReadSpring(const JsonFieldReader& r) {
    r.ExpectObject({"damping", "stiffness", "mass", "speed"});
    SpringSettings s;
    s.damping = InRange(r.Field("damping"), 0, 10000);
    s.stiffness = InRange(r.Field("stiffness"), 0.001f, 100000);
    s.mass = InRange(r.Field("mass"), 0.001f, 1000);
    s.speed = InRange(r.Field("speed"), 0.001f, 100);
    return s;
}

// The same limit holds for the three components in both directions; with kMaxLocation each lies
// between -2 and 2.
arena::Vec3 ReadVec3(const JsonFieldReader& r, float limit) {
    if (r.ArraySize() != 3) r.Fail("must be [x, y, z]");
    return {InRange(r.Item(0), -limit, limit), InRange(r.Item(1), -limit, limit), InRange(r.Item(2), -limit, limit)};
}

// JSON null is how a file says that there is no such motion, and it becomes an empty optional.
// That test has to come before ExpectObject, which wants an object.
std::optional<ACurves> ReadCurves(const JsonFieldReader& r) {
    if (r.IsNull()) return std::nullopt;
    r.ExpectObject({"locationMultiplier", "locationSpring", "locationCurves", "rotationMultiplier", "rotationSpring", "rotationCurves"});
    ACurves c;
    c.locationMultiplier = InRange(r.Field("locationMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    c.locationSpring = ReadSpring(r.Field("locationSpring"));
    c.locationCurves = ReadCurveList(r.Field("locationCurves"));
    c.rotationMultiplier = InRange(r.Field("rotationMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    c.rotationSpring = ReadSpring(r.Field("rotationSpring"));
    c.rotationCurves = ReadCurveList(r.Field("rotationCurves"));
    return c;
}

// Has no springs of its own, unlike ReadCurves: a single spring, read in ReadState, serves the
// whole sway.
SwayDirection ReadDirection(const JsonFieldReader& r) {
    r.ExpectObject({"locationCurves", "locationMultiplier", "rotationCurves", "rotationMultiplier"});
    SwayDirection d;
    d.locationCurves = ReadCurveList(r.Field("locationCurves"));
    d.locationMultiplier = InRange(r.Field("locationMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    d.rotationCurves = ReadCurveList(r.Field("rotationCurves"));
    d.rotationMultiplier = InRange(r.Field("rotationMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    return d;
}

SwayInput ReadSwayInput(const JsonFieldReader& r) {
    r.ExpectObject({"horizontal", "vertical"});
    // The braces fill the members by position, so the order here must follow the order in
    // SwayInput.
    return {ReadDirection(r.Field("horizontal")), ReadDirection(r.Field("vertical"))};
}

// The offset is required, while the sway and the three sets of curves may be null and are then
// left out of the state.
FeelState ReadState(const JsonFieldReader& r) {
    r.ExpectObject({"offset", "sway", "jumping", "falling", "landing"});
    FeelState s;
    const JsonFieldReader o = r.Field("offset");
    o.ExpectObject({"location", "rotation", "springLocation", "springRotation"});
    s.offset.offsetLocation = ReadVec3(o.Field("location"), kMaxLocation);
    s.offset.offsetRotation = ReadVec3(o.Field("rotation"), kMaxRotation);
    s.offset.springSettingsLocation = ReadSpring(o.Field("springLocation"));
    s.offset.springSettingsRotation = ReadSpring(o.Field("springRotation"));
    // The sway's look and movement parts are both required once the section is there.
    if (const JsonFieldReader w = r.Field("sway"); !w.IsNull()) {
        w.ExpectObject({"look", "movement", "spring"});
        s.swayData = SwayData{ReadSwayInput(w.Field("look")), ReadSwayInput(w.Field("movement")), ReadSpring(w.Field("spring"))};
    }
    s.jumpingCurves = ReadCurves(r.Field("jumping"));
    s.fallingCurves = ReadCurves(r.Field("falling"));
    s.landingCurves = ReadCurves(r.Field("landing"));
    return s;
}

// Null means no feel at all; otherwise the four states must be given, as there is no fallback from
// one state to another here.
std::optional<Feel> ReadFeel(const JsonFieldReader& r) {
    if (r.IsNull()) return std::nullopt;
    r.ExpectObject({"standing", "aiming", "crouching", "running"});
    return Feel{ReadState(r.Field("standing")), ReadState(r.Field("aiming")), ReadState(r.Field("crouching")),
                ReadState(r.Field("running"))};
}

// The multipliers are read even where the curves beside them are null, so a file has to state
// both.
std::optional<ItemAnimation::Recoil> ReadRecoil(const JsonFieldReader& r) {
    if (r.IsNull()) return std::nullopt;
    r.ExpectObject({"standing", "standingMultiplier", "aiming", "aimingMultiplier"});
    ItemAnimation::Recoil c;
    c.standingState = ReadCurves(r.Field("standing"));
    c.standingStateMultiplier = InRange(r.Field("standingMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    c.aimingState = ReadCurves(r.Field("aiming"));
    c.aimingStateMultiplier = InRange(r.Field("aimingMultiplier"), -kMaxMultiplier, kMaxMultiplier);
    return c;
}

// Reads one weapon: its name, its scope values and its animation. The sections leaning, lower,
// both recoils and offsets may be null and then stay unset in the animation.
MotionFeelData::Weapon ReadWeapon(const JsonFieldReader& r) {
    r.ExpectObject({"name", "scope", "leaning", "lower", "recoilCamera", "recoilItem", "offsets"});
    MotionFeelData::Weapon w;
    w.name = r.Field("name").String();
    const JsonFieldReader s = r.Field("scope");
    s.ExpectObject({"swayMultiplier", "aimingLocation", "aimingRotation"});
    w.scope = {InRange(s.Field("swayMultiplier"), 0, kMaxMultiplier), ReadVec3(s.Field("aimingLocation"), kMaxLocation),
               ReadVec3(s.Field("aimingRotation"), kMaxRotation)};
    auto a = std::make_shared<ItemAnimation>();
    // Null is possible on two levels: for the whole section, and for each of the four sets of
    // curves within it.
    if (const JsonFieldReader l = r.Field("leaning"); !l.IsNull()) {
        l.ExpectObject({"itemAiming", "itemStanding", "cameraAiming", "cameraStanding"});
        a->leaning = ItemAnimation::Leaning{ReadCurves(l.Field("itemAiming")), ReadCurves(l.Field("itemStanding")),
                                            ReadCurves(l.Field("cameraAiming")), ReadCurves(l.Field("cameraStanding"))};
    }
    if (const JsonFieldReader l = r.Field("lower"); !l.IsNull()) {
        l.ExpectObject({"interpolation", "location", "rotation"});
        a->lower = ItemAnimation::Lower{ReadSpring(l.Field("interpolation")), ReadVec3(l.Field("location"), kMaxLocation),
                                        ReadVec3(l.Field("rotation"), kMaxRotation)};
    }
    a->recoilCamera = ReadRecoil(r.Field("recoilCamera"));
    a->recoilItem = ReadRecoil(r.Field("recoilItem"));
    if (const JsonFieldReader o = r.Field("offsets"); !o.IsNull()) {
        o.ExpectObject({"standingLocation", "standingRotation", "aimingLocation", "aimingRotation", "runningLocation", "runningRotation",
                        "crouchingLocation", "crouchingRotation", "actionLocation", "actionRotation"});
        // Filled in full before it is assigned: a weapon has either the ten vectors or no offsets.
        ItemAnimation::Offsets f;
        f.standingLocation = ReadVec3(o.Field("standingLocation"), kMaxLocation);
        f.standingRotation = ReadVec3(o.Field("standingRotation"), kMaxRotation);
        f.aimingLocation = ReadVec3(o.Field("aimingLocation"), kMaxLocation);
        f.aimingRotation = ReadVec3(o.Field("aimingRotation"), kMaxRotation);
        f.runningLocation = ReadVec3(o.Field("runningLocation"), kMaxLocation);
        f.runningRotation = ReadVec3(o.Field("runningRotation"), kMaxRotation);
        f.crouchingLocation = ReadVec3(o.Field("crouchingLocation"), kMaxLocation);
        f.crouchingRotation = ReadVec3(o.Field("crouchingRotation"), kMaxRotation);
        f.actionLocation = ReadVec3(o.Field("actionLocation"), kMaxLocation);
        f.actionRotation = ReadVec3(o.Field("actionRotation"), kMaxRotation);
        a->offsets = f;
    }
    // The animation is changed through the local pointer while it is being read and handed to the
    // weapon when complete.
    w.animation = std::move(a);
    return w;
}

} // namespace

// The file name is for the reader's messages; nothing is opened here. Camera and item are
// independent, and either may be null.
std::shared_ptr<const FeelPreset> MotionFeelData::FeelFromJson(const nlohmann::json& document, const std::string& fileName) {
    const JsonFieldReader root(document, "", fileName);
    root.ExpectObject({"camera", "item"});
    auto preset = std::make_shared<FeelPreset>();
    preset->camera = ReadFeel(root.Field("camera"));
    preset->item = ReadFeel(root.Field("item"));
    return preset;
}

// Entry i of the result belongs to slot i, so callers can index the weapons by inventory slot.
std::vector<MotionFeelData::Weapon> MotionFeelData::WeaponsFromJson(const nlohmann::json& document, const std::string& fileName,
                                                                    const std::vector<std::string>& slotNames) {
    const std::size_t weaponSlots = slotNames.size();
    const JsonFieldReader root(document, "", fileName);
    root.ExpectObject({"weapons"});
    const JsonFieldReader list = root.Field("weapons");
    // Checked before the loop, which then can take Item(i) for every slot: with five slots, a file
    // with four or six weapons fails here.
    if (list.ArraySize() != weaponSlots) list.Fail("must hold one weapon per inventory slot (" + std::to_string(weaponSlots) + ")");
    std::vector<Weapon> weapons;
    for (std::size_t i = 0; i < weaponSlots; ++i) {
        weapons.push_back(ReadWeapon(list.Item(i)));
        // Catches a right count in the wrong order: for slots "A", "B" a file listing "B", "A"
        // fails at slot 0. The weapon has been read by then, so a bad value inside it is reported
        // before a wrong name.
        if (weapons.back().name != slotNames[i])
            list.Item(i).Field("name").Fail("must be \"" + slotNames[i] + "\", the weapon of inventory slot " + std::to_string(i));
    }
    return weapons;
}

// Loads at the first call and returns the same object afterwards, so later edits to the files have
// no effect while the program runs.
const MotionFeelData& MotionFeelData::Get() {
    static std::unique_ptr<MotionFeelData> data;
    if (!data) {
        const std::filesystem::path dir = arena::Resources::AssetsDirectory() / "Motion";
        // Filled in a local first and moved to the static at the end: if a file cannot be read and
        // an exception leaves the function, the static stays empty and the next call tries again.
        auto d = std::make_unique<MotionFeelData>();
        const std::filesystem::path feel = dir / "Feel.json", weapons = dir / "Weapons.json";
        d->preset = FeelFromJson(arena::ReadJsonFile(feel), feel.string());
        std::vector<std::string> names;
        // Taken in slot order from the player's gear, so renaming or reordering weapons there
        // requires the same change in Weapons.json.
        for (const auto& slot : TemplateTuning::Get().playerGear.slots) names.push_back(slot.weapon.weaponName);
        d->weapons = WeaponsFromJson(arena::ReadJsonFile(weapons), weapons.string(), names);
        data = std::move(d);
    }
    return *data;
}
