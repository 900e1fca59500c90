/*
 * Chooses a gun's attachments once at creation and then walks through its magazine stock. The
 * stock only grows at its end and the index only moves forward in ChangeMagazine, so magazines are
 * taken in the order they were added. Rounds are counted by whole magazines, through their used
 * marks.
 */
#include "player/WeaponAttachmentManager.h"

#include <span>

#include "platform/core/GameObject.h"
#include "platform/fpkit/AttachmentChoice.h"
#include "platform/fpkit/Attachments.h"
#include "player/Magazine.h"

using arena::fpkit::ChooseAttachment;

void WeaponAttachmentManager::OnCreated() {
    Settings& s = _settings;
    _scope = ChooseAttachment(std::span<arena::fpkit::ScopeBehaviour* const>(s.scopeArray), s.scopeIndex,
                              s.scopeIndexRandom, s.scopeIndexFirst);
    // The default steps in only when no scope was chosen, and it becomes the equipped scope even
    // when it is hidden.
    if (!_scope && s.scopeDefaultBehaviour) {
        _scope = s.scopeDefaultBehaviour;
        _scope->Owner()->SetActive(s.scopeDefaultShow);
    }
    _muzzle = ChooseAttachment(std::span<arena::fpkit::MuzzleBehaviour* const>(s.muzzleArray), s.muzzleIndex, s.muzzleIndexRandom);
    _laser = ChooseAttachment(std::span<arena::fpkit::LaserBehaviour* const>(s.laserArray), s.laserIndex, s.laserIndexRandom);
    _grip = ChooseAttachment(std::span<arena::fpkit::GripBehaviour* const>(s.gripArray), s.gripIndex, s.gripIndexRandom);
    _magazine = ChooseAttachment(std::span<Magazine* const>(s.magazineArray), s.magazineIndex, s.magazineIndexRandom);
}

arena::fpkit::MagazineBehaviour* WeaponAttachmentManager::GetEquippedMagazine() const { return _magazine; }

bool WeaponAttachmentManager::CanChangeMagazine() const {
    // With three magazines, index 1 may advance (2 < 3) and index 2 may not (3 < 3).
    return _settings.magazineIndex + 1 < static_cast<int>(_settings.magazineArray.size());
}

void WeaponAttachmentManager::ChangeMagazine() {
    if (!CanChangeMagazine()) return;
    // Marked before _magazine moves on, or the new magazine would drop out of the count.
    if (_magazine) _magazine->SetUsed(true);
    _settings.magazineIndex += 1;
    _magazine = _settings.magazineArray[static_cast<std::size_t>(_settings.magazineIndex)];
    for (Magazine* m : _settings.magazineArray) m->Owner()->SetActive(m == _magazine);
}

void WeaponAttachmentManager::AddMagazine(arena::fpkit::MagazineBehaviour* magazine) {
    // Null or another kind of magazine fails the cast and is ignored.
    if (auto* m = dynamic_cast<Magazine*>(magazine)) _settings.magazineArray.push_back(m);
}

int WeaponAttachmentManager::GetAllBulletCount() const {
    int count = 0;
    // Three magazines of 30 with the first one used give 60, however many rounds the current one
    // has fired.
    for (const Magazine* m : _settings.magazineArray)
        if (!m->Used()) count += m->GetAmmunitionTotal();
    return count;
}
