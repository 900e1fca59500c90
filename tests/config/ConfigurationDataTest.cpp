/*
 * Runs Configuration::Data() against a scratch folder to pin down when the JSON is read, when the
 * cached asset is reused and how a bad file surfaces. A test writes a small document with a chosen
 * round time, and the number that comes back tells which write was read. The resource state is
 * shared across the process, so the fixture resets it on both sides of a test and then points it
 * back at the default assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SmallDocument.h"
#include "config/Configuration.h"

namespace {

class ConfigurationData : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("config_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_dir);
        arena::Resources::Reset();
        arena::Resources::SetAssetsDirectory(_dir);
    }
    void TearDown() override {
        arena::Resources::Reset();
        arena::Resources::SetAssetsDirectory(ARENA_DEFAULT_ASSETS);
        std::filesystem::remove_all(_dir);
    }
    void WriteRoundTime(int seconds) {
        nlohmann::json doc = SmallDocument();
        doc["_roundTime"] = seconds;
        // The unnamed stream closes at the end of its statement, so the text is on disk before the
        // next read. A second call in a test replaces the first document.
        std::ofstream(_dir / "Configuration.json") << doc.dump();
    }

    std::filesystem::path _dir;
};

} // namespace

TEST_F(ConfigurationData, LoadsOnceAndKeepsTheSameAsset) {
    WriteRoundTime(120);
    Configuration::RegisterLoader();
    Configuration& first = Configuration::Data();
    EXPECT_EQ(first.RoundTime(), 120);
    EXPECT_EQ(first.Path(), "Configuration");

    WriteRoundTime(60); // not read again while the asset is cached
    EXPECT_EQ(&Configuration::Data(), &first);
    EXPECT_EQ(Configuration::Data().RoundTime(), 120);
}

TEST_F(ConfigurationData, AnUnloadedAssetIsLoadedAgain) {
    WriteRoundTime(120);
    Configuration::RegisterLoader();
    EXPECT_EQ(Configuration::Data().RoundTime(), 120);
    arena::Resources::Unload("Configuration");
    WriteRoundTime(60);
    EXPECT_EQ(Configuration::Data().RoundTime(), 60);
}

TEST_F(ConfigurationData, WorksWithoutAnExplicitLoaderRegistration) {
    WriteRoundTime(90);
    // Someone read the file as plain JSON first: Data still yields the asset.
    ASSERT_NE(arena::Resources::Load<arena::JsonAsset>("Configuration"), nullptr);
    EXPECT_EQ(Configuration::Data().RoundTime(), 90);
}

TEST_F(ConfigurationData, BrokenOrMissingDataThrowsAtTheFirstRead) {
    Configuration::RegisterLoader();
    EXPECT_THROW(Configuration::Data(), arena::AssetError) << "no file";
    // The failed load before this must leave nothing cached: the next read has to open the new
    // file and reject its 0.
    WriteRoundTime(0);
    try {
        Configuration::Data();
        FAIL();
    } catch (const arena::AssetError& e) {
        EXPECT_EQ(e.Field, "_roundTime");
        EXPECT_NE(e.File.find("Configuration.json"), std::string::npos) << e.File;
    }
}

TEST_F(ConfigurationData, TheShippedAssetLoadsFromTheDefaultFolder) {
    arena::Resources::SetAssetsDirectory(ARENA_DEFAULT_ASSETS);
    Configuration::RegisterLoader();
    EXPECT_GT(Configuration::Data().RoundTime(), 0);
}
