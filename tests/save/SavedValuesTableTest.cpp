// Hostile saved values, from BadSavedValues.txt: each line stores one raw
// value under one key (as an edited or damaged store would hold it) and
// gives what the run reads and the one warning line expected.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdio>
#include <sstream>

#include "../platform/store/TempDir.h"
#include "platform/base/Utf8.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"
#include "save/Saves.h"
#include "support/BadInputTable.h"

namespace Orvik {
namespace {

// Writes `raw` of the given kind under `key` straight into the store's table.
void StoreRaw(const std::filesystem::path& file, const std::string& key, const std::string& kind, const std::string& raw) {
    { arena::KeyValueStore make(file); }
    // Opening and closing the store above leaves a file with the kv table, which the INSERT needs.
    // Plain SQL then goes round the store's typed setters, so a key can hold a value of the wrong
    // type.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES (?1, ?2)", -1, &stmt, nullptr), SQLITE_OK);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The kind word picks the SQLite type of the value; any word other than integer or float
    // stores text. The number parsers throw on text they can't read, so a damaged number has to be
    // listed as text.
    if (kind == "integer") sqlite3_bind_int64(stmt, 2, std::stoll(raw));
    else if (kind == "float") sqlite3_bind_double(stmt, 2, std::stod(raw));
    else sqlite3_bind_text(stmt, 2, raw.data(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The loaded value of `key`, as text.
std::string LoadedValue(const std::string& key) {
    // %g keeps six significant digits, so 0.3f reads as "0.3" in the table and not as its longer
    // binary value.
    const auto number = [](float f) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
        return std::string(text);
    };
    // The first Saves accessor called after a reset loads all values, so the load's warnings are
    // logged during this function.
    if (key == "CameraSensitivity") return number(Saves::CameraSensitivity());
    if (key == "Sounds") return Saves::Sounds() ? "true" : "false";
    if (key == "Vibro") return Saves::Vibro() ? "true" : "false";
    if (key == "PlayerName") return arena::PrintableText(Saves::PlayerName());
    // The pairs hold references to the live values, and building the list calls each accessor
    // once.
    const std::pair<const char*, int&> ints[] = {
        {"Level", Saves::Level()}, {"Location", Saves::Location()}, {"Coins", Saves::Coins()},
        {"PlayerScore", Saves::PlayerScore()}, {"PlayerHumanRank", Saves::PlayerHumanRank()},
        {"PlayerNextbotRank", Saves::PlayerNextbotRank()}, {"PlayerHumanKills", Saves::PlayerHumanKills()},
        {"PlayerNextbotKills", Saves::PlayerNextbotKills()}, {"PlayerHumanLastReward", Saves::PlayerHumanLastReward()},
        {"PlayerNextbotLastReward", Saves::PlayerNextbotLastReward()}};
    for (const auto& [name, value] : ints)
        if (key == name) return std::to_string(value);
    // A key misspelt in the table comes back as this text, which then shows in the failure
    // message.
    return "<unknown key>";
}

// Each table line gets its own folder and a fresh load: the raw value is stored first, the logger
// is swapped, the store is opened and read, and the globals are restored before anything is
// compared.
TEST(SavedValuesTable, EachReadsAsItsLineSaysWithItsOneWarning) {
    const auto cases = ::test::ReadBadInputTable(ARENA_TESTS_DIR "/save/BadSavedValues.txt");
    ASSERT_FALSE(cases.empty());
    for (const ::test::BadInput& c : cases) {
        std::istringstream words(c.input);
        std::string key, kind, raw;
        words >> key >> kind;
        // The rest of the line is the raw value, inner spaces included: "PlayerName text Ann Lee"
        // gives "Ann Lee". With nothing after the kind it stays empty.
        std::getline(words >> std::ws, raw);
        const auto bar = c.expected.find(" | ");
        ASSERT_NE(bar, std::string::npos) << "BadSavedValues.txt:" << c.line;
        // The separator is three characters long: "0 | no warning" splits into "0" and "no
        // warning".
        const std::string value = c.expected.substr(0, bar), warning = c.expected.substr(bar + 3);

        arena::test::TempDir dir;
        StoreRaw(dir / arena::kPlayerPrefsFileName, key, kind, raw);
        std::ostringstream log;
        auto previous = spdlog::default_logger();
        auto capture = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
        // The level's name comes first on each captured line, which the filter below depends on.
        capture->set_pattern("%l %v");
        spdlog::set_default_logger(capture);
        // The capture is in place before the store is opened, so warnings from opening count as
        // well as those from loading. Without the resets, values loaded earlier would be read
        // instead of the stored one.
        Saves::ResetForTests();
        GameStatusHelper::ResetForTests();
        arena::OpenPlayerPrefs(dir.Path());
        const std::string loaded = LoadedValue(key);
        std::vector<std::string> warnings;
        std::istringstream lines(log.str());
        // Lower levels are ignored, and the level word is cut off: "warning Bad value" is kept as
        // "Bad value".
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("warning ", 0) == 0 || l.rfind("error ", 0) == 0) warnings.push_back(l.substr(l.find(' ') + 1));
        // The store itself keeps the saved value until the next save.
        const bool storeKept = arena::PlayerPrefs().KindOf(key) != arena::KeyValueStore::Kind::Missing;
        arena::ClosePlayerPrefs();
        // The logger is put back before the checks, because a failing ASSERT leaves the test at
        // once and the default logger would go on writing to the local stream.
        spdlog::set_default_logger(previous);
        Saves::ResetForTests();
        GameStatusHelper::ResetForTests();

        const std::string where = "BadSavedValues.txt:" + std::to_string(c.line);
        EXPECT_TRUE(::test::MatchesPattern(loaded, value)) << where << ": read " << loaded << ", expected " << value;
        EXPECT_TRUE(storeKept) << where;
        if (warning == "no warning") {
            EXPECT_TRUE(warnings.empty()) << where << ": " << (warnings.empty() ? "" : warnings[0]);
        } else {
            // Exactly one is required, so a value reported twice fails as much as one that passes
            // in silence.
            ASSERT_EQ(warnings.size(), 1u) << where;
            EXPECT_TRUE(::test::MatchesPattern(warnings[0], warning))
                << where << "\n  got      " << warnings[0] << "\n  expected " << warning;
        }
    }
}

} // namespace
} // namespace Orvik
