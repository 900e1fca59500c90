#pragma once
// The menu's nextbot page: every authored and every custom nextbot by name
// and picture, each with an on/off switch (NextbotSwitches). A switch that
// would leave fewer than NextbotSwitches::kMinimumOn on is refused: it stays
// on and the status line says why. The status line also counts the custom
// nextbots that wait for an authored one to be switched off.
#include <functional>
#include <string>
#include <vector>

#include "match/WindowCore.h"
#include "platform/base/Ref.h"

namespace arena {
class GameObject;
class RectTransform;
class Text;
class Toggle;
} // namespace arena

class NextbotsWindow : public WindowCore {
public:
    // Builds one row under `list` and returns its switch.
    using RowBuilder = std::function<arena::Toggle*(arena::GameObject* list, const std::string& name, const std::string& picture,
                                                    bool custom)>;
    void Configure(arena::RectTransform* list, arena::Text* status, RowBuilder buildRow);

    // Builds the rows on the first opening; shows the saved switches.
    void Show() override;
    // Bound to each row's switch: row `index` counts the authored nextbots
    // first, then the custom ones. False (nothing changes) when refused.
    bool SetSwitch(int index, bool on);

    // What is shown (tests).
    int RowCount() const { return static_cast<int>(_rows.size()); }
    const std::string& RowName(int index) const { return _rows[static_cast<std::size_t>(index)].name; }
    bool RowOn(int index) const;
    const std::string& StatusText() const;

private:
    struct Row {
        std::string key, name;
        arena::Ref<arena::Toggle> toggle;
    };
    void BuildRows();
    void Redraw(const std::string& problem = {});

    arena::Ref<arena::RectTransform> _list;
    arena::Ref<arena::Text> _status;
    RowBuilder _buildRow;
    std::vector<Row> _rows;
};
