// Hostile map files, from BadMaps.txt: each must stop the load with the
// one-line message of its line, quickly (no expansion or grid beyond the caps).
#include <gtest/gtest.h>

#include "SmallLayout.h"
#include "content/maps/MapLayoutLoader.h"
#include "platform/core/Resources.h"
#include "support/BadInputTable.h"

namespace Content::Maps {
namespace {

TEST(MapBadFiles, EachGivesItsOneLineMessage) {
    const auto cases = ::test::ReadBadInputTable(ARENA_TESTS_DIR "/content/maps/BadMaps.txt");
    ASSERT_FALSE(cases.empty());
    for (const ::test::BadInput& c : cases) {
        ::test::ScratchDir dir;
        const auto file = ::test::WriteBadInput(c, test::SmallLayout(), dir.Path(), "Hostile.json");
        std::string message = "<loaded without an error>";
        try {
            LoadMapLayout(file);
        } catch (const arena::AssetError& e) {
            message = ::test::WithoutFolder(e.what(), dir.Path());
        }
        EXPECT_TRUE(::test::MatchesPattern(message, c.expected))
            << "BadMaps.txt:" << c.line << "\n  got      " << message << "\n  expected " << c.expected;
    }
}

} // namespace
} // namespace Content::Maps
