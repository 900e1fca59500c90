/*
 * Drives a headless BigCity match and checks when GameWindow shows its attack, aim, crosshair and
 * jump controls, and what pressing them does. Input arrives by two routes: direct calls to
 * LookZone and GameWindow, as a finger makes them, and named arena::Input buttons that take effect
 * when a frame runs. A running attack is seen as one more entry in RunningSequences than an idle
 * count taken beforehand. Each test loads its own world and begins the round before it fetches the
 * window and the player.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "match/GameWindow.h"
#include "MatchWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "player/LookZone.h"
#include "player/Player.h"

namespace {

constexpr auto BigCity = Configuration::MapType::BigCity;

// The press point equals the current point, so the event describes a finger that has not dragged.
arena::PointerEventData Touch(arena::Vec2 at) {
    arena::PointerEventData e;
    e.position = at;
    e.pressPosition = at;
    return e;
}

// Presses the attack, holds one frame, then ends the press (a finger's lift
// or the desktop's release): the button is back at rest 0.15 s later, and
// not before the tween ran.
TEST(GameWindowAttack, EndingThePressTheFrameAfterReturnsTheButtonWithinTheTween) {
    // A new world for each pass gives the second way of ending the press a button at rest and no
    // sequence left over from the first.
    for (bool desktop : {false, true}) {
        MatchWorld world;
        world.Load(BigCity, Configuration::PlayerType::Human);
        world.BeginRound();
        GameWindow* game = Interface::Windows().Game.Get();
        Player::Instance()->CharacterCore()->SwitchWeeapon(1);
        ASSERT_TRUE(game->AttackButtonShown());
        arena::RectTransform* button = game->AttackButton();
        // Both baselines must be read before the press, because the button then leaves its rest
        // point and the attack adds a sequence.
        const arena::Vec2 rest = game->StartAttackButtonPoint();
        const int idle = game->RunningSequences();

        const arena::Vec2 finger{700, 400};
        LookZone::Instance()->OnTouchDown(Touch(finger));
        game->PlayerAttack();
        // The sequence is counted before any frame has run, so PlayerAttack must start it at once.
        EXPECT_EQ(game->RunningSequences(), idle + 1);
        world.Frames(1);
        EXPECT_LT(glm::length(button->ScreenPosition() - finger), 0.5f) << "the button follows the finger";
        // Each branch ends the press by one call alone: the desktop pass sends no touch-up, and
        // the touch pass never calls PlayerAttackRelease.
        if (desktop) game->PlayerAttackRelease();
        else LookZone::Instance()->OnTouchUp(Touch(finger));
        world.Frames(1);
        EXPECT_EQ(game->RunningSequences(), idle) << "the attack ended (desktop " << desktop << ")";
        EXPECT_GT(glm::length(button->AnchoredPosition() - rest), 1.0f) << "on its way back, not there yet";
        // The extra sixtieth of a second gives the tween a last step to land on: with a return of
        // 0.15 s this runs about 0.167 s, on top of the frame already spent above.
        world.Run(GameWindow::kAttackButtonReturn + 1.0 / 60);
        EXPECT_LT(glm::length(button->AnchoredPosition() - rest), 1e-3f) << "desktop " << desktop;
    }
}

TEST(GameWindowAttack, ANextbotSidePlayerNeverSeesAttackOrAim) {
    MatchWorld world;
    world.Load(BigCity, Configuration::PlayerType::Nextbot);
    world.BeginRound();
    GameWindow* game = Interface::Windows().Game.Get();
    for (int weapon : {0, 1, 3, 4}) {
        Player::Instance()->CharacterCore()->SwitchWeeapon(weapon);
        // The HUD is asked for after every switch, so a control that stays hidden is hidden
        // because of the side and not because the HUD is down.
        game->ShowPlayerHUD(true);
        EXPECT_FALSE(game->AttackButtonShown()) << weapon;
        EXPECT_FALSE(game->AimButtonShown()) << weapon;
        EXPECT_FALSE(game->CrosshairShown()) << weapon;
    }
}

// The centre mark comes and goes with the weapon controls: armed, on the
// Human side, with the HUD up.
TEST(GameWindowAttack, TheCrosshairShowsOnlyWhileArmedOnTheHumanSide) {
    MatchWorld world;
    world.Load(BigCity, Configuration::PlayerType::Human);
    world.BeginRound();
    GameWindow* game = Interface::Windows().Game.Get();
    Character* character = Player::Instance()->CharacterCore();
    EXPECT_FALSE(game->CrosshairShown()) << "bare hands at the start";
    for (int weapon : {1, 2, 3, 4}) {
        character->SwitchWeeapon(weapon);
        EXPECT_TRUE(game->CrosshairShown()) << weapon;
    }
    // Weapon 4 is still in hand from the loop, so showing the HUD again must bring the crosshair
    // back without another switch.
    game->ShowPlayerHUD(false);
    EXPECT_FALSE(game->CrosshairShown()) << "a dead player's HUD is down";
    game->ShowPlayerHUD(true);
    EXPECT_TRUE(game->CrosshairShown());
    character->SwitchWeeapon(0);
    EXPECT_FALSE(game->CrosshairShown()) << "dropped to the hands";
}

TEST(DesktopControls, ButtonsActOnlyWhileTheirHudButtonIsShown) {
    MatchWorld world;
    world.Load(BigCity, Configuration::PlayerType::Human);
    world.BeginRound();
    world.Frames(1);
    GameWindow* game = Interface::Windows().Game.Get();
    Character* character = Player::Instance()->CharacterCore();
    // Input is reached through static calls and does not belong to the world, so a button left
    // held by an earlier test could otherwise leak in here.
    arena::Input::Reset();
    const arena::ButtonId aim = arena::Input::Button("Aim");
    // A headless run ends the input frame itself.
    auto frame = [&] {
        // The world steps while the press is still new, and only then is the input frame closed.
        world.Frames(1);
        arena::Input::EndFrame();
    };
    // Down for one frame and up for one frame, so that the next click counts as a fresh press. Aim
    // is a toggle: the first armed click turns it on, and the second turns it off.
    auto click = [&](arena::ButtonId id) {
        arena::Input::SetButton(id, true);
        frame();
        arena::Input::SetButton(id, false);
        frame();
    };
    click(aim);
    EXPECT_FALSE(character->HoldingButtonAim()) << "unarmed: no aim button, no aim";
    character->SwitchWeeapon(1);
    click(aim);
    EXPECT_TRUE(character->HoldingButtonAim());
    click(aim);
    EXPECT_FALSE(character->HoldingButtonAim()) << "a second press lets go";

    const arena::ButtonId fire = arena::Input::Button("Fire");
    const int idle = game->RunningSequences();
    LookZone::Instance()->OnTouchDown(Touch({900, 500})); // the captured mouse holds the look
    arena::Input::SetButton(fire, true);
    frame();
    frame();
    // Two held frames still give idle + 1, not idle + 2: holding the button does not start a
    // second attack.
    EXPECT_EQ(game->RunningSequences(), idle + 1) << "held: the attack goes on";
    arena::Input::SetButton(fire, false);
    frame();
    frame();
    EXPECT_EQ(game->RunningSequences(), idle) << "the release ended the attack it started";
    LookZone::Instance()->OnTouchUp(Touch({900, 500}));

    const arena::ButtonId jump = arena::Input::Button("Jump");
    game->RedrawJumpTime(0);
    arena::Input::SetButton(jump, true);
    frame();
    EXPECT_FALSE(Player::Instance()->JumpActive()) << "no jump time, no jump button";
    arena::Input::SetButton(jump, false);
    frame();
    Player::Instance()->PickUpLoot(LootType::Jump); // jump time, and the button shows
    arena::Input::SetButton(jump, true);
    frame();
    EXPECT_TRUE(Player::Instance()->JumpActive());
    // Taking the jump time away hides the button while Jump is still held. The release that
    // follows must get through all the same, or the jump would stay active with no button left to
    // end it.
    game->RedrawJumpTime(0);
    arena::Input::SetButton(jump, false);
    frame();
    EXPECT_FALSE(Player::Instance()->JumpActive()) << "the release always counts";
}

} // namespace
