// The settings and profile windows, the name rules, and the creative hand.
#include <gtest/gtest.h>

#include "match/Map.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/GameWorld.h"
#include "ui/CreativeHand.h"
#include "ui/MenuWindow.h"
#include "ui/PlayerNameRules.h"
#include "ui/ProfileWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/Sounds.h"

namespace {

SettingsWindow* SettingsUi() { return Interface::Windows().Settings.Get(); }

// Searches directly below "Panel". Both the panel and the named object must exist, since the
// results of Find are used without a check.
template <typename T> T* Under(const char* object) {
    return SettingsUi()->Owner()->GetTransform().Find("Panel")->Find(object)->Owner()->GetComponent<T>();
}

// Both routes run in one world, one after the other. The second pass therefore starts from what
// the first left behind, which is why the loop ends by switching sound and vibration on again.
TEST(SettingsWindow, EveryWayOfClosingWritesTheControlsAndAppliesThem) {
    GameWorld world;
    world.Frames(1);
    // Closing by the close control (Hide), and by the menu control (GoToMenu) from a running match.
    for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route);
        if (route == 1) {
            world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
            world.BeginRound();
        }
        SettingsUi()->Show();
        // On the second pass this holds because the first one saved the sound as on before it
        // finished.
        ASSERT_TRUE(Under<arena::Toggle>("SoundToggle")->IsOn()) << "shows the saved values";
        Under<arena::Toggle>("SoundToggle")->SetIsOn(false);
        Under<arena::Toggle>("VibrationToggle")->SetIsOn(false);
        arena::Slider* slider = Under<arena::Slider>("Sensitivity");
        EXPECT_GT(slider->MinValue(), 0) << "a sensitivity of 0 would freeze the look";
        slider->SetValue(0.7f);
        if (route == 0) SettingsUi()->Hide();
        else SettingsUi()->GoToMenu();
        // From here the same values are checked twice: in the saves, and in the audio listener and
        // haptics that act on them. Writing the saves without applying them would pass the first
        // half and fail the second.
        EXPECT_FALSE(SettingsUi()->Opened());
        EXPECT_FALSE(Orvik::Saves::Sounds());
        EXPECT_FALSE(Orvik::Saves::Vibro());
        EXPECT_FLOAT_EQ(Orvik::Saves::CameraSensitivity(), 0.7f);
        EXPECT_EQ(arena::AudioListener::Volume(), 0);
        EXPECT_FALSE(arena::Haptics::Enabled());
        EXPECT_FALSE(arena::Haptics::Rumble(1, 10)) << "switched off: nothing rumbles";
        if (route == 1) {
            EXPECT_TRUE(Interface::Windows().Menu->Opened());
            // The level is looked at after a further frame, not straight after GoToMenu, while the
            // menu must be open at once.
            world.Frames(1);
            EXPECT_EQ(world.CurrentLevel(), nullptr) << "the match is left";
        }
        // Switching sound on again gives the full volume, not an earlier level.
        arena::AudioListener::SetVolume(0.4f);
        SettingsUi()->Show();
        Under<arena::Toggle>("SoundToggle")->SetIsOn(true);
        Under<arena::Toggle>("VibrationToggle")->SetIsOn(true);
        SettingsUi()->Hide();
        EXPECT_EQ(arena::AudioListener::Volume(), 1);
        EXPECT_TRUE(arena::Haptics::Enabled()) << "kept on even where no device exists";
    }
}

TEST(PlayerNameRules, AcceptsWhatTheFontsDrawAndRefusesTheRestWithAHint) {
    using P = PlayerNameRules::Problem;
    // The limit counts characters, not bytes: 16 CJK characters take 48 bytes in UTF-8 and pass,
    // while 17 Latin letters take 17 bytes and fail. In the invalid entries, C3 announces a
    // continuation byte that does not follow, and C0 can never start a valid sequence.
    struct Case {
        std::string name;
        P problem;
    } cases[] = {
        {"PLAYER 1234", P::None},
        {"  padded  ", P::None},
        {"Ωμέγα", P::None},
        {"Иван", P::None},
        {"玩家一号", P::None},
        {"ABCDEFGHIJKLMNOP", P::None},    // 16
        {"玩家玩家玩家玩家玩家玩家玩家玩家", P::None}, // 16 CJK
        {"ABCDEFGHIJKLMNOPQ", P::TooLong}, // 17
        {"", P::Blank},
        {"   ", P::Blank},
        {"\xE3\x80\x80", P::Blank}, // an ideographic space alone
        {"tab\there", P::ControlCharacter},
        {"new\nline", P::ControlCharacter},
        {"bell\x07", P::ControlCharacter},
        {"rtl\xE2\x80\xAEoverride", P::ControlCharacter},
        {"%s%n{0}", P::None}, // shown as typed, never used as a format
        {"bad\xC3", P::InvalidUtf8},
        {"\xC0\xAF", P::InvalidUtf8},
        {"\xF0\x9F\x98\x80", P::NoGlyph}, // an emoji: beyond the basic plane the atlas holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerNameRules::Check(c.name), c.problem);
        // Ties the two functions together: a hint is empty exactly when there is no problem, so a
        // refused name is not left without an explanation.
        EXPECT_EQ(PlayerNameRules::Hint(c.problem).empty(), c.problem == P::None);
    }
}

TEST(ProfileWindow, OnlyAnAcceptedNameIsSavedAndItIsKeptAsTyped) {
    GameWorld world;
    world.Frames(1);
    // The profile window is reached through the parent it shares with the menu window, so it has
    // to stay somewhere below that canvas.
    arena::Transform* canvas = Interface::Windows().Menu->GetTransform().Parent();
    auto* profile = canvas->Owner()->GetComponentInChildren<ProfileWindow>(true);
    ASSERT_NE(profile, nullptr);
    arena::InputField* field = profile->Owner()->GetComponentInChildren<arena::InputField>(true);
    arena::Button* save = profile->Owner()->GetTransform().Find("Panel")->Find("SaveButton")->Owner()->GetComponent<arena::Button>();
    const std::string old = Orvik::Saves::PlayerName();
    profile->Show();
    EXPECT_EQ(field->GetText(), old);
    field->SetText("   ");
    world.Frames(1);
    EXPECT_FALSE(save->Interactable());
    EXPECT_FALSE(profile->HintText().empty());
    // Tries both ways in. Press goes through the disabled button, and Save is called directly, so
    // the window has to refuse the name itself and not rely on the button alone.
    save->Press();
    profile->Save();
    EXPECT_EQ(Orvik::Saves::PlayerName(), old) << "a blank name cannot be saved";
    EXPECT_TRUE(profile->Opened());

    // Mixes scripts and keeps two spaces at each end, so any trimming or conversion on the way to
    // the saves would change the text and fail the comparison below.
    field->SetText("  新名字 Ana  ");
    world.Frames(1);
    EXPECT_TRUE(save->Interactable());
    EXPECT_TRUE(profile->HintText().empty());
    save->Press();
    EXPECT_EQ(Orvik::Saves::PlayerName(), "  新名字 Ana  ");
    EXPECT_FALSE(profile->Opened());
    // The menu's label has to follow the save without being reopened by the test.
    EXPECT_EQ(Interface::Windows().Menu->PlayerNameText(), "  新名字 Ana  ");

    // Closing without saving keeps the name.
    profile->Show();
    field->SetText("Other");
    profile->Hide();
    EXPECT_EQ(Orvik::Saves::PlayerName(), "  新名字 Ana  ");
}

TEST(CreativeHand, MovesAtMost800UnitsASecondAndLandsOnThePointer) {
    GameWorld world;
    world.Frames(1);
    auto* hand = Orvik::Creative::CreativeHand::Launch(world.Scene());
    ASSERT_NE(hand, nullptr);
    auto* rect = arena::RectTransform::Of(hand->Owner());
    rect->SetAnchoredPosition({0, 0});
    // The distance is sqrt(300² + 400²) = 500 and the step 800 × 0.1 = 80, so the hand covers
    // 80/500 = 0.16 of the way and reaches (48, 64).
    hand->MoveTowards({300, 400}, 0.1f); // 500 away, a step of 80
    EXPECT_NEAR(rect->AnchoredPosition().x, 48, 1e-3);
    EXPECT_NEAR(rect->AnchoredPosition().y, 64, 1e-3);
    // From (48, 64) about 63 units remain and the step is 800. The hand must stop on the target
    // instead of overshooting, and the check below allows no rounding error.
    hand->MoveTowards({100, 100}, 1); // within one step
    EXPECT_EQ(rect->AnchoredPosition(), arena::Vec2(100, 100));
}

} // namespace

namespace {
TEST(Sounds, ASecondEntryOfATypeIsRejectedAndTheFirstStands) {
    GameWorld world;
    arena::GameObject* go = world.Scene().CreateObject("MoreSounds");
    // The object stays inactive while the component is added and configured, because activation
    // builds the map. The entries have to be in place by then.
    go->SetActive(false);
    auto* sounds = go->AddComponent<Orvik::Sounds>();
    sounds->Configure({
        {Orvik::Sounds::SoundType::PlayerDead, {"Sounds/Players/PlayerDead"}},
        {Orvik::Sounds::SoundType::PlayerDead, {"Sounds/Players/HumanDead_1", "Sounds/Players/HumanDead_2"}},
        {Orvik::Sounds::SoundType::HumanDead, {"Sounds/Players/HumanDead_1", "Sounds/Players/HumanDead_2", "Sounds/Players/HumanDead_3"}},
    });
    go->SetActive(true); // builds the map
    // The count tells the outcomes apart: 1 is the first entry, 2 would mean the second replaced
    // it, and 3 that they were merged. The next check shows that an entry after the rejected one
    // still gets in.
    EXPECT_EQ(sounds->ClipCount(Orvik::Sounds::SoundType::PlayerDead), 1u);
    EXPECT_EQ(sounds->ClipCount(Orvik::Sounds::SoundType::HumanDead), 3u);
}
} // namespace
