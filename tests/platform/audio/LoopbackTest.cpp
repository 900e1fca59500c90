// What is actually heard, rendered through OpenAL Soft's loopback device.
#include <gtest/gtest.h>

#include "AudioWorld.h"

using namespace arena;
using audiotest::AudioWorld;
using audiotest::Rms;

namespace {

AudioOptions Loopback() {
    AudioOptions o;
    o.Output = AudioOutput::Loopback;
    o.LoopbackFrequency = 44100;
    return o;
}

class Heard : public ::testing::Test {
protected:
    void SetUp() override {
        if (w.audio.IsSilent())
            GTEST_SKIP() << "OpenAL Soft's loopback device (ALC_SOFT_loopback) is not available: " << w.audio.OutputName();
    }
    // Updates the audio and renders `frames` stereo frames of it.
    // OpenAL Soft fades gain and panning changes in over about 4096 frames, so
    // only the last quarter of 8192 is kept.
    std::vector<float> Listen() {
        w.Frame(1.0f / 60.0f);
        std::vector<float> out(2 * 8192, 0.0f);
        EXPECT_TRUE(w.audio.RenderLoopback(out.data(), 8192));
        return std::vector<float>(out.begin() + 2 * 6144, out.end());
    }
    double Loudness(const std::vector<float>& s) { return Rms(s, 0) + Rms(s, 1); }

    AudioWorld w{Loopback()};
};

} // namespace

TEST_F(Heard, ASourceInRangeIsHeardAndOnePastItsMaximumDistanceIsNot) {
    AudioSource* s = w.Source({0, 0, 5}, w.Clip(10));
    s->Play();
    EXPECT_GT(Loudness(Listen()), 0.01);

    s->Owner()->GetTransform().SetPosition({0, 0, 55}); // max distance 50
    EXPECT_EQ(Loudness(Listen()), 0.0);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Heard, PausingSilencesASourceAndUnPausingBringsItBack) {
    AudioSource* s = w.Source({0, 0, 2}, w.Clip(10));
    s->Play();
    const double playing = Loudness(Listen());
    ASSERT_GT(playing, 0.01);
    s->Pause();
    EXPECT_EQ(Loudness(Listen()), 0.0);
    s->UnPause();
    EXPECT_NEAR(Loudness(Listen()), playing, playing * 0.05);
}

TEST_F(Heard, TheGlobalVolumeScalesEverythingAndMuteSilencesIt) {
    AudioSource* s = w.Source({0, 0, 0.5f}, w.Clip(10));
    s->Play();
    const double full = Loudness(Listen());
    ASSERT_GT(full, 0.01);

    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Loudness(Listen()) / full, 0.5, 0.03);

    AudioListener::SetMuted(true);
    EXPECT_EQ(Loudness(Listen()), 0.0);
    EXPECT_TRUE(s->IsPlaying()) << "muting does not stop anything";

    AudioListener::SetMuted(false);
    AudioListener::SetVolume(1);
    EXPECT_NEAR(Loudness(Listen()) / full, 1.0, 0.03);
}

TEST_F(Heard, ASoundOnTheRightIsLouderOnTheRightUntilTheListenerTurnsAround) {
    AudioSource* s = w.Source({3, 0, 0}, w.Clip(10)); // +X: right of a listener looking along +Z
    s->Play();
    auto heard = Listen();
    EXPECT_GT(Rms(heard, 1), 2 * Rms(heard, 0));

    w.listener->GetTransform().SetEulerAngles({0, 180, 0});
    heard = Listen();
    EXPECT_GT(Rms(heard, 0), 2 * Rms(heard, 1));

    s->SetSpatialBlend(0); // 2D: centred wherever it is
    heard = Listen();
    EXPECT_NEAR(Rms(heard, 0), Rms(heard, 1), 0.02 * Rms(heard, 0));
}

TEST_F(Heard, AOneShotIsHeardOnceThenFallsSilent) {
    AudioSource* s = w.Source({0, 0, 1}, nullptr);
    s->PlayOneShot(w.Clip(0.3f), 1.0f);
    EXPECT_GT(Loudness(Listen()), 0.01);
    w.Frame(0.5f);
    EXPECT_EQ(Loudness(Listen()), 0.0);
    EXPECT_EQ(w.audio.OneShotsPlaying(), 0);
}

TEST_F(Heard, SourcesOverThePoolAreNotHeard) {
    AudioOptions o = Loopback();
    o.Voices = 1;
    AudioWorld one(o);
    AudioSource* near = one.Source({0, 0, 1}, one.Clip(10, 440));
    AudioSource* far = one.Source({0, 0, 1.5f}, one.Clip(10, 440));
    near->Play();
    far->Play();
    auto listen = [&] {
        one.Frame(1.0f / 60.0f);
        std::vector<float> out(2 * 8192);
        EXPECT_TRUE(one.audio.RenderLoopback(out.data(), 8192));
        return Rms(std::vector<float>(out.begin() + 2 * 6144, out.end()), 0);
    };
    const double nearLevel = listen();
    near->Stop();
    const double farLevel = listen();
    // With one voice the first listen is the near source alone: 1.5 times as
    // loud as the far one heard by itself, with nothing of the far one on top.
    EXPECT_GT(farLevel, 0.01);
    EXPECT_NEAR(nearLevel / farLevel, 1.5, 0.05) << "inverse distance: 1 m against 1.5 m";
}
