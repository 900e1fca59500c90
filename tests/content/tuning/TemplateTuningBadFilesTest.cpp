// Hostile Prefabs.json files, from BadPrefabs.txt (edits of the shipped
// file): each must stop the load with the one-line message of its line.
#include <gtest/gtest.h>

#include <fstream>

#include "content/TemplateTuning.h"
#include "platform/core/Resources.h"
#include "support/BadInputTable.h"

namespace {

TEST(TemplateTuningBadFiles, EachGivesItsOneLineMessage) {
    const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(ARENA_DEFAULT_ASSETS "/Prefabs.json"));
    const auto cases = test::ReadBadInputTable(ARENA_TESTS_DIR "/content/tuning/BadPrefabs.txt");
    ASSERT_FALSE(cases.empty());
    for (const test::BadInput& c : cases) {
        test::ScratchDir dir;
        const auto file = test::WriteBadInput(c, shipped, dir.Path(), "Prefabs.json");
        std::string message = "<loaded without an error>";
        try {
            TemplateTuning::LoadFile(file);
        } catch (const arena::AssetError& e) {
            message = test::WithoutFolder(e.what(), dir.Path());
        }
        EXPECT_TRUE(test::MatchesPattern(message, c.expected))
            << "BadPrefabs.txt:" << c.line << "\n  got      " << message << "\n  expected " << c.expected;
    }
}

} // namespace
