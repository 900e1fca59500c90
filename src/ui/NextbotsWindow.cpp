/*
 * Lists nextbots as rows whose toggles write through to the store. The first Show that has a list
 * and a builder creates the rows; from then on a toggle change goes to SetSwitch, which checks the
 * minimum, stores the value and calls Redraw. Redraw sets the toggles and the status line from the
 * store, so the store decides what is shown.
 */
#include "ui/NextbotsWindow.h"

#include "config/Configuration.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/CustomNextbots.h"
#include "ui/NextbotSwitches.h"

void NextbotsWindow::Configure(arena::RectTransform* list, arena::Text* status, RowBuilder buildRow) {
    _list = list;
    _status = status;
    _buildRow = std::move(buildRow);
}

void NextbotsWindow::BuildRows() {
    arena::RectTransform* list = _list.Get();
    if (!list || !_buildRow || !_rows.empty()) return;
    auto add = [&](std::string key, const Configuration::NextbotInfoPreset& preset, bool custom) {
        arena::Toggle* toggle = _buildRow(list->Owner(), preset.Name, preset.Preview, custom);
        // Taken before the push, so it equals the new row's position. The handler keeps an index
        // because a pointer into _rows would dangle when the vector grows.
        const int index = static_cast<int>(_rows.size());
        _rows.push_back({std::move(key), preset.Name, toggle});
        if (toggle) toggle->OnValueChanged.Subscribe([this, index](bool on) { SetSwitch(index, on); });
    };
    for (const auto& preset : Configuration::Data().BuiltInNextbots()) add(NextbotSwitches::BuiltInKey(preset), preset, false);
    for (const auto& entry : CustomNextbots::Loaded()) add(NextbotSwitches::CustomKey(entry), entry.Preset, true);
}

void NextbotsWindow::Show() {
    BuildRows();
    WindowCore::Show();
    Redraw();
}

// The index is not checked here, unlike in SetSwitch; it must lie in 0 to RowCount() - 1.
bool NextbotsWindow::RowOn(int index) const { return NextbotSwitches::IsOn(_rows[static_cast<std::size_t>(index)].key); }

bool NextbotsWindow::SetSwitch(int index, bool on) {
    if (index < 0 || index >= RowCount()) return false;
    const Row& row = _rows[static_cast<std::size_t>(index)];
    // Only a real change from on to off is tested: with 25 on it is refused, with 26 one may go.
    if (!on && NextbotSwitches::IsOn(row.key) &&
        NextbotSwitches::Counted(Configuration::Data().BuiltInNextbots(), CustomNextbots::Loaded()).on <= NextbotSwitches::kMinimumOn) {
        // The store still says on, so this redraw also flips the player's toggle back.
        Redraw("At least " + std::to_string(NextbotSwitches::kMinimumOn) + " nextbots stay on");
        return false;
    }
    NextbotSwitches::SetOn(row.key, on);
    Redraw();
    return true;
}

void NextbotsWindow::Redraw(const std::string& problem) {
    // Setting without notification keeps this loop from calling SetSwitch, which would redraw
    // again.
    for (const Row& row : _rows)
        if (arena::Toggle* toggle = row.toggle.Get()) toggle->SetIsOnWithoutNotify(NextbotSwitches::IsOn(row.key));
    arena::Text* status = _status.Get();
    if (!status) return;
    const auto count = NextbotSwitches::Counted(Configuration::Data().BuiltInNextbots(), CustomNextbots::Loaded());
    // 28 switched on reads "28 on, 25 play each round; switch built-in ones off to make room for 3
    // more".
    std::string text = std::to_string(count.on) + " on, " + std::to_string(count.playing) + " play each round";
    if (count.on < NextbotSwitches::kMinimumOn)
        text += "; " + std::to_string(NextbotSwitches::kMinimumOn - count.on) + " switched-off ones play too";
    if (count.on > count.playing)
        text += "; switch built-in ones off to make room for " + std::to_string(count.on - count.playing) + " more";
    if (!problem.empty()) text = problem + ". " + text;
    status->SetText(text);
}

const std::string& NextbotsWindow::StatusText() const {
    static const std::string none;
    return _status ? _status->GetText() : none;
}
