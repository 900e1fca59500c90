// Which sounds get the output voices, and one-shots.
#include <gtest/gtest.h>

#include "AudioWorld.h"

using namespace arena;
using audiotest::AudioWorld;

TEST(VoicePool, TheLoudestSoundsGetTheVoicesAndTheRestGoVirtual) {
    // Two voices for three sources, so one of them has to go virtual in each frame.
    AudioWorld w(AudioWorld::Silent(2));
    AudioClip* clip = w.Clip(10);
    AudioSource* near = w.Source({0, 0, 2}, clip);
    AudioSource* middle = w.Source({0, 0, 5}, clip);
    AudioSource* far = w.Source({0, 0, 20}, clip);
    for (AudioSource* s : {far, middle, near}) s->Play();
    w.Frame(0.1f);
    EXPECT_EQ(w.audio.VoicesInUse(), 2);
    EXPECT_FALSE(near->IsVirtual());
    EXPECT_FALSE(middle->IsVirtual());
    EXPECT_TRUE(far->IsVirtual());
    EXPECT_TRUE(far->IsPlaying()) << "a virtual source still plays";

    // This source was started first, yet it gets a voice as soon as it is nearest: loudness is
    // compared before start order.
    far->Owner()->GetTransform().SetPosition({0, 0, 1});
    w.Frame(0.1f);
    EXPECT_FALSE(far->IsVirtual());
    EXPECT_FALSE(near->IsVirtual());
    EXPECT_TRUE(middle->IsVirtual()) << "the quietest now gives its voice up";

    // At a tenth of its volume the source at 2 m falls behind the one at 5 m, and the two swap
    // places on the next frame.
    near->SetVolume(0.1f);
    w.Frame(0.1f);
    EXPECT_TRUE(near->IsVirtual()) << "volume counts as much as distance";
    EXPECT_FALSE(middle->IsVirtual());
}

TEST(VoicePool, BetweenEquallyLoudSoundsTheLatestStartedWins) {
    AudioWorld w(AudioWorld::Silent(1));
    AudioClip* clip = w.Clip(10);
    // Both sources are 3 m from the origin in different directions, so distance cannot decide
    // between them.
    AudioSource* a = w.Source({0, 0, 3}, clip);
    AudioSource* b = w.Source({3, 0, 0}, clip);
    a->Play();
    b->Play();
    w.Frame(0.1f);
    EXPECT_TRUE(a->IsVirtual());
    EXPECT_FALSE(b->IsVirtual());
    // Playing again counts as a new start. It makes this source the latest and takes the only
    // voice back.
    a->Play();
    w.Frame(0.1f);
    EXPECT_FALSE(a->IsVirtual());
    EXPECT_TRUE(b->IsVirtual());
}

TEST(VoicePool, TwoDimensionalSoundsIgnoreDistance) {
    AudioWorld w;
    AudioSource* s = w.Source({0, 0, 400}, w.Clip(10));
    // With a spatial blend of 0 the audibility is the volume alone, even at 400 m where a spatial
    // source would be out of range.
    s->SetSpatialBlend(0);
    s->SetVolume(0.7f);
    s->Play();
    w.Frame(0.1f);
    EXPECT_FLOAT_EQ(s->Audibility(), 0.7f);
}

TEST(VoicePool, OneShotsPlayOnceOnTopAndStopWithTheirSource) {
    AudioWorld w;
    AudioSource* s = w.Source({0, 0, 2}, w.Clip(10));
    AudioClip* shot = w.Clip(0.25f, 880);
    s->Play();
    s->PlayOneShot(shot, 0.5f);
    s->PlayOneShot(shot, 1.0f);
    w.Frame(0.1f);
    EXPECT_EQ(w.audio.OneShotsPlaying(), 2);
    // One voice for the source's own clip and one for each of the two one-shots; the same clip may
    // sound twice at once.
    EXPECT_EQ(w.audio.VoicesInUse(), 3);
    EXPECT_TRUE(s->IsPlaying());

    // The 0.1 s frame was the starting one. These 0.3 s exceed the 0.25 s of the shot, while the
    // 10 s clip keeps its voice.
    w.Frame(0.3f);
    EXPECT_EQ(w.audio.OneShotsPlaying(), 0) << "they end at their length";
    EXPECT_EQ(w.audio.VoicesInUse(), 1);

    s->Stop();
    s->PlayOneShot(shot);
    EXPECT_EQ(w.audio.OneShotsPlaying(), 1) << "a one-shot needs no playing clip";
    s->Stop();
    EXPECT_EQ(w.audio.OneShotsPlaying(), 0) << "Stop ends them";
}

TEST(VoicePool, PastTheOneShotLimitTheOldestIsReplaced) {
    AudioOptions o = AudioWorld::Silent();
    o.MaxOneShots = 2;
    AudioWorld w(o);
    // One-shots bring their own clip, so the source itself can do without one.
    AudioSource* s = w.Source({0, 0, 2}, nullptr);
    s->PlayOneShot(w.Clip(5));      // long, and the oldest
    s->PlayOneShot(w.Clip(0.2f));
    s->PlayOneShot(w.Clip(0.2f));
    EXPECT_EQ(w.audio.OneShotsPlaying(), 2);
    w.Frame(0.1f);
    // Had a short shot been replaced instead, the 5 s one would still be playing now and the count
    // would be 1. The 0.2 s shots end within this frame.
    w.Frame(0.3f);
    EXPECT_EQ(w.audio.OneShotsPlaying(), 0) << "the long one was the one replaced";
}
