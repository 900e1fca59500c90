// Hostile flags, from BadFlags.txt: each must be refused with its one line
// (the first line printed) and a non-zero exit code, and good ones kept exact.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <sstream>

#include "app/CommandLine.h"
#include "support/BadInputTable.h"

namespace {

struct Parsed {
    std::optional<int> exitCode;
    std::string firstErrorLine;
    CommandLine options;
};

// Splits at spaces; "" stands for an empty argument.
Parsed Parse(const std::string& line) {
    std::vector<std::string> args{"arena"};
    std::istringstream words(line);
    for (std::string w; words >> w;) args.push_back(w == "\"\"" ? std::string() : w);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    std::ostringstream err, out;
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    p.exitCode = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options);
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
    std::getline(std::istringstream(err.str()), p.firstErrorLine);
    return p;
}

TEST(CommandLine, EachBadFlagIsRefusedWithItsOneLine) {
    const auto cases = test::ReadBadInputTable(ARENA_TESTS_DIR "/app/BadFlags.txt");
    ASSERT_FALSE(cases.empty());
    for (const test::BadInput& c : cases) {
        const Parsed p = Parse(c.input);
        EXPECT_TRUE(p.exitCode && *p.exitCode != 0) << "BadFlags.txt:" << c.line << " was accepted: " << c.input;
        EXPECT_TRUE(test::MatchesPattern(p.firstErrorLine, c.expected))
            << "BadFlags.txt:" << c.line << "\n  got      " << p.firstErrorLine << "\n  expected " << c.expected;
    }
}

TEST(CommandLine, GoodNumbersAreTakenExactly) {
    Parsed p = Parse("--seed 18446744073709551615 --frames 18446744073709551615 --seconds 0.01 --frame-time 0.02 --data-dir x");
    ASSERT_FALSE(p.exitCode) << p.firstErrorLine;
    EXPECT_EQ(p.options.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(p.options.seedGiven);
    EXPECT_EQ(*p.options.frames, std::numeric_limits<std::uint64_t>::max());
    EXPECT_DOUBLE_EQ(*p.options.seconds, 0.01);
    EXPECT_FLOAT_EQ(p.options.frameTime, 0.02f);
    EXPECT_EQ(p.options.dataDir, "x");

    p = Parse("--seed 0 --seconds 1000000000 --frame-time 0.001");
    ASSERT_FALSE(p.exitCode) << p.firstErrorLine;
    EXPECT_EQ(p.options.seed, 0u);
    EXPECT_TRUE(p.options.seedGiven);
    EXPECT_DOUBLE_EQ(*p.options.seconds, 1e9);
}

} // namespace
