// Playback state as game logic reads it, on the silent output.
#include <gtest/gtest.h>

#include "AudioWorld.h"

using namespace arena;
using audiotest::AudioWorld;

// A source has three states here: stopped, playing and paused. Pause and UnPause act only from
// playing and paused respectively, so on a stopped source both change nothing. Play always begins
// at time zero, even when the source is already playing.
TEST(PlaybackState, PlayPauseUnPauseStopMoveThroughTheirStates) {
    AudioWorld w;
    ASSERT_TRUE(w.audio.IsSilent());
    AudioSource* s = w.Source({0, 0, 5}, w.Clip(10));
    EXPECT_FALSE(s->IsPlaying());

    s->Pause(); // nothing to pause
    EXPECT_FALSE(s->IsPaused());
    s->UnPause();
    EXPECT_FALSE(s->IsPlaying());

    s->Play();
    // The first frame after Play leaves the time at 0, so two frames of 0.5 s read 0.5 s rather
    // than 1 s.
    w.Frame(0.5f);
    w.Frame(0.5f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f) << "the frame it started in does not count";

    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    w.Frame(1.0f);
    EXPECT_NEAR(s->Time(), 0.5f, 1e-4f) << "time holds while paused";

    s->UnPause();
    // Resuming costs a frame just as starting does: of these two frames only the second counts,
    // and 0.5 + 0.25 gives 0.75.
    w.Frame(0.25f);
    w.Frame(0.25f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.75f, 1e-4f) << "goes on from where it was held";

    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.0f) << "Play restarts";

    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    // Stop must clear the paused state as well, or UnPause would revive the source here.
    s->UnPause();
    EXPECT_FALSE(s->IsPlaying()) << "a stopped source does not resume";
}

TEST(PlaybackState, ClipsEndOrWrapAtTheirLengthAtTheirPitch) {
    struct Case {
        bool loop;
        float pitch;
        int frames;        // of 0.1 s, after the starting frame
        bool playing;
        float time;
    };
    // The expected time is frames * 0.1 * pitch on a clip of 1 s. Thirteen frames at pitch 1 make
    // 1.3 s and wrap to 0.3; 24 frames at pitch 0.5 make 1.2 s and wrap to 0.2. A clip that ended
    // without looping reads 0, as after Stop.
    const Case cases[] = {
        {false, 1, 9, true, 0.9f},  // a 1 s clip at 0.9 s
        {false, 1, 11, false, 0},   // ... has ended by 1.1 s
        {false, 2, 4, true, 0.8f},  // twice as fast
        {false, 2, 6, false, 0},
        {true, 1, 13, true, 0.3f},  // a loop wraps
        {true, 0.5f, 24, true, 0.2f},
    };
    for (const Case& c : cases) {
        AudioWorld w;
        AudioSource* s = w.Source({0, 0, 2}, w.Clip(1), c.loop);
        s->SetPitch(c.pitch);
        s->Play();
        // This is the starting frame, which adds no time, so the loop below alone decides how far
        // the clip gets.
        w.Frame(0.1f);
        for (int i = 0; i < c.frames; ++i) w.Frame(0.1f);
        EXPECT_EQ(s->IsPlaying(), c.playing) << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames;
        EXPECT_NEAR(s->Time(), c.time, 1e-3f) << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames;
    }
}

TEST(PlaybackState, DeactivatingTheObjectStopsItAndPlayOnEnableStartsItAgain) {
    AudioWorld w;
    AudioSource* s = w.Source({0, 0, 2}, w.Clip(5));
    s->Play();
    w.Frame(0.1f);
    s->Owner()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_FALSE(s->IsPlaying()) << "an inactive source ignores Play";

    // Set while the object is still inactive, so the activation on the next line is what starts
    // the source; no call to Play is made.
    s->SetPlayOnEnable(true);
    s->Owner()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    w.Frame(0.1f);
    EXPECT_EQ(w.audio.VoicesInUse(), 1);
}

TEST(PlaybackState, AClipThatIsDestroyedWhilePlayingStopsItsSources) {
    AudioWorld w;
    // The test holds this clip itself, so that it can destroy the clip while the source still
    // points to it.
    auto clip = audiotest::Sine(5);
    AudioSource* s = w.Source({0, 0, 2}, clip.get());
    s->Play();
    w.Frame(0.1f);
    ASSERT_EQ(w.audio.VoicesInUse(), 1);
    clip.reset();
    // No frame runs between the reset and this check, so the voice has to be released by the
    // destruction itself and not by the next update.
    EXPECT_EQ(w.audio.VoicesInUse(), 0) << "its voice is let go at once";
    w.Frame(0.1f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Clip(), nullptr);
}

TEST(PlaybackState, AVirtualSourceKeepsTimeAndIsHeardAgainWhenItComesBackInRange) {
    AudioWorld w;
    AudioSource* s = w.Source({0, 0, 60}, w.Clip(10)); // past its 50 m
    s->Play();
    w.Frame(0.1f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->IsVirtual());
    EXPECT_EQ(w.audio.VoicesInUse(), 0);
    // The earlier 0.1 s frame was the starting one, so the time is now 1.0 and becomes 1.1 after
    // the next frame. Being virtual costs a source its voice, not its place in the clip.
    w.Frame(1.0f);
    EXPECT_NEAR(s->Time(), 1.0f, 1e-4f);

    s->Owner()->GetTransform().SetPosition({0, 0, 10});
    w.Frame(0.1f);
    EXPECT_FALSE(s->IsVirtual());
    EXPECT_GT(s->Audibility(), 0.05f);
    EXPECT_NEAR(s->Time(), 1.1f, 1e-4f);
}

TEST(PlaybackState, TheFirstEnabledListenerIsHeardUntilItIsDisabled) {
    AudioWorld w;
    AudioListener* first = w.listener->GetComponent<AudioListener>();
    GameObject* other = w.engine.GetScene().CreateObject("Other ears");
    other->GetTransform().SetPosition({0, 0, 100});
    AudioListener* second = other->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), first);

    AudioSource* s = w.Source({0, 0, 100}, w.Clip(10)); // far from the first, on top of the second
    s->Play();
    w.Frame(0.1f);
    EXPECT_TRUE(s->IsVirtual());

    // Deactivating the object that carries the listener is enough to pass hearing on to the next
    // one. The source then sits at distance zero from the current listener, hence an audibility of
    // exactly 1.
    w.listener->SetActive(false);
    EXPECT_EQ(AudioListener::Current(), second);
    w.Frame(0.1f);
    EXPECT_FLOAT_EQ(s->Audibility(), 1.0f);
}
