// Telling where a sound is: left from right, near from far, in the open or
// behind a wall, rendered through OpenAL Soft's loopback device; and the
// mixer groups and the cost of the wall test on the silent output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AudioWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace arena;
using audiotest::AudioWorld;
using audiotest::Rms;

namespace {

constexpr std::uint32_t kWalls = 1u << 0; // layer 0 muffles sound

AudioOptions Loopback(bool hrtf = false) {
    AudioOptions o;
    o.Output = AudioOutput::Loopback;
    o.LoopbackFrequency = 44100;
    o.LoopbackHrtf = hrtf;
    o.OcclusionMask = kWalls;
    return o;
}

AudioOptions Silent() {
    AudioOptions o = audiotest::SilentOutput();
    o.OcclusionMask = kWalls;
    return o;
}

// For amplitude ratios, so half is about -6 dB and double about +6 dB. A ratio of zero gives minus
// infinity, which passes any upper bound; tests must check for silence separately.
double Db(double ratio) { return 20.0 * std::log10(ratio); }

// An engine with physics and a loopback (or silent) output; the listener at
// the origin looking along +Z (+X on its right).
struct Room {
    explicit Room(AudioOptions o) : w(o) {}

    // A wall, 0.3 m thick, across the line from the origin to `towards`, halfway.
    void WallTowards(const Vec3& towards) {
        // The rotation turns the box's thin local Z axis along the line, so its 6 by 6 face blocks
        // the way. For (0, 0, 6) the centre is at z = 3 and the wall fills z = 2.85 to 3.15. The
        // origin itself is no valid target, as it has no direction to normalize.
        GameObject* go = w.engine.GetScene().CreateObject("Wall");
        go->GetTransform().SetPosition(towards * 0.5f);
        go->GetTransform().SetRotation(LookRotation(glm::normalize(towards)));
        go->AddComponent<BoxCollider>()->SetSize({6, 6, 0.3f});
    }

    // Updates for `seconds`, then renders 8192 frames and keeps the last 2048
    // (OpenAL Soft fades gain and panning changes in over about 4096 frames).
    std::vector<float> Listen(float seconds = 1.0f / 60.0f) {
        // The default runs exactly one frame. Walls are tested only a few times a second, so
        // callers that need a changed occlusion to settle pass 0.5, about 30 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) w.Frame(1.0f / 60.0f);
        std::vector<float> out(2 * 8192, 0.0f);
        EXPECT_TRUE(w.audio.RenderLoopback(out.data(), 8192));
        return std::vector<float>(out.begin() + 2 * 6144, out.end());
    }
    static double Loudness(const std::vector<float>& s) { return Rms(s, 0) + Rms(s, 1); }

    // A nextbot's own looping voice from the game's assets, or a buzzing tone.
    AudioClip* NextbotLoop() {
        // The clip may be either the asset or the tone, so tests should compare levels of the same
        // clip rather than expect a particular loudness. Both end up in the world's clip list,
        // which keeps them alive while sources use them.
        const auto file = std::filesystem::path(ARENA_DEFAULT_ASSETS) / "Sounds/Nextbots/Grinface.wav";
        if (std::filesystem::is_regular_file(file)) {
            w.clips.push_back(AudioClip::FromWavFile(file));
            return w.clips.back().get();
        }
        return w.Clip(10, 220);
    }

    AudioSource* Nextbot(const Vec3& at) {
        AudioSource* s = w.Source(at, NextbotLoop());
        s->SetMaxDistance(40);
        s->Play();
        return s;
    }

    AudioWorld w;
    // Declared after the world because it adds a system to that world's engine. It holds the wall
    // colliders that the occlusion rays hit.
    PhysicsWorld& world = w.engine.AddSystem<PhysicsWorld>();
};

// Runs each test twice, with the parameter switching HRTF rendering off and on.
class Heard : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (room.w.audio.IsSilent())
            GTEST_SKIP() << "OpenAL Soft's loopback device is not available: " << room.w.audio.OutputName();
    }
    Room room{Loopback(GetParam())};
};

} // namespace

TEST_P(Heard, ANextbotOnTheLeftIsLouderInTheLeftEarAndANearOneLouderThanAFarOne) {
    AudioSource* bot = room.Nextbot({-4, 0, 0});
    auto heard = room.Listen();
    const double left = Rms(heard, 0), right = Rms(heard, 1);
    ASSERT_GT(left, 0.005);
    // 3 dB means the nearer ear gets about 1.41 times the amplitude of the other.
    EXPECT_GT(Db(left / right), 3.0) << "left " << left << ", right " << right;
    RecordProperty("output", room.w.audio.OutputName());
    RecordProperty("left_over_right_db", std::to_string(Db(left / right)));

    bot->Owner()->GetTransform().SetPosition({4, 0, 0});
    heard = room.Listen();
    EXPECT_GT(Db(Rms(heard, 1) / Rms(heard, 0)), 3.0) << "and on the right, the right ear";

    const double near = Room::Loudness(heard);
    bot->Owner()->GetTransform().SetPosition({16, 0, 0});
    const double far = Room::Loudness(room.Listen());
    // With loudness falling as the inverse of distance, going from 4 m to 16 m costs about 12 dB,
    // so the 6 dB bound leaves a wide margin.
    EXPECT_GT(Db(near / far), 6.0) << "four times as far is well over 6 dB quieter";
    RecordProperty("near_over_far_db", std::to_string(Db(near / far)));
}

TEST_P(Heard, ANextbotBehindAWallIsAtLeastSixDecibelsQuieterThanOneInTheOpen) {
    const Vec3 open{-3, 0, 7}, hidden{3, 0, 7}; // the same distance, 7.6 m
    // The wall stands before the open source plays too, yet does not touch its path: centred at
    // (1.5, 0, 3.5), its left edge reaches about x = -1.3 at z = 4.7, where the line to the open
    // source is already at x = -2.0.
    room.WallTowards(hidden);
    AudioSource* bot = room.Nextbot(open);
    const double inTheOpen = Room::Loudness(room.Listen());
    ASSERT_GT(inTheOpen, 0.001);
    EXPECT_EQ(bot->Occlusion(), 0.0f);

    // Each heard alone, so that only the wall differs.
    bot->Stop();
    AudioSource* behind = room.Nextbot(hidden);
    const double behindTheWall = Room::Loudness(room.Listen(0.5f));
    EXPECT_EQ(behind->Occlusion(), 1.0f);
    EXPECT_LT(Db(behindTheWall / inTheOpen), -6.0) << "open " << inTheOpen << ", behind " << behindTheWall;
    EXPECT_GT(behindTheWall, 0.0) << "muffled, not silenced";
    RecordProperty("wall_db", std::to_string(Db(behindTheWall / inTheOpen)));
}

INSTANTIATE_TEST_SUITE_P(PlainAndHrtf, Heard, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Hrtf" : "Stereo"; });

TEST(Walls, TheLowPassTakesMoreOfAHighToneThanOfALowOne) {
    Room room(Loopback());
    if (room.w.audio.IsSilent() || !room.w.audio.HasFilters()) GTEST_SKIP() << "no EFX filters on this output";
    room.WallTowards({0, 0, 6});
    // The source without a wall sits behind the listener at the same 6 m, so dividing the two
    // levels cancels distance and the tone's own loudness. Each source is stopped before the next
    // is measured.
    auto levelOf = [&](float hz, bool wall) {
        AudioSource* s = room.w.Source(wall ? Vec3{0, 0, 6} : Vec3{0, 0, -6}, room.w.Clip(10, hz));
        s->Play();
        const double l = Room::Loudness(room.Listen(0.5f));
        s->Stop();
        return l;
    };
    const double lowDrop = Db(levelOf(150, true) / levelOf(150, false));
    const double highDrop = Db(levelOf(6000, true) / levelOf(6000, false));
    // Both drops are negative. If the low tone lost 8 dB, the high one would have to lose more
    // than 14.
    EXPECT_LT(highDrop, lowDrop - 6.0) << "low " << lowDrop << " dB, high " << highDrop << " dB";
    RecordProperty("drop_150hz_db", std::to_string(lowDrop));
    RecordProperty("drop_6khz_db", std::to_string(highDrop));
}

TEST(Walls, AreTestedAFewTimesASecondAndTheMufflingFollowsAWallThatGoes) {
    Room room(Loopback()); // a silent output tests no walls
    if (room.w.audio.IsSilent()) GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
    std::vector<AudioSource*> bots;
    // The sources stand at x = -5 to 4, with bots[5] straight ahead at x = 0. Their lines cross
    // the wall's plane at z = 4 at half those values, -2.5 to 2, inside its 3 m half-width, so all
    // ten are blocked.
    for (int i = 0; i < 10; ++i) bots.push_back(room.Nextbot({float(i) - 5, 0, 8}));
    room.WallTowards({0, 0, 8});
    GameObject* wall = room.w.engine.GetScene().Find("Wall");
    ASSERT_NE(wall, nullptr);
    // This frame comes before the count is read, so work done on the first update stays out of the
    // rate.
    room.w.Frame(1.0f / 60.0f);
    const auto before = room.w.audio.OcclusionTests();
    for (int f = 0; f < 60; ++f) room.w.Frame(1.0f / 60.0f);
    const auto perSecond = room.w.audio.OcclusionTests() - before;
    EXPECT_GE(perSecond, 30u);
    // Ten sources at 4 rays make 40 a second; the bounds allow one ray more or less per source.
    // Testing on every frame would give 600.
    EXPECT_LE(perSecond, 50u) << "10 sources, 4 rays a second each, not one a frame";
    EXPECT_EQ(bots[5]->Occlusion(), 1.0f);
    const float muffled = bots[5]->Audibility();

    wall->SetActive(false);
    for (int f = 0; f < 30; ++f) room.w.Frame(1.0f / 60.0f);
    EXPECT_EQ(bots[5]->Occlusion(), 0.0f);
    // Silent() is called only to read the default gain, which Loopback() leaves unchanged as well.
    // Taking the wall away must undo exactly that factor.
    EXPECT_NEAR(bots[5]->Audibility() * Silent().OccludedGain, muffled, 1e-4f);

    bots[5]->SetOccludable(false);
    wall->SetActive(true);
    for (int f = 0; f < 30; ++f) room.w.Frame(1.0f / 60.0f);
    EXPECT_EQ(bots[5]->Occlusion(), 0.0f) << "a source that is not occludable ignores walls";
    // The neighbour behind the same wall is the control: it shows that the wall is back and being
    // tested, so the zero above comes from the flag alone.
    EXPECT_EQ(bots[4]->Occlusion(), 1.0f);
}

// Both sources share one spot and differ only in category, so a gap in audibility can come only
// from the group volume. The first stays in its default group throughout.
TEST(Categories, EachGroupHasItsOwnVolumeUnderTheGlobalOne) {
    AudioWorld w;
    AudioSource* a = w.Source({0, 0, 0.5f}, w.Clip(10));
    AudioSource* b = w.Source({0, 0, 0.5f}, w.Clip(10));
    b->SetCategory(3);
    a->Play();
    b->Play();
    w.Frame(1.0f / 60.0f);
    ASSERT_FLOAT_EQ(a->Audibility(), 1.0f);

    AudioListener::SetCategoryVolume(3, 0.25f);
    w.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(a->Audibility(), 1.0f);
    EXPECT_FLOAT_EQ(b->Audibility(), 0.25f);

    AudioListener::SetCategoryVolume(3, 7.0f); // clamped
    EXPECT_FLOAT_EQ(AudioListener::CategoryVolume(3), 1.0f);
    AudioListener::SetCategoryVolume(99, 0.0f); // no such group: ignored
    EXPECT_FLOAT_EQ(AudioListener::CategoryVolume(99), 1.0f);
    // Out-of-range numbers are treated differently here: a source's category is clamped to the
    // last group, whereas setting the volume of an unknown group does nothing.
    b->SetCategory(99);
    EXPECT_EQ(b->Category(), kAudioCategories - 1);
}
