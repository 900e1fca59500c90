// The input file reader: what it takes, what it leaves out, and a one-line
// refusal naming the file and the line for everything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/InputReplay.h"

namespace arena::test {
namespace {

const std::string kHead = "arena-input 1\n";

// Goes through each kind of line once, with several values at the edge of what is allowed, and
// then checks how the fields of a line land in the event.
TEST(ReplayFileTest, ReadsTheHeaderTheFramesAndEveryKindOfEvent) {
    // The seed is the largest 64-bit number, one line ends in a carriage return, and a finger
    // moves outside the 0..1 screen range, all of which must be taken. The frames last 0 and 60
    // seconds at the extremes, both still inside the limit.
    const std::string text = kHead +
                             "# a comment, and a blank line\n\n"
                             "seed 18446744073709551615\nmap DeDust2\nside Nextbot\nframe-time 0.02\n"
                             "7 screen 1280 720 640 360\n"
                             "7 key down 26 0\n"
                             "7 end 0.0166666675\r\n"
                             "8 finger down 3 -99 0.25 0.5\n"
                             "8 finger move 3 -99 1.5 -0.25\n"
                             "8 finger up 3 -99 0.5 0.5\n"
                             "8 mouse down 3 -5 700\n"
                             "8 motion 1 2 -30 40\n"
                             "8 text h%C3%A9%25\n"
                             "8 focus-lost\n"
                             "8 end 0\n"
                             "9 end 60\n";
    std::string error;
    const auto r = InputReplay::Parse(text, "ok.txt", error);
    // ASSERT rather than EXPECT, because the result is dereferenced from here on and is empty
    // after a refusal.
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(*r->GetHeader().seed, 18446744073709551615ull);
    EXPECT_EQ(r->GetHeader().map, "DeDust2");
    EXPECT_EQ(r->GetHeader().side, "Nextbot");
    EXPECT_FLOAT_EQ(*r->GetHeader().frameTime, 0.02f);
    // The numbering may begin anywhere; only the frames after the first must follow one by one.
    // Frames 7, 8 and 9 make three, although frame 9 holds no event.
    EXPECT_EQ(r->FirstFrame(), 7u);
    EXPECT_EQ(r->FrameCount(), 3u);
    // One screen, one key, three finger, one mouse button, one motion, one text and one focus
    // event. The end lines are not counted as events.
    ASSERT_EQ(r->EventCount(), 9u);
    const auto& e = r->Events();
    EXPECT_EQ(e[0].kind, InputReplay::Kind::Screen);
    // The values of a screen line fill x, y, z and w in order, so z is the third one, the window
    // width of 640.
    EXPECT_EQ(e[0].z, 640);
    EXPECT_EQ(e[2].kind, InputReplay::Kind::FingerDown);
    // The finger id is kept in b and may be negative.
    EXPECT_EQ(e[2].b, -99);
    EXPECT_EQ(e[5].kind, InputReplay::Kind::MouseDown);
    // For a mouse button, a holds the button number, here 3.
    EXPECT_EQ(e[5].a, 3);
    EXPECT_EQ(e[6].w, 40);
    EXPECT_EQ(e[7].kind, InputReplay::Kind::Text);
    EXPECT_EQ(e[7].b, 4); // h, two bytes of é, %
}

// A recording can stop in the middle of a line. "5 end 0.01" without its line break might be the
// start of a longer number, so frame 5 is dropped together with its key event, leaving frame 4 and
// its one event.
TEST(ReplayFileTest, ARunCutShortKeepsItsWholeFramesOnly) {
    std::string error;
    // Events of a frame with no end line, then a last line with no line break.
    const auto r = InputReplay::Parse(kHead + "4 key down 4 0\n4 end 0.016\n5 key down 5 0\n5 end 0.01", "cut.txt", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->FrameCount(), 1u);
    EXPECT_EQ(r->EventCount(), 1u);
}

// One broken input and the refusal it must get.
struct Bad {
    // Labels the case in the test output when a check fails.
    const char* what;
    // A std::string and not a char pointer, because one case has a NUL byte in the middle of its
    // text.
    std::string text;
    const char* message; // the refusal after "bad.txt: "
};

TEST(ReplayFileTest, RefusesABrokenFileWithOneLineNamingTheFileTheLineAndTheFault) {
    // 7 characters plus 300 make 307 before the line break, over the limit of 256.
    const std::string longLine = "1 text " + std::string(300, 'x') + "\n";
    std::string manyInAFrame = kHead;
    for (int i = 0; i <= 10000; ++i) manyInAFrame += "0 focus-lost\n";
    // Most number cases sit just past a limit: scancode 512 after 511, 32 bytes of text after 31,
    // and a finger id of 2^63, one more than a signed 64-bit number holds. A first field that
    // isn't a valid frame number is taken for a header name, which is why the frame number that is
    // too big is refused as an unknown header line. The NUL case passes its length of 11
    // explicitly, since a plain literal would end at the NUL.
    const Bad cases[] = {
        {"empty", "", "not an input file (empty, or no 'arena-input 1' line)"},
        {"only comments", "# nothing\n\n", "not an input file (empty, or no 'arena-input 1' line)"},
        {"another format", "{\"frames\": []}\n", "line 1: not an input file (the first line must be 'arena-input 1')"},
        {"a later version", "arena-input 2\n", "line 1: version 2 is not read by this game (it reads version 1)"},
        {"no frame", kHead + "seed 1\n", "holds no whole frame (no '<frame> end <seconds>' line)"},
        {"events but no end", kHead + "0 key down 4 0\n", "holds no whole frame (no '<frame> end <seconds>' line)"},
        {"a header after frames", kHead + "0 end 0.1\nseed 4\n", "line 3: header line 'seed' after the first frame"},
        {"a seed too big", kHead + "seed 18446744073709551616\n", "line 2: seed '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
        {"a negative seed", kHead + "seed -1\n", "line 2: seed '-1' is not a whole number from 0 to 18446744073709551615"},
        {"a map with a slash", kHead + "map ../Maps\n", "line 2: map '../Maps' is not a name (letters, digits, '_', up to 32)"},
        {"a header with two values", kHead + "side Human Nextbot\n", "line 2: 'side' takes one value"},
        {"a frame time of 0", kHead + "frame-time 0\n", "line 2: frame-time '0' is not a number of seconds from 0.001 to 0.25"},
        {"an unknown header", kHead + "speed 3\n", "line 2: unknown header line 'speed' (a frame line starts with its frame number, 0 to 1099511627776)"},
        {"a frame skipped", kHead + "3 end 0.1\n5 end 0.1\n", "line 3: frame 5 where frame 4 was expected"},
        {"a frame going back", kHead + "3 end 0.1\n3 key down 4 0\n", "line 3: frame 3 where frame 4 was expected"},
        {"a frame number too big", kHead + "1099511627777 end 0.1\n", "line 2: unknown header line '1099511627777' (a frame line starts with its frame number, 0 to 1099511627776)"},
        {"a bare frame number", kHead + "3\n", "line 2: a frame number with nothing after it"},
        {"an unknown item", kHead + "0 jump\n", "line 2: unknown item 'jump'"},
        {"a negative frame time", kHead + "0 end -0.1\n", "line 2: frame duration '-0.1' is not a number of seconds from 0 to 60"},
        {"an endless frame", kHead + "0 end inf\n", "line 2: frame duration 'inf' is not a number of seconds from 0 to 60"},
        {"not a number", kHead + "0 end nan\n", "line 2: frame duration 'nan' is not a number of seconds from 0 to 60"},
        {"a frame time with a tail", kHead + "0 end 0.1s\n", "line 2: frame duration '0.1s' is not a number of seconds from 0 to 60"},
        {"a missing value", kHead + "0 key down 4\n", "line 2: 'key' takes 3 values, not 2"},
        {"a key sideways", kHead + "0 key left 4 0\n", "line 2: 'key' must be 'down' or 'up', not 'left'"},
        {"a scancode past the end", kHead + "0 key down 512 0\n", "line 2: key takes a scancode (0 to 511) and a repeat flag (0 or 1)"},
        {"a repeat of 2", kHead + "0 key down 4 2\n", "line 2: key takes a scancode (0 to 511) and a repeat flag (0 or 1)"},
        {"a finger sideways", kHead + "0 finger hover 1 1 0.5 0.5\n", "line 2: 'finger' must be 'down', 'move' or 'up', not 'hover'"},
        {"a finger off in space", kHead + "0 finger down 1 1 1e30 0.5\n", "line 2: finger position must be numbers from -16 to 16 (0..1 across the screen)"},
        {"a finger from the mouse", kHead + "0 finger down -1 1 0.5 0.5\n", "line 2: touch device -1 is the mouse's, which fingers never come from"},
        {"a finger id too big", kHead + "0 finger down 1 9223372036854775808 0.5 0.5\n", "line 2: touch device and finger must be whole numbers"},
        {"mouse button 0", kHead + "0 mouse down 0 1 1\n", "line 2: mouse button (1 to 255) and position (whole window units) expected"},
        {"a fractional mouse", kHead + "0 mouse up 1 1.5 1\n", "line 2: mouse button (1 to 255) and position (whole window units) expected"},
        {"a wild motion", kHead + "0 motion 1 1 2000000 0\n", "line 2: mouse motion takes four whole numbers from -1048576 to 1048576"},
        {"a bad escape", kHead + "0 text a%G1\n", "line 2: text has a bad escape (%XX with two hex digits, not %00)"},
        {"a NUL escape", kHead + "0 text a%00\n", "line 2: text has a bad escape (%XX with two hex digits, not %00)"},
        {"a cut escape", kHead + "0 text a%4\n", "line 2: text has a bad escape (%XX with two hex digits, not %00)"},
        {"too much text", kHead + "0 text " + std::string(32, 'y') + "\n", "line 2: text of 32 bytes; one text event holds at most 31"},
        {"a screen of 0", kHead + "0 screen 0 720 1280 720\n", "line 2: screen takes four sizes from 1 to 16384 (pixels, then window units)"},
        {"focus lost with a value", kHead + "0 focus-lost 1\n", "line 2: 'focus-lost' takes 0 values, not 1"},
        {"a line too long", kHead + longLine, "line 2: longer than 256 characters"},
        {"too many fields", kHead + "0 a b c d e f g h\n", "line 2: more than 8 fields"},
        {"a NUL byte", kHead + std::string("0 end 0.1\0\n", 11), "line 2: holds a NUL byte"},
        {"too many events in a frame", manyInAFrame, "line 10002: more than 10000 events in frame 0"},
    };
    for (const Bad& c : cases) {
        // A fresh string for each case, so a message left by the case before can't make this one
        // pass.
        std::string error;
        EXPECT_FALSE(InputReplay::Parse(c.text, "bad.txt", error)) << c.what;
        // The whole message is compared, so rewording a refusal in the reader means changing the
        // table as well.
        EXPECT_EQ(error, std::string("bad.txt: ") + c.message) << c.what;
        // Holds the table to the one-line rule too: a message with a line break would fail here
        // even if the reader and the table agreed on it.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// Load refuses these files before their contents matter, with the path in front of the message
// just as Parse puts the name it is given.
TEST(ReplayFileTest, LoadNamesAMissingOrOversizedFile) {
    std::string error;
    EXPECT_FALSE(InputReplay::Load("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "/nonexistent/run.txt: no such input file");
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // A folder exists but is no file to read, so it gets the same message as a missing path.
    EXPECT_FALSE(InputReplay::Load(dir, error)); // a folder
    EXPECT_EQ(error, dir.string() + ": no such input file");

    // A real file is needed here, because the limit is on the size on disk.
    const std::filesystem::path big = dir / "arena-replay-big.txt";
    {
        // The inner scope closes the stream, so the header is written out before the file is
        // resized.
        std::ofstream out(big, std::ios::binary);
        out << kHead;
    }
    // Grows the file to one byte over the limit without writing all of it: 134217728 + 1 =
    // 134217729. The added bytes read as zeros, which are no valid lines either, so getting the
    // size message shows that the size is checked first.
    std::filesystem::resize_file(big, InputReplay::kMaxFileBytes + 1);
    EXPECT_FALSE(InputReplay::Load(big, error));
    EXPECT_EQ(error, big.string() + ": 134217729 bytes, more than the 134217728 an input file may hold");
    // The name is fixed and the folder is shared, so the file must not stay behind. The checks
    // above are EXPECTs, which let the test run on to this line when they fail.
    std::filesystem::remove(big);
}

} // namespace
} // namespace arena::test
