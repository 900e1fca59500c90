#pragma once
// The coin counter shown on screen.
#include <string>

#include "match/Singleton.h"
#include "platform/base/Ref.h"

namespace arena {
class Text;
}

class MoneyHolder : public Singleton<MoneyHolder> {
public:
    void Configure(arena::Text* valueLabel) { _valueLabel = valueLabel; }
    // Shows the saved coin count.
    void Redraw();
    // The text the counter shows now.
    const std::string& Shown() const;

    void OnCreated() override;

private:
    arena::Ref<arena::Text> _valueLabel;
};
