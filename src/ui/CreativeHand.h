#pragma once
// A hand picture over the interface that follows the pointer and squeezes
// while the screen is pressed: for recording the game being played. Nothing
// in the game creates it; Launch() does ("Orvik/[CreativeHand]").
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class RectTransform;
}

namespace Orvik::Creative {

class CreativeHand : public arena::Component {
public:
    static constexpr const char* kTemplate = "Orvik/[CreativeHand]";
    static constexpr float kSpeed = 800; // canvas units per second

    CreativeHand();
    // Creates the hand under the first canvas of the scene; nullptr without one.
    static CreativeHand* Launch(arena::Scene& scene);

    // One step of the follow: at most kSpeed * dt towards `pointer` (canvas units).
    void MoveTowards(arena::Vec2 pointer, float dt);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    arena::Ref<arena::RectTransform> _myTranform;
    bool _wasDown = false;
};

} // namespace Orvik::Creative
