// Layout files: one JSON object per map, described at the top of MapLayout.h.
// Parsing runs in two passes: the palette, materials and templates first (the
// primitives refer to them), then every placed primitive is expanded into
// world-space boxes, zones and props. MapValidation checks the whole.
#include "content/maps/MapLayoutLoader.h"

#include <cmath>
#include <map>

#include "content/maps/JsonField.h"
#include "content/maps/MapNavigation.h"
#include "content/maps/MapPrimitives.h"
#include "content/maps/MapSlabs.h"
#include "content/maps/MapValidation.h"
#include "content/maps/MazeGrid.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Resources.h"

namespace Content::Maps {

namespace {

// The look holds some surface and material even when the file names none, so the two flags record
// what was really given. Look() relies on them to decide whether a primitive may leave a field
// out.
struct Defaults {
    bool hasSurface = false;
    bool hasMaterial = false;
    BoxLook look;
};

// Fills a layout from the root object by appending to its vectors, so Run() is meant for one call
// on a fresh layout. It keeps references to the root and the layout, which must both outlive it. A
// bad value throws from wherever it is read and leaves the layout partly filled.
class Parser {
public:
    Parser(const JsonField& root, MapLayout& layout) : _root(root), _layout(layout) {}

    void Run() {
        const std::string kind = _root.Has("kind") ? _root.Child("kind").String() : "map";
        if (kind == "map") _layout.kind = LayoutKind::Map;
        else if (kind == "lobby") _layout.kind = LayoutKind::Lobby;
        else if (kind == "range") _layout.kind = LayoutKind::Range;
        else _root.Child("kind").Fail("must be \"map\", \"lobby\" or \"range\"");
        // The kind has to be known before the field check, because each kind accepts its own set
        // of top-level fields: "camera" is an unknown field in a map, "killVolume" in a lobby or
        // range.
        const bool map = _layout.kind == LayoutKind::Map;
        if (map)
            _root.ExpectObject({"kind", "description", "defaults", "materials", "sky", "fog", "lights", "boxes", "ramps",
                                "stairs", "slabs", "mazes", "lootZones", "props", "templates", "instances",
                                "spawnCenter", "playerSpawn", "spawnerRadius", "nextbotsAgentType",
                                "experimentalHumanMoves", "killVolume", "surfaces", "ceilingLights", "ambience"});
        else if (_layout.kind == LayoutKind::Lobby)
            _root.ExpectObject({"kind", "description", "defaults", "materials", "sky", "fog", "lights", "boxes", "ramps",
                                "stairs", "slabs", "props", "templates", "instances", "camera", "surfaces", "ceilingLights"});
        else
            _root.ExpectObject({"kind", "description", "defaults", "materials", "sky", "fog", "lights", "boxes", "ramps",
                                "stairs", "slabs", "props", "templates", "instances", "playerSpawn", "portal", "surfaces", "ceilingLights"});

        // Read only for the type check, which rejects a description that is not a string; the text
        // is dropped.
        if (_root.Has("description")) _root.Child("description").String();
        // The order matters: defaults and surfaces look names up in the material list, so that
        // list is filled first. Defaults and templates must in turn be ready before the first
        // primitive or instance is expanded below.
        ReadMaterials();
        ReadDefaults();
        ReadPalette();
        ReadSurfaces();
        ReadCeilingLights();
        ReadTemplates();

        // Top-level primitives take the same route as template contents, here with a default
        // placement.
        const Placement world;
        ReadSection(_root, world);
        // Slabs and mazes are read at the top level only and cannot repeat: ReadSlab and ReadMaze
        // do not list "repeat" among their fields, so it is refused as unknown.
        if (_root.Has("slabs")) ForEach(_root.Child("slabs"), [&](const JsonField& f, const Vec3&) { ReadSlab(f); }, false);
        if (_root.Has("mazes")) ForEach(_root.Child("mazes"), [&](const JsonField& f, const Vec3&) { ReadMaze(f); }, false);
        if (_root.Has("instances"))
            ForEach(_root.Child("instances"), [&](const JsonField& f, const Vec3& offset) { ReadInstance(f, offset); }, true);
        // Has to follow the instances, which set the used flag. The primitives of a template are
        // parsed only when it is placed, so mistakes in an unplaced one would otherwise go
        // unnoticed.
        for (const auto& [name, t] : _templates)
            if (!t.used) t.section.Fail("is never placed by instances");

        if (map) {
            // Child() throws on an absent key, which makes both points mandatory for maps; the
            // settings after them fall back to defaults.
            _layout.spawnCenter = _root.Child("spawnCenter").Point();
            _layout.playerSpawn = _root.Child("playerSpawn").Point();
            _layout.spawnerRadius = _root.Has("spawnerRadius") ? _root.Child("spawnerRadius").NumberIn(1, 1000) : 40.0f;
            _layout.nextbotsAgentType = _root.Has("nextbotsAgentType") ? _root.Child("nextbotsAgentType").IntegerIn(0, 1) : 1;
            _layout.experimentalHumanMoves = _root.Bool("experimentalHumanMoves", false);
            const JsonField kill = _root.Child("killVolume");
            kill.ExpectObject({"center", "size"});
            _layout.killVolume.center = kill.Child("center").Point();
            // The file gives full edge lengths and the layout stores half of them: a size of [400,
            // 10, 400] becomes (200, 5, 200).
            _layout.killVolume.halfExtents = kill.Child("size").PositiveSize() * 0.5f;
            // ReadSection treats loot zones as optional because templates and other kinds may lack
            // them; a map must at least have the key. An empty array passes this check.
            _root.Require("lootZones");
        } else if (_layout.kind == LayoutKind::Range) {
            _layout.playerSpawn = _root.Child("playerSpawn").Point();
            const JsonField portal = _root.Child("portal");
            portal.ExpectObject({"center", "size"});
            _layout.portal.center = portal.Child("center").Point();
            _layout.portal.halfExtents = portal.Child("size").PositiveSize() * 0.5f;
        } else {
            const JsonField cam = _root.Child("camera");
            cam.ExpectObject({"position", "target", "fieldOfView"});
            _layout.camera.position = cam.Child("position").Point();
            _layout.camera.target = cam.Child("target").Point();
            // Closer than 0.1 the two points give no dependable viewing direction.
            if (glm::length(_layout.camera.target - _layout.camera.position) < 0.1f)
                cam.Child("target").Fail("must differ from the camera position");
            _layout.camera.fieldOfView = cam.Has("fieldOfView") ? cam.Child("fieldOfView").NumberIn(10, 120) : 60.0f;
        }
    }

private:
    // Calls fn for every element of an array, once per repeat when allowed.
    template <typename Fn>
    void ForEach(const JsonField& array, Fn&& fn, bool repeatable) {
        // Size() throws unless the value is an array, so a single object written without brackets
        // is reported here.
        const std::size_t n = array.Size();
        for (std::size_t i = 0; i < n; ++i) {
            const JsonField e = array.At(i);
            if (!e.IsObject()) e.Fail("must be an object");
            // Without a repeat, fn runs once with a zero offset.
            int count = 1;
            Vec3 step(0);
            if (repeatable && e.Has("repeat")) {
                const JsonField r = e.Child("repeat");
                r.ExpectObject({"count", "step"});
                // The count includes the original: count 3 with step [4, 0, 0] gives offsets of 0,
                // 4 and 8 along x.
                count = r.Child("count").IntegerIn(1, 1000);
                step = r.Child("step").Point();
            }
            for (int k = 0; k < count; ++k) {
                // Each copy passes the same element again, so the reader parses it afresh and only
                // the offset differs.
                fn(e, step * static_cast<float>(k));
                // Checked after each copy, not once at the end: an instance repeated 1000 times
                // that holds a box repeated 1000 times asks for a million boxes. The inner loop
                // checks too, so expansion stops in the middle of an instance.
                CheckPrimitiveCount(e);
            }
        }
    }

    // Stops a layout whose repeats multiply past the cap as soon as it does,
    // before the expansion costs memory and time.
    void CheckPrimitiveCount(const JsonField& at) const {
        // Counts what has been expanded so far across all sections, including the several boxes
        // one flight of stairs or one maze adds. Lights and ceiling panels do not count, and a
        // total of exactly kMaxPrimitives is accepted.
        const std::size_t n = _layout.boxes.size() + _layout.props.size() + _layout.lootZones.size();
        if (n > kMaxPrimitives)
            at.Fail("expands the layout to more than " + std::to_string(kMaxPrimitives) +
                    " boxes, props and loot zones (the most a map may have)");
    }

    void ReadMaterials() {
        const JsonField mats = _root.Child("materials");
        if (!mats.IsObject() || mats.Value().empty()) mats.Fail("must be an object naming at least one material");
        // The position in this vector is the index that boxes store. The JSON library keeps object
        // keys sorted, so indices follow the alphabet and not the file: "Wall" written before
        // "Floor" still gets index 1, and "Floor" 0.
        for (auto it = mats.Value().begin(); it != mats.Value().end(); ++it) {
            // Fetched through Child() and not from the iterator, so that an error carries the
            // material's name in its path.
            const JsonField m = mats.Child(it.key());
            m.ExpectObject({"color"});
            _layout.materials.push_back({it.key(), m.Child("color").ColorValue()});
        }
    }

    void ReadDefaults() {
        // Returning here leaves both flags false, and each primitive then has to name its own
        // surface and material.
        if (!_root.Has("defaults")) return;
        const JsonField d = _root.Child("defaults");
        d.ExpectObject({"surface", "material"});
        // The two defaults are independent; a file may give one and leave the other to the
        // primitives.
        if (d.Has("surface")) {
            _defaults.look.surface = Surface(d.Child("surface"));
            _defaults.hasSurface = true;
        }
        if (d.Has("material")) {
            _defaults.look.material = Material(d.Child("material"));
            _defaults.hasMaterial = true;
        }
    }

    void ReadPalette() {
        // Palette fields left out keep the values that MapLayout initialises them with.
        if (_root.Has("sky")) _layout.sky = _root.Child("sky").ColorValue();
        if (_root.Has("ambience")) {
            const JsonField a = _root.Child("ambience");
            _layout.ambience = a.String();
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. Refusing ".." anywhere keeps the name from climbing out of the folder, as
            // "Sounds/../Other" would.
            if (_layout.ambience.rfind("Sounds/", 0) != 0 || _layout.ambience.find("..") != std::string::npos)
                a.Fail("must name a sound under \"Sounds/\" (\"Sounds/Ambience/Backrooms\")");
        }
        if (_root.Has("fog")) {
            const JsonField f = _root.Child("fog");
            f.ExpectObject({"color", "start", "end"});
            _layout.fog.color = f.Child("color").ColorValue();
            _layout.fog.start = f.Child("start").NumberIn(0, 10000);
            _layout.fog.end = f.Child("end").NumberIn(0, 10000);
            // Equal distances are refused as well: fog from 30 to 30 would have no stretch in
            // which to thicken.
            if (_layout.fog.end <= _layout.fog.start) f.Child("end").Fail("must be greater than fog.start");
        }
        if (_root.Has("lights"))
            ForEach(_root.Child("lights"), [&](const JsonField& l, const Vec3&) {
                l.ExpectObject({"kind", "color", "intensity", "direction"});
                MapLight light;
                const std::string kind = l.Child("kind").String();
                if (kind == "ambient") light.kind = LightKind::Ambient;
                else if (kind == "sun") light.kind = LightKind::Sun;
                else l.Child("kind").Fail("must be \"ambient\" or \"sun\"");
                light.color = l.Child("color").ColorValue();
                light.intensity = l.Has("intensity") ? l.Child("intensity").NumberIn(0, 100) : 1.0f;
                // A sun must have a direction, while an ambient light must not, so that an author
                // does not expect it to have an effect.
                if (light.kind == LightKind::Sun) {
                    const Vec3 d = l.Child("direction").Point();
                    // A vector this short has no meaningful direction and normalising zero would
                    // divide by zero. Any longer one is accepted and scaled to unit length: [0,
                    // -2, 0] is stored as (0, -1, 0).
                    if (glm::length(d) < 1e-3f) l.Child("direction").Fail("must not be zero");
                    light.direction = glm::normalize(d);
                } else if (l.Has("direction")) {
                    l.Child("direction").Fail("is only for suns");
                }
                _layout.lights.push_back(light);
            }, false);
    }

    void ReadSurfaces() {
        // Materials that are not mentioned here keep SurfaceKind::None.
        if (!_root.Has("surfaces")) return;
        const JsonField f = _root.Child("surfaces");
        if (!f.IsObject()) f.Fail("must be an object of material names and surface kinds");
        for (auto it = f.Value().begin(); it != f.Value().end(); ++it) {
            const JsonField entry = f.Child(it.key());
            const int index = _layout.MaterialIndex(it.key());
            if (index < 0) entry.Fail("names no entry of materials");
            SurfaceKind kind = SurfaceKind::None;
            if (!SurfaceKindFromName(entry.String(), kind)) {
                std::string names;
                // The list in the message is built from the name table, so it stays in step with
                // the enum. It starts at 1 to leave out None, which a file cannot name.
                for (int k = 1; k < kSurfaceKindCount; ++k)
                    names += (k > 1 ? ", " : "") + std::string(SurfaceKindName(static_cast<SurfaceKind>(k)));
                entry.Fail("must be one of " + names);
            }
            _layout.materials[static_cast<std::size_t>(index)].look = kind;
        }
    }

    void ReadCeilingLights() {
        if (!_root.Has("ceilingLights")) return;
        ForEach(_root.Child("ceilingLights"), [&](const JsonField& f, const Vec3&) {
            f.ExpectObject({"min", "max", "height", "spacing", "size", "color"});
            MapCeilingLights c;
            c.min = f.Child("min").Point2();
            c.max = f.Child("max").Point2();
            // A Vec2 here holds x and z, so its y member is the z coordinate of the file.
            if (c.max.x <= c.min.x || c.max.y <= c.min.y) f.Child("max").Fail("must be greater than min on both axes");
            c.height = f.Child("height").NumberIn(-1000, 1000);
            const JsonField spacing = f.Child("spacing"), size = f.Child("size");
            c.spacing = spacing.Point2();
            c.size = size.Point2();
            // Checked before the panel count below, which divides by both spacings.
            if (c.spacing.x < 0.5f || c.spacing.y < 0.5f) spacing.Fail("must be at least 0.5 on both axes");
            // A panel as large as the spacing is allowed: neighbours then touch but do not
            // overlap.
            if (c.size.x <= 0 || c.size.y <= 0 || c.size.x > c.spacing.x || c.size.y > c.spacing.y)
                size.Fail("must be greater than 0 and at most spacing on both axes");
            // The + 1 counts the panel at the starting edge: 20 wide at spacing 4 gives 6, 10 deep
            // at spacing 4 gives floor(3.5) = 3, together 18. The product stays in float, so a
            // huge rectangle cannot overflow an int before the limit is tested.
            const float panels = std::floor((c.max.x - c.min.x) / c.spacing.x + 1) * std::floor((c.max.y - c.min.y) / c.spacing.y + 1);
            if (panels > 4096) spacing.Fail("gives " + std::to_string(static_cast<long long>(panels)) + " panels; at most 4096");
            c.color = f.Child("color").ColorValue();
            _layout.ceilingLights.push_back(c);
        }, false);
    }

    // Only stores the sections; their primitives are parsed when an instance places them, once per
    // placement.
    void ReadTemplates() {
        if (!_root.Has("templates")) return;
        const JsonField t = _root.Child("templates");
        if (!t.IsObject()) t.Fail("must be an object");
        for (auto it = t.Value().begin(); it != t.Value().end(); ++it) {
            const JsonField section = t.Child(it.key());
            // Templates cannot hold instances, so they cannot nest and expansion cannot recurse.
            // Slabs and mazes are left out too, as their readers take no placement.
            section.ExpectObject({"boxes", "ramps", "stairs", "lootZones", "props"});
            _templates.emplace(it.key(), Template{section, false});
        }
    }

    void ReadInstance(const JsonField& f, const Vec3& offset) {
        f.ExpectObject({"template", "position", "yaw", "repeat"});
        const JsonField name = f.Child("template");
        const auto it = _templates.find(name.String());
        if (it == _templates.end()) name.Fail("names no template");
        it->second.used = true;
        // The repeat offset is added to the instance's position, outside its yaw: copies of a
        // turned instance still step along the world axes. Repeats inside the template behave
        // differently, as their offset is part of the local coordinates.
        const Placement at{f.Child("position").Point() + offset, f.Number("yaw", 0)};
        // Expands the whole template again under this placement; nothing is shared between
        // instances.
        ReadSection(it->second.section, at);
    }

    // The placed primitives of the file's top level or of a template.
    void ReadSection(const JsonField& s, const Placement& at) {
        // The sections are read in this fixed order whatever the order in the file, and that
        // decides the order of layout.boxes: top-level boxes, ramps and stairs, then slabs, mazes
        // and finally instances.
        if (s.Has("boxes")) ForEach(s.Child("boxes"), [&](const JsonField& f, const Vec3& o) { ReadBox(f, at, o); }, true);
        if (s.Has("ramps")) ForEach(s.Child("ramps"), [&](const JsonField& f, const Vec3& o) { ReadRamp(f, at, o); }, true);
        if (s.Has("stairs")) ForEach(s.Child("stairs"), [&](const JsonField& f, const Vec3& o) { ReadStairs(f, at, o); }, true);
        if (s.Has("props")) ForEach(s.Child("props"), [&](const JsonField& f, const Vec3& o) { ReadProp(f, at, o); }, true);
        if (s.Has("lootZones")) {
            // At the top level Run() has already refused this field for lobbies and ranges. These
            // checks catch a template that carries loot zones, since the field list of templates
            // is the same for all kinds.
            if (_layout.kind == LayoutKind::Lobby) s.Child("lootZones").Fail("is not a field of a lobby");
            if (_layout.kind == LayoutKind::Range) s.Child("lootZones").Fail("is not a field of a range");
            ForEach(s.Child("lootZones"), [&](const JsonField& f, const Vec3& o) { ReadLoot(f, at, o); }, true);
        }
    }

    void ReadBox(const JsonField& f, const Placement& at, const Vec3& offset) {
        f.ExpectObject({"center", "size", "yaw", "surface", "material", "walkable", "repeat"});
        // The offset is added before the placement is applied, so a repeated row inside a template
        // turns together with the template.
        const Vec3 center = f.Child("center").Point() + offset;
        const Vec3 size = f.Child("size").PositiveSize();
        _layout.boxes.push_back(MakeBox(at.Apply(center), size, at.Yaw(f.Number("yaw", 0)), Look(f), f.Bool("walkable", true)));
    }

    void ReadRamp(const JsonField& f, const Placement& at, const Vec3& offset) {
        f.ExpectObject({"start", "end", "width", "thickness", "surface", "material", "repeat"});
        const Vec3 start = f.Child("start").Point() + offset;
        const Vec3 end = f.Child("end").Point() + offset;
        const Vec3 d = end - start;
        // Compares squares to avoid a root: 0.25 is 0.5 squared. An end 0.3 away in both x and z
        // gives 0.18 and is refused, however high it rises.
        if (d.x * d.x + d.z * d.z < 0.25f) f.Child("end").Fail("must lie at least 0.5 units from start horizontally");
        // Measured on the local points: a placement moves and yaws the ramp, which leaves its
        // slope unchanged. The small tolerance lets a ramp drawn at exactly the limit pass despite
        // rounding.
        const float slope = RampDegrees(start, end);
        if (slope > kMaxRampDegrees + 1e-3f)
            f.Child("end").Fail("makes the ramp " + std::to_string(static_cast<int>(slope + 0.5f)) +
                                " degrees steep; at most " + std::to_string(static_cast<int>(kMaxRampDegrees)) + " allowed");
        const float width = f.Child("width").Positive();
        const float thickness = f.Has("thickness") ? f.Child("thickness").Positive() : 0.5f;
        _layout.boxes.push_back(MakeRamp(at.Apply(start), at.Apply(end), width, thickness, Look(f)));
    }

    void ReadStairs(const JsonField& f, const Placement& at, const Vec3& offset) {
        f.ExpectObject({"start", "yaw", "steps", "rise", "depth", "width", "surface", "material", "repeat"});
        const Vec3 start = f.Child("start").Point() + offset;
        const float yaw = f.Number("yaw", 0);
        // With the rise limited too, a flight climbs at most 200 * 0.35 = 70 metres.
        const int steps = f.Child("steps").IntegerIn(1, 200);
        const float rise = f.Child("rise").NumberIn(0.05f, 0.35f);
        const float depth = f.Child("depth").NumberIn(0.5f, 3.0f); // two human mesh cells, or steps read as ledges
        const float width = f.Child("width").Positive();
        // Appends straight to the layout's boxes, so one entry can add many; ForEach tests the
        // total afterwards.
        AppendStairs(at.Apply(start), at.Yaw(yaw), steps, rise, depth, width, Look(f), _layout.boxes);
    }

    void ReadLoot(const JsonField& f, const Placement& at, const Vec3& offset) {
        f.ExpectObject({"center", "size", "yaw", "repeat"});
        MapLootZone z;
        z.center = at.Apply(f.Child("center").Point() + offset);
        z.halfExtents = f.Child("size").PositiveSize() * 0.5f;
        z.yawDegrees = at.Yaw(f.Number("yaw", 0));
        // Pushed together with the zone, so that entry i of both vectors describes the same zone.
        // Copies of a repeated entry share one path, which is stored again for each.
        _lootPaths.push_back(f.Path());
        _layout.lootZones.push_back(z);
    }

    void ReadProp(const JsonField& f, const Placement& at, const Vec3& offset) {
        f.ExpectObject({"type", "position", "yaw", "repeat"});
        MapProp p;
        const JsonField type = f.Child("type");
        if (!PropTypeFromName(type.String(), p.type)) type.Fail("must be \"Target\", \"ExplosiveBarrel\" or \"GasTank\"");
        p.position = at.Apply(f.Child("position").Point() + offset);
        p.yawDegrees = at.Yaw(f.Number("yaw", 0));
        // Kept parallel to layout.props in the same way as the loot paths.
        _propPaths.push_back(f.Path());
        _layout.props.push_back(p);
    }

    // Takes no placement: slab coordinates are world coordinates and its edges stay parallel to
    // the axes.
    void ReadSlab(const JsonField& f) {
        f.ExpectObject({"min", "max", "top", "thickness", "holes", "surface", "material", "walkable"});
        SlabShape s;
        const arena::Vec2 mn = f.Child("min").Point2(), mx = f.Child("max").Point2();
        if (!(mx.x > mn.x && mx.y > mn.y)) f.Child("max").Fail("must be greater than min in x and z");
        // SlabRect is filled as minX, minZ, maxX, maxZ, so the y of each Vec2 lands in a z field.
        s.area = {mn.x, mn.y, mx.x, mx.y};
        s.top = f.Child("top").Number();
        s.thickness = f.Child("thickness").Positive();
        const BoxLook look = Look(f);
        s.surface = look.surface;
        s.material = look.material;
        s.walkable = f.Bool("walkable", true);
        if (f.Has("holes")) {
            const JsonField holes = f.Child("holes");
            // Each hole can split the slab's strips again: the box count grows with its square.
            if (holes.Size() > kMaxSlabHoles) holes.Fail("has more than " + std::to_string(kMaxSlabHoles) + " holes");
            for (std::size_t i = 0; i < holes.Size(); ++i) {
                const JsonField h = holes.At(i);
                const SlabRect r = Rect4(h);
                // An empty hole, such as [2, 2, 2, 5] with no width, is refused along with a
                // reversed one.
                if (!(r.maxX > r.minX && r.maxZ > r.minZ)) h.Fail("must be [x0, z0, x1, z1] with x1 > x0 and z1 > z0");
                s.holes.push_back(r);
            }
        }
        AppendSlabBoxes(s, _layout.boxes);
    }

    void ReadMaze(const JsonField& f) {
        f.ExpectObject({"origin", "cells", "cellSize", "wallHeight", "wallThickness", "seed", "braid", "loops",
                        "doorChance", "doorWidth", "pillar", "courts", "minCourtDoors", "exits", "openSides", "surface",
                        "material"});
        MazeSettings m;
        m.origin = f.Child("origin").Point();
        const JsonField cells = f.Child("cells");
        // The length is tested first, so a third number is an error and not silently ignored.
        if (cells.Size() != 2) cells.Fail("must be 2 whole numbers [nx, nz]");
        m.cellsX = cells.At(0).IntegerIn(2, 200);
        m.cellsZ = cells.At(1).IntegerIn(2, 200);
        m.cellSize = f.Child("cellSize").Positive();
        m.wallHeight = f.Child("wallHeight").Positive();
        m.wallThickness = f.Has("wallThickness") ? f.Child("wallThickness").Positive() : 1.0f;
        // The range excludes negative numbers, so the conversion to an unsigned type keeps the
        // value.
        m.seed = static_cast<std::uint64_t>(f.Child("seed").IntegerIn(0, 1000000000));
        m.braid = f.Has("braid") ? f.Child("braid").NumberIn(0, 1) : 0.0f;
        m.loops = f.Has("loops") ? f.Child("loops").NumberIn(0, 1) : 0.0f;
        m.doorChance = f.Has("doorChance") ? f.Child("doorChance").NumberIn(0, 1) : 0.0f;
        m.pillar = f.Has("pillar") ? f.Child("pillar").NumberIn(0, 100) : 0.0f;
        m.minCourtDoors = f.Has("minCourtDoors") ? f.Child("minCourtDoors").IntegerIn(1, 100) : 3;
        // A pillar thicker than the wall is what narrows a corridor, so the larger of the two
        // counts: cell size 6 with walls of 1 and pillars of 2 leaves 4.
        const float blocker = std::max(m.wallThickness, m.pillar);
        if (m.cellSize - blocker < kMinCorridorWidth)
            f.Child("cellSize").Fail("leaves corridors " + std::to_string(m.cellSize - blocker) +
                                     " wide between walls; at least 3 needed");
        // A doorway has to fit between the walls of one cell with half a metre to spare: cell size
        // 6 and walls of 1 allow at most 4.5. When the field is left out, the default width is
        // tested only if doorChance asks for doors, so narrow mazes without them need not mention
        // it.
        if (f.Has("doorWidth")) {
            m.doorWidth = f.Child("doorWidth").Number();
            if (m.doorWidth < kMinCorridorWidth || m.doorWidth > m.cellSize - m.wallThickness - 0.5f)
                f.Child("doorWidth").Fail("must be at least 3 and leave 0.5 of wall beside the doorway");
        } else if (m.doorChance > 0 && m.doorWidth > m.cellSize - m.wallThickness - 0.5f) {
            f.Child("doorChance").Fail("needs cells wide enough for a 3-unit doorway");
        }
        if (f.Has("courts")) {
            const JsonField courts = f.Child("courts");
            for (std::size_t i = 0; i < courts.Size(); ++i) {
                const JsonField c = courts.At(i);
                const SlabRect r = Rect4(c);
                // Rect4 yields floats, so indices are truncated and then compared with the
                // originals: 2.5 becomes 2, differs and is refused.
                const CellRect cr{static_cast<int>(r.minX), static_cast<int>(r.minZ), static_cast<int>(r.maxX),
                                  static_cast<int>(r.maxZ)};
                const bool whole = cr.minX == r.minX && cr.minZ == r.minZ && cr.maxX == r.maxX && cr.maxZ == r.maxZ;
                // Both ends are inclusive, unlike the edges of a slab hole: in a grid 10 cells
                // wide x1 may be 9 at most, and x0 equal to x1 is a court one cell wide.
                if (!whole || cr.minX < 0 || cr.minZ < 0 || cr.maxX >= m.cellsX || cr.maxZ >= m.cellsZ ||
                    cr.maxX < cr.minX || cr.maxZ < cr.minZ)
                    c.Fail("must be cell indices [x0, z0, x1, z1] inside the grid with x0 <= x1 and z0 <= z1");
                m.courts.push_back(cr);
            }
        }
        if (f.Has("exits")) {
            const JsonField exits = f.Child("exits");
            for (std::size_t i = 0; i < exits.Size(); ++i) {
                const JsonField e = exits.At(i);
                if (e.Size() != 3) e.Fail("must be [x, z, side]");
                MazeExit ex;
                // The limits come from the grid, so cells must have been read before the exits.
                ex.x = e.At(0).IntegerIn(0, m.cellsX - 1);
                ex.z = e.At(1).IntegerIn(0, m.cellsZ - 1);
                ex.side = Side(e.At(2));
                // North is +Z and east is +X: in a grid of 10 by 8 cells a north exit needs z = 7
                // and an east exit x = 9. A corner cell may use either of its two outer sides.
                const bool onRim = (ex.side == GridSide::North && ex.z == m.cellsZ - 1) ||
                                   (ex.side == GridSide::South && ex.z == 0) ||
                                   (ex.side == GridSide::East && ex.x == m.cellsX - 1) ||
                                   (ex.side == GridSide::West && ex.x == 0);
                if (!onRim) e.Fail("must name a side on the outer edge of the grid");
                m.exits.push_back(ex);
            }
        }
        if (f.Has("openSides")) {
            const JsonField sides = f.Child("openSides");
            for (std::size_t i = 0; i < sides.Size(); ++i) m.openSides.push_back(Side(sides.At(i)));
        }
        const BoxLook look = Look(f);
        m.surface = look.surface;
        m.material = look.material;
        // The settings must be complete by now, as both the generator and the box builder read
        // them.
        AppendMazeBoxes(m, GenerateMaze(m), _layout.boxes);
    }

    static GridSide Side(const JsonField& f) {
        const std::string side = f.String();
        if (side == "north") return GridSide::North;
        if (side == "south") return GridSide::South;
        if (side == "east") return GridSide::East;
        if (side == "west") return GridSide::West;
        // Fail() does not return, which is why no value follows it.
        f.Fail("must be \"north\", \"south\", \"east\" or \"west\"");
    }

    // Leaves the order of the corners to the callers, whose rules differ: holes need x1 > x0,
    // courts accept equality.
    static SlabRect Rect4(const JsonField& f) {
        if (f.Size() != 4) f.Fail("must be 4 numbers [x0, z0, x1, z1]");
        return {f.At(0).Number(), f.At(1).Number(), f.At(2).Number(), f.At(3).Number()};
    }

    SurfaceTag Surface(const JsonField& f) const {
        // Left unset until the lookup succeeds; on failure Fail() throws, so an unset tag is not
        // returned.
        SurfaceTag tag;
        if (!SurfaceTagFromName(f.String(), tag)) f.Fail("is not a surface tag (\"Concrete\", \"Metal\" or \"Dirt\")");
        return tag;
    }

    // Gives the index that boxes store. It searches the finished list, which is why materials are
    // read before anything that uses them.
    int Material(const JsonField& f) const {
        const int index = _layout.MaterialIndex(f.String());
        if (index < 0) f.Fail("names no entry of materials");
        return index;
    }

    // A primitive's own field wins over the file's default. With neither, Require() throws, naming
    // the missing field of that primitive. Surface and material are settled separately, so a box
    // may take one from the defaults and name the other.
    BoxLook Look(const JsonField& f) const {
        BoxLook look = _defaults.look;
        if (f.Has("surface")) look.surface = Surface(f.Child("surface"));
        else if (!_defaults.hasSurface) f.Require("surface");
        if (f.Has("material")) look.material = Material(f.Child("material"));
        else if (!_defaults.hasMaterial) f.Require("material");
        return look;
    }

public:
    // Complete only after Run(); entry i belongs to lootZones[i].
    const std::vector<std::string>& LootPaths() const { return _lootPaths; }
    const std::vector<std::string>& PropPaths() const { return _propPaths; }

private:
    std::vector<std::string> _lootPaths; // JSON path of each loot zone, for messages
    std::vector<std::string> _propPaths;
    const JsonField& _root;
    MapLayout& _layout;
    Defaults _defaults;
    // The section points into the parsed JSON and does not copy it, so the document has to stay
    // alive until all instances are expanded.
    struct Template {
        JsonField section;
        bool used;
    };
    // Sorted by name, so of several unplaced templates the alphabetically first is the one
    // reported.
    std::map<std::string, Template, std::less<>> _templates;
};

} // namespace

// The file name serves both for messages and for the layout's name: "maps/BigCity.json" gives
// "BigCity". The checks of the whole layout run after the parser has finished, because they need
// all primitives in place. A failure throws, so a caller does not receive a half-built layout.
MapLayout ParseMapLayout(const nlohmann::json& json, const std::string& fileName) {
    const JsonField root(json, fileName, "");
    // The path is empty at the root, and the type is tested before the parser starts looking up
    // keys.
    if (!json.is_object()) root.Fail("a layout must be a JSON object");
    MapLayout layout;
    layout.name = std::filesystem::path(fileName).stem().string();
    Parser parser(root, layout);
    parser.Run();
    // The path lists let a complaint about an expanded zone or prop point back to its entry in the
    // file.
    ValidateMapLayout(layout, fileName, parser.LootPaths(), parser.PropPaths());
    CheckNavigationSize(layout, fileName);
    return layout;
}

// The parsed JSON is a temporary that lives until the call returns. That is long enough, since the
// layout owns its strings and vectors and keeps no pointer into the document.
MapLayout LoadMapLayout(const std::filesystem::path& path) { return ParseMapLayout(arena::ReadJsonFile(path), path.string()); }

// Only builds the path, without looking whether the file exists: "BigCity" gives
// "maps/BigCity.json" below the assets directory.
std::filesystem::path MapLayoutPath(const std::filesystem::path& assetsDirectory, const std::string& name) {
    return assetsDirectory / "maps" / (name + ".json");
}

} // namespace Content::Maps
