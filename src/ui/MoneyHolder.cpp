/*
 * Keeps a text label in step with the saved coin count, drawing it on creation and again whenever
 * other code calls Redraw.
 */
#include "ui/MoneyHolder.h"

#include <string>

#include "platform/ui/Text.h"
#include "save/Saves.h"

void MoneyHolder::OnCreated() {
    Singleton<MoneyHolder>::OnCreated();
    Redraw();
}

void MoneyHolder::Redraw() {
    if (arena::Text* label = _valueLabel.Get()) label->SetText(std::to_string(Orvik::Saves::Coins()));
}

const std::string& MoneyHolder::Shown() const {
    static const std::string none;
    return _valueLabel ? _valueLabel->GetText() : none;
}
