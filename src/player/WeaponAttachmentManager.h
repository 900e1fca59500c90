#pragma once
// The attachments of one of the player's guns and its magazine stock. When
// created it picks, for each kind in the order scope, muzzle, laser, grip,
// magazine, the authored or a random entry of its array (the kit's
// ChooseAttachment: the chosen one is shown, the rest hidden); with no scope
// the default scope is used, shown or hidden by scopeDefaultShow.
//
// The stock: the magazines in order, the one in use at magazineIndex. A
// magazine that ran dry is marked Used when the next one is taken; the count
// of rounds left (GetAllBulletCount) is the capacity of every magazine not
// yet used, the one in use included at its full capacity.
#include <vector>

#include "platform/fpkit/WeaponBehaviour.h"

namespace arena::fpkit {
class ScopeBehaviour;
class MuzzleBehaviour;
class LaserBehaviour;
class GripBehaviour;
} // namespace arena::fpkit
class Magazine;

class WeaponAttachmentManager : public arena::fpkit::AttachmentManagerBehaviour {
public:
    struct Settings {
        std::vector<arena::fpkit::ScopeBehaviour*> scopeArray;
        int scopeIndex = 0, scopeIndexFirst = 0;
        bool scopeIndexRandom = false;
        arena::fpkit::ScopeBehaviour* scopeDefaultBehaviour = nullptr;
        bool scopeDefaultShow = false;
        std::vector<arena::fpkit::MuzzleBehaviour*> muzzleArray;
        int muzzleIndex = 0;
        bool muzzleIndexRandom = false;
        std::vector<arena::fpkit::LaserBehaviour*> laserArray;
        int laserIndex = 0;
        bool laserIndexRandom = false;
        std::vector<arena::fpkit::GripBehaviour*> gripArray;
        int gripIndex = 0;
        bool gripIndexRandom = false;
        std::vector<Magazine*> magazineArray;
        int magazineIndex = 0;
        bool magazineIndexRandom = false;
    };
    void Configure(const Settings& settings) { _settings = settings; }

    arena::fpkit::ScopeBehaviour* GetEquippedScope() const override { return _scope; }
    arena::fpkit::ScopeBehaviour* GetEquippedScopeDefault() const override { return _settings.scopeDefaultBehaviour; }
    arena::fpkit::MagazineBehaviour* GetEquippedMagazine() const override;
    arena::fpkit::MuzzleBehaviour* GetEquippedMuzzle() const override { return _muzzle; }
    arena::fpkit::LaserBehaviour* GetEquippedLaser() const override { return _laser; }
    arena::fpkit::GripBehaviour* GetEquippedGrip() const override { return _grip; }
    bool CanChangeMagazine() const override;
    void ChangeMagazine() override;
    void AddMagazine(arena::fpkit::MagazineBehaviour* magazine) override;
    int GetAllBulletCount() const override;
    int MagazineCount() const { return static_cast<int>(_settings.magazineArray.size()); }
    int MagazineIndex() const { return _settings.magazineIndex; }

    void OnCreated() override;

private:
    // Attachments live under the weapon object, as long as this component.
    Settings _settings;
    arena::fpkit::ScopeBehaviour* _scope = nullptr;
    arena::fpkit::MuzzleBehaviour* _muzzle = nullptr;
    arena::fpkit::LaserBehaviour* _laser = nullptr;
    arena::fpkit::GripBehaviour* _grip = nullptr;
    Magazine* _magazine = nullptr;
};
