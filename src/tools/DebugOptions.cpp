/*
 * Gives the debug panel readouts and add buttons for the two kill counts held in Orvik::Saves.
 * OnStartup makes and registers the single instance; DescribeOptions wraps its score and add
 * methods in closures. No count is kept here: a press changes the saved state in memory, loading
 * it first if needed, and nothing here calls Save().
 */
#include "tools/DebugOptions.h"

#include "save/Saves.h"

std::unique_ptr<DebugOptions> DebugOptions::_current;

void DebugOptions::OnStartup() {
    // A repeat call stops here, so the registered instance is neither replaced nor added twice.
    if (_current) return;
    _current = std::make_unique<DebugOptions>();
    arena::debug::OptionRegistry::Instance().AddOptionContainer(_current.get());
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) const {
    if (PropertyChanged.HasSubscribers()) PropertyChanged.Raise(*this, propertyName);
    if (InterfacePropertyChangedEventHandler.HasSubscribers())
        InterfacePropertyChangedEventHandler.Raise(this, arena::debug::PropertyChangedEventArgs{propertyName});
}

// A float holds whole counts exactly up to 16,777,216; beyond that the readout may be rounded.
float DebugOptions::H_Score() const { return static_cast<float>(Orvik::Saves::PlayerHumanKills()); }
void DebugOptions::H_Add_1_Score() { Orvik::Saves::PlayerHumanKills() += 1; }
void DebugOptions::H_Add_10_Score() { Orvik::Saves::PlayerHumanKills() += 10; }
void DebugOptions::H_Add_100_Score() { Orvik::Saves::PlayerHumanKills() += 100; }
float DebugOptions::N_Score() const { return static_cast<float>(Orvik::Saves::PlayerNextbotKills()); }
void DebugOptions::N_Add_1_Score() { Orvik::Saves::PlayerNextbotKills() += 1; }
void DebugOptions::N_Add_10_Score() { Orvik::Saves::PlayerNextbotKills() += 10; }
void DebugOptions::N_Add_100_Score() { Orvik::Saves::PlayerNextbotKills() += 100; }

void DebugOptions::DescribeOptions(std::vector<arena::debug::Option>& out) const {
    using arena::debug::Option;
    DebugOptions* self = const_cast<DebugOptions*>(this); // the panel presses the buttons on the one instance
    const std::string human = "Player Human", nextbot = "Player Nextbot";
    // Each closure holds the raw self pointer, so the instance must outlive the options. The score
    // is read when the closure runs, not when the list is built.
    out.push_back(Option::Number("H_Score", human, [self] { return static_cast<double>(self->H_Score()); }));
    out.push_back(Option::Action("H_Add_1_Score", human, [self] { self->H_Add_1_Score(); }));
    out.push_back(Option::Action("H_Add_10_Score", human, [self] { self->H_Add_10_Score(); }));
    out.push_back(Option::Action("H_Add_100_Score", human, [self] { self->H_Add_100_Score(); }));
    out.push_back(Option::Number("N_Score", nextbot, [self] { return static_cast<double>(self->N_Score()); }));
    out.push_back(Option::Action("N_Add_1_Score", nextbot, [self] { self->N_Add_1_Score(); }));
    out.push_back(Option::Action("N_Add_10_Score", nextbot, [self] { self->N_Add_10_Score(); }));
    out.push_back(Option::Action("N_Add_100_Score", nextbot, [self] { self->N_Add_100_Score(); }));
}
