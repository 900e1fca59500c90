#pragma once
// The window in which the player edits their name. The save control takes
// only a name the game can show (see PlayerNameRules); a hint says why not.
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

namespace arena {
class Button;
class InputField;
class Text;
} // namespace arena

class ProfileWindow : public WindowCore {
public:
    ProfileWindow();
    void Configure(arena::InputField* nameField, arena::Button* saveButton, arena::Text* hintLabel);

    void Show() override;
    // Redraws the menu's name, then hides.
    void Hide() override;
    // Stores the name as typed (blanks kept) and hides; refused for a name
    // the rules do not accept.
    void Save();

    bool SaveAllowed() const;
    const std::string& HintText() const;

    void OnFrame() override;

private:
    void Refresh();

    arena::Ref<arena::InputField> _nameField;
    arena::Ref<arena::Button> _saveButton;
    arena::Ref<arena::Text> _hintLabel;
};
