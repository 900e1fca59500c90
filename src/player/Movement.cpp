/*
 * Keeps one world velocity and turns it into a capsule step each frame. OnFrame takes a snapshot
 * of the ground contact, applies the jump's lift, notes take-off or landing, and then lets
 * MoveCharacter steer and move. Jump and the StopJump sequence act only through _jumping and
 * _stopJumping, which the next frame reads. Crouching resizes the capsule directly, and standing
 * up waits in a sequence until there is room.
 */
#include "player/Movement.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/Inventory.h"
#include "platform/fpkit/WeaponBehaviour.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"

Movement::Movement() { UseHooks(arena::Hook::Frame); }

void Movement::OnCreated() { _playerCharacter = GetComponent<arena::fpkit::CharacterBehaviour>(); }

void Movement::OnFirstFrame() {
    _controller = GetComponent<arena::CharacterController>();
    // Crouch changes the capsule's height, so the standing height is read here, before the
    // controller is known to Crouch.
    if (_controller) _standingHeight = _controller->Height();
}

bool Movement::NextbotSide() const {
    const Player* player = Player::Instance();
    return player && player->PlayerType() == Configuration::PlayerType::Nextbot;
}

arena::Vec3 Movement::GetVelocity() const { return _controller ? _controller->Velocity() : arena::Vec3(0); }

bool Movement::IsGrounded() const { return _controller && _controller->IsGrounded(); }

void Movement::OnFrame() {
    const arena::fpkit::CharacterBehaviour* character = _playerCharacter.Get();
    const arena::fpkit::Inventory* inventory = character ? character->GetInventory() : nullptr;
    _equippedWeapon = inventory ? inventory->GetEquipped() : nullptr;
    _isGrounded = IsGrounded();
    // Set anew each frame, so gravity cannot build up during a held jump: a jumpForce of 2 lifts
    // at 6 m/s. Once _stopJumping is set, the body hovers at 0 instead.
    if (_jumping) _velocity.y = _stopJumping ? 0 : 3 * _settings.jumpForce;
    // Only the change from air to ground ends a jump. A jump started while standing is still
    // grounded on its first frame and must survive it.
    if (_isGrounded && !_wasGrounded) {
        _jumping = false;
        _lastJumpTime = 0;
    } else if (!_isGrounded && _wasGrounded) {
        // Also covers walking off an edge, so JumpMotion can time its falling curves from here.
        _lastJumpTime = static_cast<float>(arena::Time::GameTime());
    }
    MoveCharacter();
    // Updated last, because MoveCharacter compares both flags to spot the frame that leaves the
    // ground.
    _wasGrounded = _isGrounded;
}

void Movement::MoveCharacter() {
    if (!_controller) return;
    const float dt = arena::Time::DeltaTime();
    const arena::fpkit::CharacterBehaviour* character = _playerCharacter.Get();
    arena::Vec2 m = character ? character->GetInputMovement() : arena::Vec2(0);
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a half-pushed
    // stick keeps its smaller length.
    if (glm::dot(m, m) > 1) m = glm::normalize(m);

    arena::Vec2 speed;
    if (character && character->IsRunning()) speed = m * _settings.speedRunning;
    else if (_crouching) speed = m * _settings.speedCrouching;
    else if (character && character->IsAiming()) speed = m * _settings.speedAiming;
    else
        speed = {m.x * _settings.speedWalking * _settings.walkingMultiplierSideways,
                 m.y * _settings.speedWalking *
                     (m.y > 0 ? _settings.walkingMultiplierForward : _settings.walkingMultiplierBackwards)};

    arena::Vec3 wanted = GetTransform().TransformDirection({speed.x, 0, speed.y});
    if (const arena::fpkit::WeaponBehaviour* weapon = _equippedWeapon.Get()) wanted *= weapon->GetMultiplierMovementSpeed();

    float v = 0;
    if (_isGrounded && _jumping) {
        v = _velocity.y;
    } else if (_isGrounded) {
        const float rate = glm::dot(wanted, wanted) > 0 ? _settings.acceleration : _settings.deceleration;
        // The share of the gap closed this frame: 0.02 s at a rate of 9 closes 18 %. The clamp
        // stops a long frame from overshooting the wanted speed.
        const float t = std::clamp(dt * rate, 0.0f, 1.0f);
        _velocity.x += (wanted.x - _velocity.x) * t;
        _velocity.z += (wanted.z - _velocity.z) * t;
        v = _velocity.y;
    } else {
        // On the ground the vertical speed is not used for the step and may be left from an
        // earlier flight; a walk off an edge has to start falling from 0.
        if (_wasGrounded && !_jumping) _velocity.y = 0;
        // Steering in the air turns the drift but never speeds it past the
        // pace asked for (or the drift it already had): held against a wall
        // through a long hover it would otherwise grow without end, and fling
        // the body across the map once it comes free.
        const float driftBefore = glm::length(arena::Vec2(_velocity.x, _velocity.z));
        _velocity += wanted * _settings.accelerationInAir * _settings.airControl * dt;
        const float limit = std::max(driftBefore, glm::length(arena::Vec2(wanted.x, wanted.z)));
        const float drift = glm::length(arena::Vec2(_velocity.x, _velocity.z));
        // Scales both parts alike, so the direction stays: a drift of 5 with a limit of 4 is
        // multiplied by 0.8.
        if (drift > limit && drift > 0) {
            _velocity.x *= limit / drift;
            _velocity.z *= limit / drift;
        }
        if (!_stopJumping) _velocity.y -= (_velocity.y < 0 ? _settings.gravity : _settings.jumpGravity) * dt;
        v = _velocity.y;
    }
    arena::Vec3 step(_velocity.x * dt, v * dt, _velocity.z * dt);
    if (_controller->IsGrounded() && !_jumping) step.y = -_settings.stickToGroundForce;
    _controller->Move(step);
}

void Movement::Jump() {
    if (_crouching && !_settings.canJumpWhileCrouching) return;
    if (NextbotSide() && !_isGrounded) return;
    _jumping = true;
    // Clearing this also tells a hover still running in Coroutine_StopJump that a new jump has
    // begun.
    _stopJumping = false;
    _lastJumpTime = static_cast<float>(arena::Time::GameTime());
}

void Movement::StopJump() { StartSequence(Coroutine_StopJump()); }

arena::Sequence Movement::Coroutine_StopJump() {
    const bool nextbot = NextbotSide();
    const Player* player = Player::Instance();
    double hover = player && player->PlayerType() == Configuration::PlayerType::Human ? kHumanHover : 0;
    // _stopJumping is still false during this wait, so OnFrame goes on lifting. With no hover to
    // follow, both flags then clear together and the last lift speed remains.
    if (nextbot) co_await arena::WaitSeconds(kNextbotExtraLift);
    _stopJumping = true;
    while (hover > 0) {
        hover -= arena::Time::DeltaTime();
        // Leaves without touching the flags, as clearing _jumping here would cut the new jump
        // short.
        if (!_stopJumping) co_return; // a new jump began
        co_await arena::NextFrame();
    }
    _jumping = false;
    _stopJumping = false;
}

void Movement::ShortJump() {
    Jump();
    StopJump();
}

bool Movement::CanCrouch(bool newCrouching) const {
    if (!_settings.canCrouch) return false;
    // In the air, crouching down follows the setting alone. Standing up is refused when the
    // setting is off, and otherwise still needs the head-room test below.
    if (!IsGrounded() && (newCrouching || !_settings.canCrouchWhileFalling)) return _settings.canCrouchWhileFalling;
    if (newCrouching) return true;
    const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    if (!world || !_controller) return true;
    _overlaps.clear();
    // The sphere sits at the top of the standing capsule: with a height of 2 and a radius of 0.5
    // it checks from 1.5 to 2.5 m above the feet.
    const arena::Vec3 centre = GetTransform().Position() + arena::kUp * _standingHeight;
    return world->OverlapSphere(centre, _controller->Radius(), _settings.crouchOverlapsMask, _overlaps, arena::QueryTriggers::Ignore) == 0;
}

void Movement::Crouch(bool crouching) {
    _crouching = crouching;
    if (!_controller) return;
    const float height = crouching ? _settings.crouchHeight : _standingHeight;
    _controller->SetHeight(height);
    // The centre moves with the height so the feet stay in place: from 2 m to 1 m, it drops from 1
    // to 0.5.
    _controller->SetCenter(arena::kUp * (height / 2));
}

void Movement::TryCrouch(bool value) {
    if (!value) {
        // Stops an earlier wait, so repeated requests leave a single one running.
        StopSequence(_uncrouch);
        _uncrouch = StartSequence(Coroutine_TryUncrouch());
    } else if (CanCrouch(true)) {
        Crouch(true);
    }
}

arena::Sequence Movement::Coroutine_TryUncrouch() {
    co_await arena::WaitUntil([this] { return CanCrouch(false); });
    Crouch(false);
}

void Movement::OnControllerColliderHit(const arena::ControllerColliderHit& hit) {
    // Hitting a ceiling ends the rise; otherwise the body would stick to it until gravity used up
    // the speed.
    if (hit.MoveDirection.y > 0 && _velocity.y > 0) _velocity.y = 0;
    // The push grows with the body's speed and tilts upwards: at 4 m/s along the ground with a
    // push force of 1, it is 4 forwards and 1.4 up.
    if (arena::Rigidbody* body = hit.HitRigidbody())
        body->AddForceAtPosition((hit.MoveDirection + arena::kUp * kPushLift) * glm::length(_velocity) *
                                     _settings.rigidbodyPushForce,
                                 hit.Point, arena::ForceMode::Force);
}
