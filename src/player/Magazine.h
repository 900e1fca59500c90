#pragma once
// One magazine of a player's gun: its capacity, its picture and whether it
// was emptied and left (Used). Clone() makes a fresh, unused copy beside it
// (the pick-ups' added magazines).
#include <string>

#include "platform/fpkit/Attachments.h"

class Magazine : public arena::fpkit::MagazineBehaviour {
public:
    void Configure(int capacity, std::string sprite) {
        _ammunitionTotal = capacity;
        _sprite = std::move(sprite);
    }
    int GetAmmunitionTotal() const override { return _ammunitionTotal; }
    int SetAmmunitionTotal(int count) override { return _ammunitionTotal = count; }
    const std::string& GetSprite() const override { return _sprite; }
    bool Used() const { return _used; }
    void SetUsed(bool used) { _used = used; }

    // A copy under the same parent, at the same place, hidden, not used.
    Magazine* Clone() const;

private:
    int _ammunitionTotal = 30;
    std::string _sprite;
    bool _used = false;
};
