#include "player/Player.h"

#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "player/Character.h"
#include "player/PlayerJoystick.h"
#include "save/Saves.h"

void Player::Configure(Configuration::PlayerType side, arena::GameObject* mainCamera) {
    _myType = side;
    _playerType = side;
    _mainCamera = mainCamera;
}

void Player::OnCreated() {
    Singleton<Player>::OnCreated();
    _health = 100;
    _playerType = _myType;
    _canGetDamage = true;
    _playerInfo = std::make_shared<GamePlayerInfo>();
    _playerInfo->Name = Orvik::Saves::PlayerName();
    _playerInfo->Score = 0;
    _playerInfo->Color = Configuration::Data().LeaderboardPlayerColor();
}

void Player::GetDamage(float size, IPlayer* from) {
    if (!_canGetDamage || _health <= 0 || Interface::GameStatus() == StatusOfGame::RoundEnd) return;
    _health -= size;
    if (_health <= 0) {
        if (from && from->PlayerInfo()) from->PlayerInfo()->Score += 1;
        Death();
    }
}

void Player::Death() { _canGetDamage = false; }

void Player::PickUpLoot(LootType) {}

void Player::ShowBodyView(bool active) {
    if (arena::GameObject* body = _bodyView.Get()) body->SetActive(active);
}

void Player::Respawn() {
    const Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
    const arena::Vec3 p = level ? level->GetRandomMapPoint() : GetTransform().Position();
    _jumpTime = 0;
    _health = 100;
    _runEnergy = 1;
    GameWindow* game = Interface::Windows().Game.Get();
    if (game) game->UpdateRunEnergy(1);
    if (arena::GameObject* camera = _mainCamera.Get()) {
        camera->GetTransform().SetLocalPosition(arena::Vec3(0));
        camera->GetTransform().SetLocalEulerAngles(arena::Vec3(0));
    }
    arena::CharacterController* controller = GetComponent<arena::CharacterController>();
    if (controller) controller->SetEnabled(false);
    GetTransform().SetPosition(p);
    if (controller) controller->SetEnabled(true);
    _weaponId = 0;
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    if (game) {
        game->ShowPlayerHUD(true);
        game->RedrawJumpTime(0);
    }
    StartSequence(Coroutine_NonDamageTimer());
}

arena::Sequence Player::Coroutine_NonDamageTimer() {
    co_await arena::WaitSeconds(Configuration::Data().PlayerNonDamageTime());
    _canGetDamage = true;
}

Character* Player::CharacterCore() const { return GetComponent<Character>(); }

void Player::Jump(bool active) {
    Character* character = CharacterCore();
    if (!character) return;
    if (active) character->Jump();
    else character->StopJump();
}
