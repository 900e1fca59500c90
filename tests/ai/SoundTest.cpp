// The game's sound in the real engine (silent output, which keeps the same
// gains as a device): footsteps by surface, a nextbot muffled by a wall, the
// map's ambience and the interface click.
#include <gtest/gtest.h>

#include "HumanScene.h"
#include "MatchFixture.h"
#include "ai/Footsteps.h"
#include "ai/Human.h"
#include "match/SoundCategories.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "player/Player.h"
#include "ui/InterfaceClicks.h"

using arena::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Walks `human` along +x at `speed` for `seconds` by its own controller.
void Walk(MatchFixture& f, Human* human, float speed, float seconds) {
    auto* controller = human->GetComponent<arena::CharacterController>();
    for (int i = 0; i < int(seconds / kFrame); ++i) {
        controller->Move(Vec3(speed * kFrame, -0.05f, 0));
        f.Frames(1);
    }
}

} // namespace

TEST(Footsteps, StepOncePerStrideWithTheSoundOfTheGroundsTag) {
    struct Case {
        const char* tag;
        Footsteps::Surface heard;
    };
    const Case cases[] = {{"Metal", Footsteps::Surface::Metal},
                          {"Dirt", Footsteps::Surface::Dirt},
                          {"Concrete", Footsteps::Surface::Concrete},
                          {"Blood", Footsteps::Surface::Concrete}}; // any other tag sounds as concrete
    for (const Case& c : cases) {
        MatchFixture f;
        ASSERT_NE(f.LoadFlatArena(), nullptr);
        f.Scene().Find("Ground")->SetTag(c.tag);
        Human* human = SpawnHuman(f, {-10, 0, 0});
        auto* steps = human->GetComponent<Footsteps>();
        ASSERT_NE(steps, nullptr) << "the human template walks with footsteps";
        f.Frames(5); // settle on the ground
        Walk(f, human, 4.0f, 2.5f); // 10 m
        const float stride = TemplateTuning::Get().sound.footsteps.stride;
        EXPECT_NEAR(steps->StepsTaken(), 10.0f / stride, 1.0f) << c.tag;
        EXPECT_EQ(steps->LastSurface(), c.heard) << c.tag;
        EXPECT_GT(f.engine->GetSystem<arena::AudioSystem>()->OneShotsPlaying(), 0) << c.tag;
    }
}

TEST(Footsteps, StandingCreepingAndFallingMakeNoSteps) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* human = SpawnHuman(f, {-10, 0, 0});
    auto* steps = human->GetComponent<Footsteps>();
    f.Frames(60);
    Walk(f, human, TemplateTuning::Get().sound.footsteps.minSpeed * 0.5f, 3.0f);
    EXPECT_EQ(steps->StepsTaken(), 0) << "standing, then creeping below the least speed";

    human->GetTransform().SetPosition({0, 30, 0}); // high in the air, falling
    f.Frames(1);
    auto* controller = human->GetComponent<arena::CharacterController>();
    for (int i = 0; i < 30; ++i) {
        controller->Move(Vec3(6 * kFrame, -0.05f, 0));
        f.Frames(1);
    }
    EXPECT_EQ(steps->StepsTaken(), 0) << "running in the air";
}

TEST(Footsteps, TheLocalPlayerStepsTooAndItsOwnStepsAreNeverMuffled) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    f.CurrentLevel()->SpawnPlayer(Configuration::PlayerType::Human, {-10, 0, 0});
    Player* player = Player::Instance();
    auto* steps = player->GetComponent<Footsteps>();
    ASSERT_NE(steps, nullptr);
    arena::Transform* feet = player->GetTransform().Find("Feet");
    ASSERT_NE(feet, nullptr);
    auto* source = feet->Owner()->GetComponent<arena::AudioSource>();
    EXPECT_EQ(source->Category(), SoundCategories::Footsteps);
    EXPECT_FALSE(source->Occludable());
    f.Frames(5);
    auto* controller = player->GetComponent<arena::CharacterController>();
    for (int i = 0; i < 150; ++i) {
        controller->Move(Vec3(4 * kFrame, -0.05f, 0));
        f.Frames(1);
    }
    EXPECT_GE(steps->StepsTaken(), 4);
}

TEST(NextbotSound, AWallBetweenItAndThePlayerMufflesItAndItClearsWhenTheWallGoes) {
    MatchFixture f(7, arena::AudioOutput::Loopback); // a silent run tests no walls
    if (f.engine->GetSystem<arena::AudioSystem>()->IsSilent()) GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
    ASSERT_NE(f.LoadFlatArena({.halfSize = 40}), nullptr);
    f.CurrentLevel()->SpawnPlayer(Configuration::PlayerType::Human, {0, 0, 12});
    Player* player = Player::Instance();
    if (!player->MainCamera()->GetComponent<arena::AudioListener>()) player->MainCamera()->AddComponent<arena::AudioListener>();
    Nextbot* bot = f.SpawnNextbot({0, 0, 0});
    f.Frames(10);
    arena::AudioSource* voice = bot->Audio();
    ASSERT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->Category(), SoundCategories::Nextbots);
    EXPECT_EQ(voice->Occlusion(), 0.0f);
    const float open = voice->Audibility();
    ASSERT_GT(open, 0.0f);

    arena::GameObject* wall = f.Scene().CreateObject("Wall");
    wall->SetTag("Concrete");
    wall->GetTransform().SetPosition({0, 2, 6});
    wall->AddComponent<arena::BoxCollider>()->SetSize({8, 4, 0.4f});
    f.Frames(30); // half a second: at least one wall test and the glide
    EXPECT_EQ(voice->Occlusion(), 1.0f);
    EXPECT_LE(voice->Audibility(), open * 0.5f) << "at least 6 dB less";
    EXPECT_GT(voice->Audibility(), 0.0f) << "muffled, still heard";

    wall->SetActive(false);
    f.Frames(30);
    EXPECT_EQ(voice->Occlusion(), 0.0f);
    EXPECT_NEAR(voice->Audibility(), open, open * 0.02f);
}

TEST(MapSound, TheBackroomsHumThroughoutTheRoundInItsOwnMixerGroup) {
    MatchFixture f;
    ASSERT_NE(f.LoadMap(Configuration::MapType::Backrooms, Configuration::PlayerType::Human), nullptr);
    f.Frames(5);
    arena::GameObject* ambience = f.Scene().Find("Ambience");
    ASSERT_NE(ambience, nullptr);
    auto* source = ambience->GetComponent<arena::AudioSource>();
    ASSERT_NE(source->Clip(), nullptr) << "Sounds/Ambience/Backrooms";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_EQ(source->Category(), SoundCategories::Ambience);
    EXPECT_GE(source->Clip()->Length(), 4.0f);
}

TEST(InterfaceSound, APointerClickOnAControlClicksAndAPressByCodeDoesNot) {
    MatchFixture f;
    auto* clicks = f.Scene().Find("InterfaceClicks")->GetComponent<InterfaceClicks>();
    ASSERT_NE(clicks, nullptr);
    arena::GameObject* go = f.Scene().CreateObject("Play");
    auto* button = go->AddComponent<arena::Button>();
    int pressed = 0;
    button->OnClick.Subscribe([&] { ++pressed; });

    button->OnPointerClick(arena::PointerEventData{});
    EXPECT_EQ(clicks->ClicksPlayed(), 1);
    button->Press();
    EXPECT_EQ(clicks->ClicksPlayed(), 1);
    button->SetInteractable(false);
    button->OnPointerClick(arena::PointerEventData{});
    EXPECT_EQ(clicks->ClicksPlayed(), 1) << "a control that takes no input does not click";
    EXPECT_EQ(pressed, 2);
}

namespace {

double Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = std::size_t(channel); i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Runs a few frames, then renders what the player hears; the last quarter of
// 8192 frames (OpenAL Soft fades changes in over about 4096).
std::vector<float> Hear(MatchFixture& f, int frames = 20) {
    f.Frames(frames);
    std::vector<float> out(2 * 8192, 0.0f);
    EXPECT_TRUE(f.engine->GetSystem<arena::AudioSystem>()->RenderLoopback(out.data(), 8192));
    return std::vector<float>(out.begin() + 2 * 6144, out.end());
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }

} // namespace

// The player stands at the origin looking along +Z (+X on its right); one
// nextbot, from the game's own template and preset, stands still around it.
TEST(NextbotSound, HeardThroughTheLoopbackDeviceLeftFromRightAndMuffledBehindAWall) {
    MatchFixture f(7, arena::AudioOutput::Loopback);
    auto* audio = f.engine->GetSystem<arena::AudioSystem>();
    if (audio->IsSilent()) GTEST_SKIP() << "OpenAL Soft's loopback device is not available: " << audio->OutputName();
    ASSERT_NE(f.LoadFlatArena({.halfSize = 40}), nullptr);
    f.CurrentLevel()->SpawnPlayer(Configuration::PlayerType::Human, {0, 0, 0});
    Player* player = Player::Instance();
    if (!player->MainCamera()->GetComponent<arena::AudioListener>()) player->MainCamera()->AddComponent<arena::AudioListener>();
    player->GetTransform().SetRotation(arena::Identity());
    Nextbot* bot = f.SpawnNextbot({-8, 0, 0}); // the status is Menu: it stands where it is put
    auto heard = Hear(f);
    const double left = Rms(heard, 0), right = Rms(heard, 1);
    ASSERT_GT(left, 0.001) << "the nextbot's loop is heard";
    EXPECT_GT(Db(left / right), 6.0) << "on the left, louder in the left ear";
    const double open = left + right;

    bot->ForceMoveToPoint({8, 0, 0});
    heard = Hear(f);
    EXPECT_GT(Db(Rms(heard, 1) / Rms(heard, 0)), 6.0) << "on the right, louder in the right ear";

    bot->ForceMoveToPoint({-8, 0, 0});
    arena::GameObject* wall = f.Scene().CreateObject("Wall");
    wall->SetTag("Concrete");
    wall->GetTransform().SetPosition({-4, 2, 0});
    wall->AddComponent<arena::BoxCollider>()->SetSize({0.4f, 4, 8});
    heard = Hear(f, 40);
    const double behind = Rms(heard, 0) + Rms(heard, 1);
    EXPECT_LT(Db(behind / open), -6.0) << "the same nextbot at the same distance, behind a wall";
    EXPECT_GT(behind, 0.0);
    RecordProperty("left_over_right_db", std::to_string(Db(left / right)));
    RecordProperty("wall_db", std::to_string(Db(behind / open)));
}
