/*
 * Carries the local player through damage, death and respawn, with _health and _canGetDamage
 * deciding whether a hit counts. A trigger contact leads to GetDamage, which at zero health
 * records the kill and calls Death; its sequence ends by opening the respawn window. Respawn
 * restores the state and starts the protection timer. OnFrame runs the jump time and the run
 * energy, while jump, fire and aim requests are passed on to the Character. Windows, effects and
 * the Character are looked up at each use and skipped when absent.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Layers.h"
#include "match/Level.h"
#include "match/Map.h"
#include "match/RespawnWindow.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/GameModeService.h"
#include "platform/fpkit/HudElement.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "player/Character.h"
#include "player/PlayerJoystick.h"
#include "player/ScreenEffects.h"
#include "save/Saves.h"
#include "ui/Sounds.h"
#include "ai/KillCredit.h"

namespace {

// Null when there is no game window, so callers test the result before using it.
GameWindow* Game() { return Interface::Windows().Game.Get(); }

// The kit asks for the player character before the player registered it.
arena::fpkit::CharacterBehaviour* LocalCharacter() {
    const Player* player = Player::Instance();
    return player ? player->CharacterCore() : nullptr;
}

} // namespace

// Has to run before OnCreated, which looks up the camera's animator once and copies _myType into
// _playerType.
void Player::Configure(Configuration::PlayerType side, arena::GameObject* mainCamera,
                       std::vector<arena::GameObject*> handsView, arena::GameObject* bodyView) {
    _myType = side;
    _playerType = side;
    _mainCamera = mainCamera;
    _handsView.assign(handsView.begin(), handsView.end());
    _bodyView = bodyView;
}

void Player::OnCreated() {
    Singleton<Player>::OnCreated();
    _characterCore = GetComponent<Character>();
    if (arena::GameObject* camera = _mainCamera.Get()) _cameraAnimator = camera->GetComponent<arena::Animator>();
    _health = 100;
    _playerType = _myType;
    _canGetDamage = true;
    // Kept off while alive; Coroutine_Death switches it on and Respawn switches it off again.
    if (arena::Animator* animator = _cameraAnimator.Get()) animator->SetEnabled(false);
    _playerInfo = std::make_shared<GamePlayerInfo>();
    _playerInfo->Name = Orvik::Saves::PlayerName();
    _playerInfo->Score = 0;
    _playerInfo->Color = Configuration::Data().LeaderboardPlayerColor();
    if (GameWindow* game = Game()) game->RedrawJumpTime(0);
}

void Player::OnEnabled() {
    // The fallback looks the player up when it is called, so it still gives an answer, possibly
    // null, when no character has been set.
    arena::fpkit::GameModeService::SetFallback(LocalCharacter);
    arena::fpkit::GameModeService::ForceSet(_characterCore.Get());
}

void Player::OnFirstFrame() {
    arena::fpkit::HudElement::RefreshAll(GetScene());
    _runEnergy = 1;
    GameWindow* game = Game();
    if (game) {
        game->UpdateRunEnergy(1);
        game->ShowShortJumpButton(_playerType == Configuration::PlayerType::Nextbot);
    }
}

// Jump time runs down only while a jump is active, so what is left over can be used by a later
// one. When it reaches zero the jump is ended here, even if Jump(false) was never called.
void Player::OnFrame() {
    const float dt = arena::Time::DeltaTime();
    GameWindow* game = Game();
    if (_jumpActive) {
        _jumpTime = std::max(_jumpTime - dt, 0.0f);
        if (game) game->RedrawJumpTime(_jumpTime / Configuration::Data().JumpTime());
        if (_jumpTime <= 0) {
            _jumpActive = false;
            if (Character* c = _characterCore.Get()) c->StopJump();
        }
    }
    if (_playerType == Configuration::PlayerType::Nextbot) {
        static const arena::AxisId horizontal = arena::Input::Axis(arena::Input::kHorizontal);
        static const arena::AxisId vertical = arena::Input::Axis(arena::Input::kVertical);
        // The length of both axes together counts, so a diagonal push of (0.7, 0.7), about 0.99,
        // is a full stick.
        const float m = glm::length(arena::Vec2(arena::Input::GetAxis(horizontal), arena::Input::GetAxis(vertical)));
        // From full, the energy lasts 1 / 0.08 = 12.5 seconds of full stick; from empty, it
        // refills in 1 / 0.2 = 5 seconds.
        const float rate = m >= kFullStick ? -kDrainRate : kRefillRate;
        _runEnergy = std::clamp(_runEnergy + dt * rate, 0.0f, 1.0f);
        if (game) game->UpdateRunEnergy(_runEnergy);
    }
}

// Both sides apply the touch rule from their own end: a human player hurts itself on meeting a
// nextbot, and a nextbot player hurts the human it meets. The human side needs both the tag and
// the layer to match, so an object that has only the tag does nothing.
void Player::OnTriggerContact(arena::Collider& other) {
    arena::GameObject* go = other.Owner();
    if (_playerType == Configuration::PlayerType::Human) {
        if (go->CompareTag("Nextbot") && go->Layer() == Layers::Nextbot) GetDamage(kTouchDamage, FindPlayer(go));
    } else if (_playerType == Configuration::PlayerType::Nextbot) {
        if (!go->CompareTag("Human")) return;
        IPlayer* victim = FindPlayer(go);
        if (victim && !victim->IsDead()) victim->GetDamage(kTouchDamage, this);
    }
}

// The health test keeps a dead player from dying twice, and hits after the end of the round are
// dropped. A touch of 100 against 100 health leaves 0 and kills at once. The attacker may be null:
// then there is no knock-back and nobody scores, but the damage and the death still happen.
void Player::GetDamage(float size, IPlayer* from) {
    if (!_canGetDamage || _health <= 0 || Interface::GameStatus() == StatusOfGame::RoundEnd) return;
    _health -= size;
    if (from)
        if (const arena::GameObject* attacker = from->RootObject())
            StartSequence(Coroutine_PushBack(attacker->GetTransform().Position()));
    if (_health <= 0) {
        KillLog::Record(*this, from, CauseOfKill(from));
        if (from && from->PlayerInfo()) from->PlayerInfo()->Score += 1;
        Death();
    }
}

// Pushes the player away from attackPoint, which is taken once at the hit, so an attacker that
// moves on doesn't bend the path. The first step comes before any waiting, so even one very long
// frame gives a push. At 0.04 s per frame, seven more steps follow before t reaches 0.32, eight in
// all.
arena::Sequence Player::Coroutine_PushBack(arena::Vec3 attackPoint) {
    arena::Vec3 d = GetTransform().Position() - attackPoint;
    const float length = glm::length(d);
    // An attacker at the very same point gives no direction, so the push is zero instead of a
    // division by zero.
    d = length > 0.00001f ? d / length : arena::Vec3(0);
    // Height is dropped after normalizing, so a steep hit pushes less: an offset of (3, 4, 0)
    // becomes (0.6, 0, 0), or 0.06 m per step.
    d.y = 0;
    arena::CharacterController* controller = GetComponent<arena::CharacterController>();
    if (controller) controller->Move(kPushStep * d);
    co_await arena::NextFrame();
    float t = 0;
    while (true) {
        t += arena::Time::DeltaTime();
        if (t >= kPushTime) break;
        if (controller) controller->Move(kPushStep * d);
        co_await arena::NextFrame();
    }
}

void Player::Death() {
    _stats.deaths += 1;
    if (Orvik::Sounds* sounds = Orvik::Sounds::Instance()) sounds->PlaySound(Orvik::Sounds::SoundType::PlayerDead, 1);
    StartSequence(Coroutine_Death());
}

// Control and HUD go at once, the hands after 0.25 s, and the respawn window opens 2 s after the
// death, unless it is already open.
arena::Sequence Player::Coroutine_Death() {
    if (arena::Animator* animator = _cameraAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play(0, 0, 0);
    }
    // Stays false until the timer started by Respawn runs out.
    _canGetDamage = false;
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = false;
    if (GameWindow* game = Game()) game->ShowPlayerHUD(false);
    if (ScreenEffects* effects = ScreenEffects::Instance()) effects->ShowWeaponEffect(ScreenEffects::Effects::Death, 1);
    co_await arena::WaitSeconds(kHandsHideDelay);
    ShowHands(false);
    co_await arena::WaitSeconds(kRespawnWindowDelay);
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    if (respawn && !respawn->Opened()) respawn->Show(false);
}

// Also used on a living player, so it resets everything instead of relying on a death before it.
// Without a current level the player comes back where it stands.
void Player::Respawn() {
    const Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
    const arena::Vec3 p = level ? level->GetRandomMapPoint() : GetTransform().Position();
    // An ability still active is ended by the next OnFrame, which finds no time left and calls
    // StopJump.
    _jumpTime = 0;
    _health = 100;
    _runEnergy = 1;
    GameWindow* game = Game();
    if (game) game->UpdateRunEnergy(1);
    // The animator goes off before the camera's local pose is zeroed, so the death motion no
    // longer drives the camera.
    if (arena::Animator* animator = _cameraAnimator.Get()) animator->SetEnabled(false);
    if (arena::GameObject* camera = _mainCamera.Get()) {
        camera->GetTransform().SetLocalPosition(arena::Vec3(0));
        camera->GetTransform().SetLocalEulerAngles(arena::Vec3(0));
    }
    arena::CharacterController* controller = GetComponent<arena::CharacterController>();
    // The position is set directly with the controller off, and the controller is back on before
    // control returns to the user.
    if (controller) controller->SetEnabled(false);
    GetTransform().SetPosition(p);
    if (controller) controller->SetEnabled(true);
    Character* character = _characterCore.Get();
    if (character) character->SetHoldingButtonAim(false);
    ShowHands(true);
    if (character) character->SwitchWeeapon(0);
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    if (game) game->ShowPlayerHUD(true);
    if (ScreenEffects* effects = ScreenEffects::Instance()) effects->ShowWeaponEffect(ScreenEffects::Effects::Normal, 0);
    if (game) game->RedrawJumpTime(0);
    // Protected from here on, also when respawned alive (the next round):
    // a timer of an earlier respawn must not end this one's protection early.
    _canGetDamage = false;
    StopSequence(_nonDamageTimer);
    _nonDamageTimer = StartSequence(Coroutine_NonDamageTimer());
}

// After creation, this is the one place that makes the player vulnerable again.
arena::Sequence Player::Coroutine_NonDamageTimer() {
    co_await arena::WaitSeconds(Configuration::Data().PlayerNonDamageTime());
    _canGetDamage = true;
}

// A Jump pick-up refills the time to its full value, not on top of what is left, and starts no
// jump itself. For weapons the loot type's number is the inventory index, and only 1 to 4 are
// accepted. Weapon_2 adds 10 magazines when already in hand, or 9 after switching to it.
void Player::PickUpLoot(LootType type) {
    Character* character = _characterCore.Get();
    _stats.pickUps += 1;
    if (type == LootType::Jump) {
        _jumpTime = Configuration::Data().JumpTime();
        if (GameWindow* game = Game()) game->RedrawJumpTime(1);
        return;
    }
    if (!character) return;
    const int index = static_cast<int>(type);
    if (index < 1 || index > 4) return;
    if (character->IsCurrentWeapon(index)) {
        character->AddMagazine(type == LootType::Weapon_2 ? 10 : 1);
    } else {
        character->SwitchWeeapon(index);
        if (type == LootType::Weapon_2) character->AddMagazine(9);
    }
}

Character* Player::CharacterCore() const { return _characterCore.Get(); }

int Player::WeaponId() const {
    const Character* character = _characterCore.Get();
    return character ? character->CurrentWeaponId() : 0;
}

// The remaining time is not checked here: with none left, the next OnFrame ends the jump again.
void Player::Jump(bool active) {
    Character* character = _characterCore.Get();
    _jumpActive = active;
    if (!character) return;
    if (active) character->Jump();
    else character->StopJump();
}

void Player::Attack(AttackStatus status) {
    Character* character = _characterCore.Get();
    if (!character) return;
    switch (status) {
    case AttackStatus::Start: character->TryToFire(arena::InputPhase::Started); break;
    case AttackStatus::Doing: character->TryToFire(arena::InputPhase::Performed); break;
    case AttackStatus::Ended: character->TryToFire(arena::InputPhase::Canceled); break;
    }
}

// Toggles the aim, so one button press starts it and the next ends it.
void Player::DoAim() {
    if (Character* c = _characterCore.Get()) c->SetHoldingButtonAim(!c->HoldingButtonAim());
}

void Player::DisableAim() {
    if (Character* c = _characterCore.Get()) c->SetHoldingButtonAim(false);
}

void Player::ShortJump() {
    if (Character* c = _characterCore.Get()) c->ShortJump();
}

// Called with false during the death sequence and with true by Respawn.
void Player::ShowHands(bool active) {
    for (const auto& hand : _handsView)
        if (arena::GameObject* go = hand.Get()) go->SetActive(active);
}

void Player::ShowBodyView(bool active) {
    if (arena::GameObject* body = _bodyView.Get()) body->SetActive(active);
}
