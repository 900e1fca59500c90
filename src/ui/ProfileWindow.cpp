#include "ui/ProfileWindow.h"

#include "match/Interface.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "save/Saves.h"
#include "ui/MenuWindow.h"
#include "ui/PlayerNameRules.h"

void ProfileWindow::Configure(arena::InputField* nameField, arena::Button* saveButton, arena::Text* hintLabel) {
    _nameField = nameField;
    _saveButton = saveButton;
    _hintLabel = hintLabel;
}

ProfileWindow::ProfileWindow() { UseHooks(arena::Hook::Frame); }

void ProfileWindow::Show() {
    if (arena::InputField* field = _nameField.Get()) field->SetText(Orvik::Saves::PlayerName());
    WindowCore::Show();
    Refresh();
}

void ProfileWindow::Hide() {
    if (MenuWindow* menu = Interface::Windows().Menu.Get()) menu->UpdatePlayerName();
    WindowCore::Hide();
}

bool ProfileWindow::SaveAllowed() const {
    const arena::InputField* field = _nameField.Get();
    return field && PlayerNameRules::Check(field->GetText()) == PlayerNameRules::Problem::None;
}

void ProfileWindow::Save() {
    if (!SaveAllowed()) return;
    Orvik::Saves::PlayerName() = _nameField->GetText();
    // Saved at once: a page reloaded or a tab closed may not get to save on its way out.
    Orvik::Saves::Save();
    Hide();
}

const std::string& ProfileWindow::HintText() const {
    static const std::string none;
    return _hintLabel ? _hintLabel->GetText() : none;
}

void ProfileWindow::OnFrame() { Refresh(); }

// Runs every frame while open: the check walks at most a few dozen bytes and
// the hint text changes only when the problem does.
void ProfileWindow::Refresh() {
    const arena::InputField* field = _nameField.Get();
    const PlayerNameRules::Problem problem = field ? PlayerNameRules::Check(field->GetText()) : PlayerNameRules::Problem::Blank;
    if (arena::Button* button = _saveButton.Get()) button->SetInteractable(problem == PlayerNameRules::Problem::None);
    if (arena::Text* hint = _hintLabel.Get()) {
        const std::string_view text = PlayerNameRules::Hint(problem);
        if (text != hint->GetText()) hint->SetText(std::string(text));
    }
}
