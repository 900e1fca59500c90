/*
 * Edits a UTF-8 string by whole code points. Typing, deleting and limit changes all end in Set,
 * which applies the limit, ignores equal text, updates the label and placeholder, and only then
 * raises OnValueChanged. Focus is requested from the event system on a click, and EndEdit gives it
 * back.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace arena {

namespace {
// UTF-8 bytes after the first of a sequence have the top bits 10, so counting the other bytes
// counts code points.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `codePoints` code points.
std::size_t PrefixBytes(std::string_view s, int codePoints) {
    // Stops at the lead byte of the first code point too many, so no sequence is split: for a, é,
    // b and a count of 2 it returns 3.
    std::size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(s[i])) {
            if (n == codePoints) return i;
            ++n;
        }
        ++i;
    }
    return i;
}
} // namespace

int InputField::CountCodePoints(std::string_view utf8) {
    int n = 0;
    for (char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

void InputField::SetCharacterLimit(int limit) {
    _limit = std::clamp(limit, 0, 100000);
    // Running the current text through Set cuts it to the new limit: "hello" with limit 3 becomes
    // "hel" and notifies. A limit that cuts nothing stays silent.
    Set(_text, true);
}

void InputField::Set(std::string_view text, bool notify) {
    if (_limit > 0) text = text.substr(0, PrefixBytes(text, _limit));
    if (text == _text) return;
    _text.assign(text);
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_text);
}

void InputField::SetTextComponent(Text* text) {
    _label = text;
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    if (Text* t = _label.Get()) t->SetText(_text);
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    const int room = _limit > 0 ? _limit - CountCodePoints(_text) : 1 << 30;
    if (room <= 0) return;
    // Edits a copy, because Set compares with _text to detect a change.
    std::string next = _text;
    int added = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(utf8[i + len])) ++len;
        const char c = utf8[i];
        if (c != '\n' && c != '\r') {
            if (added == room) break;
            next.append(utf8.substr(i, len));
            ++added;
        }
        i += len;
    }
    Set(next, true);
}

void InputField::Backspace() {
    if (!_focused || !IsInteractable() || _text.empty()) return;
    // Steps back over continuation bytes to the lead byte, removing one whole code point, not a
    // whole combined character.
    std::size_t end = _text.size() - 1;
    while (end > 0 && IsContinuation(_text[end])) --end;
    const std::string shorter = _text.substr(0, end);
    Set(shorter, true);
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before ClearFocus, so a nested EndEdit returns at once and OnEndEdit is not raised
    // twice.
    _focused = false;
    if (Engine* e = Engine::TryCurrent())
        if (UiEventSystem* sys = e->GetSystem<UiEventSystem>(); sys && sys->Focused() == this) sys->ClearFocus();
    OnEndEdit.Raise(_text);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (IsInteractable() && data.system) data.system->SetFocus(this);
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    EndEdit();
}

} // namespace arena
