#pragma once
// A one-line text entry. A click focuses it (through the UiEventSystem);
// while focused, the input layer's text and key events edit it. Pressing
// anywhere else, Submit, or EndEdit() ends the edit and raises OnEndEdit.
// Text is UTF-8; the character limit counts code points. Line breaks typed
// in are dropped.
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/Selectable.h"

namespace arena {

class Text;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return _text; }
    // Cut to the character limit; notifies when the text changed.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    // Code points, 0 (no limit, the default) to 100000.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);

    // Optional: the label that shows the text, and a graphic shown while the
    // text is empty.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    // Editing (from the input layer, through the UiEventSystem).
    void InsertText(std::string_view utf8);
    void Backspace();
    // Ends the edit: unfocuses and raises OnEndEdit with the text.
    void EndEdit();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisabled() override;

    // Number of code points in a UTF-8 string.
    static int CountCodePoints(std::string_view utf8);

private:
    friend class UiEventSystem;
    void Set(std::string_view text, bool notify);
    void UpdateVisuals();

    std::string _text;
    Ref<Text> _label;
    Ref<Graphic> _placeholder;
    int _limit = 0;
    bool _focused = false;
};

} // namespace arena
