/*
 * Checks that the map layout parser refuses faulty maps, lobbies and practice ranges with an error
 * naming the right field. Each table row edits a fresh copy of a small valid layout, ErrorOf
 * parses it and hands back the error thrown, and the test compares that with the row. The unedited
 * layout of each kind is parsed first, since a row proves something only if its own edit is the
 * fault. A last test loads from disk, with one truncated file and one absent.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SmallLayout.h"
#include "content/maps/MapLayoutLoader.h"
#include "platform/core/Resources.h"

namespace Content::Maps {
namespace {

using nlohmann::json;

// The edit changes the JSON in place, so each row needs its own copy. The field must match
// exactly, while the message need only occur somewhere in what(), so an empty message accepts any
// wording.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* field;   // expected AssetError::Field
    const char* message; // expected part of the message
};

// The error of parsing `j`, or an empty field marked "no error".
arena::AssetError ErrorOf(const json& j) {
    try {
        ParseMapLayout(j, "maps/Broken.json");
    } catch (const arena::AssetError& e) {
        return e;
    }
    // Reached when parsing succeeds. No row expects an empty field or "<no error>", so a broken
    // layout that loads fails the field comparison instead of going unnoticed.
    return arena::AssetError("maps/Broken.json", "<no error>", "");
}

// The rows lean on the numbers in SmallLayout, so a change there can make a row valid. The steep
// ramp climbs 4 over 6 horizontally, about 33.7 degrees, where the base ramp climbs 2. The spawn
// centre at x = 70 lies past the floor's edge at 65. The kill volume moved to y = -4.5 is 10 high,
// so its top is at 0.5, above the floor at 0.
const BrokenCase kMapCases[] = {
    {"a size with a negative side", [](json& j) { j["boxes"][1]["size"] = {1, -2, 1}; }, "boxes[1].size", "3 positive numbers"},
    {"a size with two numbers", [](json& j) { j["boxes"][1]["size"] = {1, 2}; }, "boxes[1].size", "3 positive numbers"},
    {"a centre that is text", [](json& j) { j["boxes"][1]["center"] = "middle"; }, "boxes[1].center", "3 numbers"},
    {"an unknown surface tag", [](json& j) { j["boxes"][1]["surface"] = "Wood"; }, "boxes[1].surface", "not a surface tag"},
    {"a surface tag in the wrong case", [](json& j) { j["boxes"][1]["surface"] = "metal"; }, "boxes[1].surface", "not a surface tag"},
    {"an unknown material", [](json& j) { j["boxes"][1]["material"] = "glass"; }, "boxes[1].material", "names no entry"},
    {"a misspelt field", [](json& j) { j["boxes"][1]["sise"] = {1, 1, 1}; }, "boxes[1].sise", "not a known field"},
    {"no surface and no default", [](json& j) { j["defaults"].erase("surface"); }, "boxes[0].surface", "is required"},
    {"walkable given as a number", [](json& j) { j["boxes"][1]["walkable"] = 0; }, "boxes[1].walkable", "true or false"},
    {"a repeat count of zero", [](json& j) { j["boxes"][1]["repeat"] = {{"count", 0}, {"step", {1, 0, 0}}}; },
     "boxes[1].repeat.count", "from 1"},
    {"an unknown prop type", [](json& j) { j["props"][0]["type"] = "Barrel"; }, "props[0].type", "must be \"Target\""},
    {"a prop off the map", [](json& j) { j["props"][0]["position"] = {500, 0, 0}; }, "props[0].position", "outside the map"},
    {"a ramp steeper than 30 degrees", [](json& j) { j["ramps"][0]["end"] = {20, 4, 6}; }, "ramps[0].end", "at most 30"},
    {"a ramp that goes straight up", [](json& j) { j["ramps"][0]["end"] = {20, 2, 0}; }, "ramps[0].end", "horizontally"},
    {"a step too high to climb", [](json& j) { j["stairs"][0]["rise"] = 0.5; }, "stairs[0].rise", "between"},
    {"a fractional step count", [](json& j) { j["stairs"][0]["steps"] = 5.5; }, "stairs[0].steps", "whole number"},
    {"a play area of 100 x 130", [](json& j) { j["boxes"][0]["size"] = {100, 1, 130}; }, "boxes", "at least 120 x 120"},
    {"no walkable ground", [](json& j) {
         // Ramps and stairs count as walkable too, so they have to go along with the flag on the
         // boxes, or some ground would remain. The hut's box is already marked as not walkable.
         for (auto& b : j["boxes"]) b["walkable"] = false;
         j.erase("ramps");
         j.erase("stairs");
     }, "boxes", "no walkable geometry"},
    {"a spawn centre beyond the edge", [](json& j) { j["spawnCenter"] = {70, 0, 0}; }, "spawnCenter", "outside the walkable area"},
    {"a player spawn under the floor", [](json& j) { j["playerSpawn"] = {0, -5, 0}; }, "playerSpawn", "below the lowest floor"},
    {"no spawn centre", [](json& j) { j.erase("spawnCenter"); }, "spawnCenter", "is required"},
    {"a kill volume reaching the floor", [](json& j) { j["killVolume"]["center"] = {0, -4.5, 0}; }, "killVolume", "not below the lowest floor"},
    {"a kill volume smaller than the map", [](json& j) { j["killVolume"]["size"] = {100, 10, 300}; }, "killVolume.size", "whole walkable area"},
    {"a loot zone floating in the air", [](json& j) { j["lootZones"][0]["center"] = {0, 10, 0}; }, "lootZones[0]", "covers no walkable top"},
    {"no loot zones", [](json& j) { j.erase("lootZones"); }, "lootZones", "is required"},
    {"a third agent type", [](json& j) { j["nextbotsAgentType"] = 2; }, "nextbotsAgentType", "from 0 to 1"},
    {"a negative spawner radius", [](json& j) { j["spawnerRadius"] = -5; }, "spawnerRadius", "between"},
    {"a malformed colour", [](json& j) { j["fog"]["color"] = "#12345"; }, "fog.color", "colour"},
    {"fog that ends before it starts", [](json& j) { j["fog"]["end"] = 5; }, "fog.end", "greater than fog.start"},
    {"an ambience outside the sounds", [](json& j) { j["ambience"] = "Textures/Maps/Hum"; }, "ambience", "Sounds/"},
    {"an ambience climbing out of the assets", [](json& j) { j["ambience"] = "Sounds/../../etc/passwd"; }, "ambience", "Sounds/"},
    {"an ambience that is not text", [](json& j) { j["ambience"] = 3; }, "ambience", "must be a string"},
    {"an instance of no template", [](json& j) { j["instances"][0]["template"] = "castle"; }, "instances[0].template", "names no template"},
    {"a broken box inside a template", [](json& j) { j["templates"]["hut"]["boxes"][0]["size"] = {4, 0, 4}; },
     "templates.hut.boxes[0].size", "3 positive numbers"},
    {"a template nobody places", [](json& j) { j["templates"]["shed"] = json::parse(R"({ "boxes": [] })"); },
     "templates.shed", "never placed"},
    {"a description that is not text", [](json& j) { j["description"] = 5; }, "description", "must be a string"},
    {"a camera on a map", [](json& j) { j["camera"] = json::object(); }, "camera", "not a known field"},
    {"a maze with corridors under 3 wide", [](json& j) {
         // A cell of 3.5 is itself over 3, yet the row must fail: the limit is for the corridor
         // between the walls, which is narrower than its cell.
         j["mazes"] = json::parse(R"([{ "origin": [-60, 0, -60], "cells": [4, 4], "cellSize": 3.5, "wallHeight": 3, "seed": 1 }])");
     }, "mazes[0].cellSize", "at least 3"},
    {"a maze court outside the grid", [](json& j) {
         j["mazes"] = json::parse(R"([{ "origin": [-60, 0, -60], "cells": [4, 4], "cellSize": 6, "wallHeight": 3, "seed": 1,
                                        "courts": [[2, 2, 4, 3]] }])");
     }, "mazes[0].courts[0]", "inside the grid"},
    {"a maze exit off the rim", [](json& j) {
         // In a 4 x 4 grid counted from 0, cell 1, 1 has no side on the rim, so no direction would
         // make it a valid exit.
         j["mazes"] = json::parse(R"([{ "origin": [-60, 0, -60], "cells": [4, 4], "cellSize": 6, "wallHeight": 3, "seed": 1,
                                        "exits": [[1, 1, "north"]] }])");
     }, "mazes[0].exits[0]", "outer edge"},
    {"a slab hole turned inside out", [](json& j) {
         // Read as x0, z0, x1, z1, the hole has x1 = 1 below x0 = 5, while z runs properly from 5
         // to 8 and all four numbers stay within the slab.
         j["slabs"] = json::parse(R"([{ "min": [-10, -10], "max": [10, 10], "top": 0, "thickness": 1, "holes": [[5, 5, 1, 8]] }])");
     }, "slabs[0].holes[0]", "x1 > x0"},
};

TEST(BrokenMapLayouts, EachNamesTheFaultyFieldAndTheFile) {
    // Fatal, because with an invalid base the rows could report the base's fault rather than their
    // own.
    ASSERT_NO_THROW(ParseMapLayout(test::SmallLayout(), "maps/Small.json")) << "the base layout must be valid";
    for (const BrokenCase& c : kMapCases) {
        json j = test::SmallLayout();
        c.breakIt(j);
        const arena::AssetError e = ErrorOf(j);
        EXPECT_EQ(e.Field, c.field) << c.what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        EXPECT_EQ(e.File, "maps/Broken.json") << c.what;
    }
}

// The kill volume is an empty object because a lobby refuses the field itself, whatever it holds.
// Copying the camera's position into its target leaves no direction to look in.
const BrokenCase kLobbyCases[] = {
    {"a lobby without a camera", [](json& j) { j.erase("camera"); }, "camera", "is required"},
    {"a lobby with a kill volume", [](json& j) { j["killVolume"] = json::object(); }, "killVolume", "not a known field"},
    {"a lobby camera looking at itself", [](json& j) { j["camera"]["target"] = j["camera"]["position"]; }, "camera.target", "must differ"},
    {"an unknown layout kind", [](json& j) { j["kind"] = "arena"; }, "kind", "\"map\", \"lobby\" or \"range\""},
};

// The practice range: the lobby's fields without the camera, with where the
// player starts and the portal's box.
json SmallRange() {
    // Starting from the lobby, the kind has to change and the camera has to go, as a range refuses
    // one. The portal is 2.4 high with its centre at 1.2, so it stands on the floor at 0, inside
    // the edges at 5.
    json j = test::SmallLobby();
    j["kind"] = "range";
    j.erase("camera");
    j["playerSpawn"] = {0, 0.1, -3};
    j["portal"] = {{"center", {3, 1.2, -4}}, {"size", {2, 2.4, 0.5}}};
    return j;
}

// The portal moved to x = 8 lies past the floor's edge at 5. The flat portal has an empty expected
// message, so that row checks the field alone.
const BrokenCase kRangeCases[] = {
    {"a range without a portal", [](json& j) { j.erase("portal"); }, "portal", "is required"},
    {"a range with a camera", [](json& j) { j["camera"] = test::SmallLobby()["camera"]; }, "camera", "not a known field"},
    {"a portal beside the floor", [](json& j) { j["portal"]["center"] = {8, 1.2, 0}; }, "portal.center", "outside the range's floor"},
    {"a spawn above the sky", [](json& j) { j["playerSpawn"] = {0, 40, 0}; }, "playerSpawn", "outside the range's floor"},
    {"a flat portal", [](json& j) { j["portal"]["size"] = {2, 0, 1}; }, "portal.size", ""},
    {"loot on a range", [](json& j) { j["templates"] = {{"t", {{"lootZones", json::array({{{"center", {0, 0, 0}}, {"size", {1, 1, 1}}}})}}}};
                                      // The template is placed once because a template without an
                                      // instance is an error of its own and could be reported
                                      // instead.
                                      j["instances"] = json::array({{{"template", "t"}, {"position", {0, 0, 0}}}}); },
     "templates.t.lootZones", "is not a field of a range"},
};

TEST(BrokenMapLayouts, LobbiesNeedACameraAndNoMapFields) {
    ASSERT_NO_THROW(ParseMapLayout(test::SmallLobby(), "maps/Lobby.json"));
    for (const BrokenCase& c : kLobbyCases) {
        json j = test::SmallLobby();
        c.breakIt(j);
        const arena::AssetError e = ErrorOf(j);
        EXPECT_EQ(e.Field, c.field) << c.what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
}

TEST(BrokenMapLayouts, RangesNeedASpawnAndAPortalOnTheirFloor) {
    const MapLayout range = ParseMapLayout(SmallRange(), "maps/Range.json");
    EXPECT_EQ(range.kind, LayoutKind::Range);
    // Half of the JSON's size of 2 x 2.4 x 0.5.
    EXPECT_EQ(range.portal.halfExtents, Vec3(1, 1.2f, 0.25f));
    for (const BrokenCase& c : kRangeCases) {
        json j = SmallRange();
        c.breakIt(j);
        const arena::AssetError e = ErrorOf(j);
        EXPECT_EQ(e.Field, c.field) << c.what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
}

TEST(BrokenMapLayouts, UnreadableFilesNameTheFileAndWhereTheJsonBreaks) {
    const std::filesystem::path dir = std::filesystem::path(ARENA_TEST_BINARY_DIR) / "maps_tests_tmp";
    std::filesystem::create_directories(dir);
    const std::filesystem::path bad = dir / "Truncated.json";
    std::ofstream(bad) << "{\n  \"boxes\": [\n";
    try {
        LoadMapLayout(bad);
        ADD_FAILURE() << "truncated JSON loaded";
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.File, bad.string());
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    // Nothing in this test writes this file, so there is no JSON to read and no field the error
    // could name.
    const std::filesystem::path missing = dir / "Missing.json";
    try {
        LoadMapLayout(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.File, missing.string());
        EXPECT_TRUE(e.Field.empty());
    }
}

} // namespace
} // namespace Content::Maps
