// The analytics outbox: records outlive the process, ids are unique, a full
// stream drops its oldest and counts them, a damaged file is set aside.
#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "platform/store/Outbox.h"

namespace arena {
namespace {

using test::TempDir;

// Reads without removing, oldest first. The limit of 1000 is far above what these tests keep in a
// stream, so the result is the whole stream.
std::vector<std::string> Bodies(const Outbox& o, const char* stream) {
    std::vector<Outbox::Record> records;
    o.Oldest(stream, 1000, records);
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.body);
    return out;
}

TEST(Outbox, RecordsComeBackInOrderAfterReopeningAndLeaveOnlyWhenRemoved) {
    TempDir dir;
    {
        // The inner scope closes the outbox, so what the second one returns must have come from
        // the file.
        Outbox o(dir / "outbox.db", 100);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(o.Add("a", o.NewId(), "g", "body" + std::to_string(i)));
        EXPECT_TRUE(o.Add("b", o.NewId(), "", "other"));
    }
    Outbox o(dir / "outbox.db", 100);
    EXPECT_EQ(o.Count("a"), 5u);
    EXPECT_EQ(o.Count("b"), 1u);
    std::vector<Outbox::Record> batch;
    o.Oldest("a", 2, batch);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].body, "body0");
    EXPECT_EQ(batch[1].group, "g");
    o.Remove(batch);
    o.Remove(batch); // twice: the second finds nothing
    EXPECT_EQ(Bodies(o, "a"), (std::vector<std::string>{"body2", "body3", "body4"}));
    EXPECT_EQ(o.Count("a"), 3u);
    EXPECT_FALSE(o.InMemoryOnly());
}

TEST(Outbox, IdsAreUniqueAndARepeatedIdIsRefused) {
    TempDir dir;
    Outbox o(dir / "outbox.db", 100000);
    std::set<std::string> ids;
    for (int i = 0; i < 20000; ++i) ids.insert(o.NewId());
    EXPECT_EQ(ids.size(), 20000u);
    const std::string id = o.NewId();
    EXPECT_EQ(id.size(), 36u);
    // The 36 characters are a UUID in groups of 8-4-4-4-12; index 14 (8 + 1 + 4 + 1) opens the
    // third group and holds the version digit.
    EXPECT_EQ(id[14], '4');
    EXPECT_TRUE(o.Add("a", id, "", "x"));
    // The same id is refused even in another stream, so ids are unique over the whole outbox and
    // the two counts add up to one.
    EXPECT_FALSE(o.Add("b", id, "", "y"));
    EXPECT_EQ(o.Count("a") + o.Count("b"), 1u);
}

TEST(Outbox, AFullStreamDropsItsOldestAndCountsThemAcrossRuns) {
    TempDir dir;
    {
        Outbox o(dir / "outbox.db", 3);
        // With room for 3, adding "0" to "4" pushes out "0" and "1", hence two dropped. Stream "b"
        // has its own limit and count.
        for (int i = 0; i < 5; ++i) o.Add("a", o.NewId(), "", std::to_string(i));
        o.Add("b", o.NewId(), "", "b0");
        EXPECT_EQ(Bodies(o, "a"), (std::vector<std::string>{"2", "3", "4"}));
        EXPECT_EQ(o.Dropped("a"), 2);
        EXPECT_EQ(o.Dropped("b"), 0);
        // Adds to the count alone, with no record involved, and must survive reopening like the
        // drops made by Add.
        o.CountDropped("b", 7);
    }
    Outbox o(dir / "outbox.db", 3);
    EXPECT_EQ(o.Dropped("a"), 2);
    EXPECT_EQ(o.Dropped("b"), 7);
    o.Add("a", o.NewId(), "", "5");
    EXPECT_EQ(Bodies(o, "a"), (std::vector<std::string>{"3", "4", "5"}));
    // The two drops of the first run plus "2", pushed out by "5".
    EXPECT_EQ(o.Dropped("a"), 3);
}

TEST(Outbox, ADamagedFileIsSetAsideAndAFreshOneMade) {
    TempDir dir;
    // 8192 bytes of 'x' are no valid database, so opening must move the file away and still end
    // with a store on disk.
    test::WriteBytes(dir / "outbox.db", std::string(8192, 'x'));
    Outbox o(dir / "outbox.db", 10);
    EXPECT_FALSE(o.InMemoryOnly());
    EXPECT_TRUE(o.Add("a", o.NewId(), "", "x"));
    EXPECT_EQ(dir.FilesStartingWith("outbox.db.corrupt-").size(), 1u);
}

TEST(Outbox, MetaTextsAreKept) {
    TempDir dir;
    { Outbox o(dir / "outbox.db", 10); o.SetMeta("install_id", "abc"); }
    Outbox o(dir / "outbox.db", 10);
    EXPECT_EQ(o.Meta("install_id"), "abc");
    // An unknown key gives an empty text, not an error.
    EXPECT_EQ(o.Meta("missing"), "");
}

} // namespace
} // namespace arena
