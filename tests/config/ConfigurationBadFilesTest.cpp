// Hostile Configuration.json files, from BadConfigurations.txt: each must
// stop the load with the one-line message of its line.
#include <gtest/gtest.h>

#include "SmallDocument.h"
#include "config/Configuration.h"
#include "support/BadInputTable.h"

namespace {

TEST(ConfigurationBadFiles, EachGivesItsOneLineMessage) {
    const auto cases = test::ReadBadInputTable(ARENA_TESTS_DIR "/config/BadConfigurations.txt");
    // An empty table would let the loop pass without testing a single file, so it ends the test
    // here.
    ASSERT_FALSE(cases.empty());
    for (const test::BadInput& c : cases) {
        test::ScratchDir dir;
        const auto file = test::WriteBadInput(c, SmallDocument(), dir.Path(), "Configuration.json");
        // Stays as it is when LoadFile returns normally, so a bad file that loads fails the match
        // below and shows up in the report. An exception of another type is not caught here and
        // fails the test as well.
        std::string message = "<loaded without an error>";
        try {
            Configuration::LoadFile(file);
        } catch (const arena::AssetError& e) {
            message = test::WithoutFolder(e.what(), dir.Path());
        }
        EXPECT_TRUE(test::MatchesPattern(message, c.expected))
            << "BadConfigurations.txt:" << c.line << "\n  got      " << message << "\n  expected " << c.expected;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "BadConfigurations.txt:" << c.line;
    }
}

} // namespace
