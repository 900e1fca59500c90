// Every committed input of the replay reader's fuzz target goes through the
// target's entry point (which traps on a broken promise).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(ReplayCorpusTest, EveryCommittedInputIsReadOrRefusedCleanly) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ARENA_REPLAY_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 5);
}
