#pragma once
// The game's options in the debug panel: the saved per-side kill counts and
// buttons that raise them, so rank progress and its milestone rewards can be
// reached without playing. The counts change in the saved state at once;
// rewards follow at the next opening of the menu, and the store gets the new
// counts with the next save.
//
//   DebugOptions::OnStartup();  // once, after the first scene has loaded
//
// Categories: "Player Human" (H_Score, H_Add_1_Score, H_Add_10_Score,
// H_Add_100_Score) and "Player Nextbot" (N_...).
#include <memory>
#include <string>

#include "platform/debug/DebugOptionRegistry.h"
#include "platform/debug/PropertyChanged.h"

class DebugOptions : public arena::debug::OptionContainer, public arena::debug::INotifyPropertyChanged {
public:
    // What an option may carry for the panel; each hands its values to the
    // panel's attribute of the same meaning. None of the game's options has one.
    struct DisplayNameAttribute {
        std::string displayName;
        void ApplyTo(arena::debug::OptionAttributes& a) const { a.displayName = displayName; }
    };
    struct IncrementAttribute {
        double increment;
        void ApplyTo(arena::debug::OptionAttributes& a) const { a.increment = increment; }
    };
    struct NumberRangeAttribute {
        double minimum, maximum;
        void ApplyTo(arena::debug::OptionAttributes& a) const {
            a.hasRange = true;
            a.minimum = minimum;
            a.maximum = maximum;
        }
    };
    struct SortAttribute {
        int priority;
        void ApplyTo(arena::debug::OptionAttributes& a) const { a.sortPriority = priority; }
    };

    using PropertyChangedHandler = std::function<void(const DebugOptions& sender, const std::string& propertyName)>;

    // Creates the instance, keeps it in Current() and registers it with the
    // panel's option registry. Again: nothing more happens.
    static void OnStartup();
    static DebugOptions* Current() { return _current.get(); }

    arena::debug::HandlerId SubscribePropertyChanged(PropertyChangedHandler handler) { return PropertyChanged.Subscribe(std::move(handler)); }
    bool UnsubscribePropertyChanged(arena::debug::HandlerId id) { return PropertyChanged.Unsubscribe(id); }
    arena::debug::HandlerId AddPropertyChanged(Handler handler) override {
        return InterfacePropertyChangedEventHandler.Subscribe(std::move(handler));
    }
    bool RemovePropertyChanged(arena::debug::HandlerId id) override { return InterfacePropertyChangedEventHandler.Unsubscribe(id); }
    void OnPropertyChanged(const std::string& propertyName) const;

    float H_Score() const;
    void H_Add_1_Score();
    void H_Add_10_Score();
    void H_Add_100_Score();
    float N_Score() const;
    void N_Add_1_Score();
    void N_Add_10_Score();
    void N_Add_100_Score();

    void DescribeOptions(std::vector<arena::debug::Option>& out) const override;

private:
    static std::unique_ptr<DebugOptions> _current;
    arena::debug::ConcurrentEvent<const DebugOptions&, const std::string&> PropertyChanged;
    arena::debug::ConcurrentEvent<const void*, const arena::debug::PropertyChangedEventArgs&> InterfacePropertyChangedEventHandler;
};
