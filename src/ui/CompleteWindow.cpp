#include "ui/CompleteWindow.h"

#include "match/Interface.h"
#include "platform/core/Resources.h"
#include "platform/input/Haptics.h"
#include "platform/render/ParticleSystem.h"
#include "save/Saves.h"

namespace {
constexpr float kShowDelay = 1; // seconds between the effects and the window
constexpr const char* kLevelsFolder = "Levels";

void Buzz(arena::Haptics::Pattern pattern) {
    if (Orvik::Saves::Vibro()) arena::Haptics::Play(pattern);
}
} // namespace

void CompleteWindow::Configure(std::vector<arena::ParticleSystem*> completeEffects) {
    _completeEffects.assign(completeEffects.begin(), completeEffects.end());
}

void CompleteWindow::Show() {
    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    Buzz(arena::Haptics::Pattern::Success);
    for (const auto& effect : _completeEffects)
        if (arena::ParticleSystem* p = effect.Get()) p->Play();
    // This window is still inactive and cannot run a sequence of its own.
    if (Interface* hub = Interface::Instance()) hub->StartSequence(Coroutine_Show());
}

arena::Sequence CompleteWindow::Coroutine_Show() {
    _opened = true;
    const int show = ++_showing;
    co_await arena::WaitSeconds(kShowDelay);
    // A Hide (or another Show) during the wait has the last word.
    if (_opened && show == _showing) WindowCore::Show();
}

void CompleteWindow::Hide() {
    _opened = false;
    WindowCore::Hide();
}

void CompleteWindow::Next() {
    Orvik::Saves::Level() += 1;
    Orvik::Saves::Location() += 1;
    if (Orvik::Saves::Location() >= arena::Resources::CountTemplatesIn(kLevelsFolder)) Orvik::Saves::Location() = 0;
    Buzz(arena::Haptics::Pattern::LightImpact);
    Hide();
}
