#pragma once
// The option containers the debug panel lists. A container declares its
// options (read-only numbers and buttons, each under a category) in
// DescribeOptions; the panel reads the numbers and presses the buttons
// without arguments. Attributes tune how an option is shown.
//
//   class Cheats : public arena::debug::OptionContainer {
//       void DescribeOptions(std::vector<arena::debug::Option>& out) const override {
//           out.push_back(arena::debug::Option::Number("Coins", "Wallet", [] { return double(Coins()); }));
//           out.push_back(arena::debug::Option::Action("Add 10", "Wallet", [] { AddCoins(10); }));
//       }
//   };
//   arena::debug::OptionRegistry::Instance().AddOptionContainer(&cheats);
//
// Categories keep the order they first appear in; options within one are
// sorted by their sort priority (lower first), then in declaration order.
// Main thread only; a container must be removed before it is destroyed.
#include <functional>
#include <string>
#include <vector>

namespace arena::debug {

struct OptionAttributes {
    std::string displayName; // empty: the option's name
    double increment = 0;    // a step for numbers that can change (0: none)
    bool hasRange = false;
    double minimum = 0, maximum = 0;
    int sortPriority = 0;
};

struct Option {
    enum class Kind { Number, Action };
    Kind kind = Kind::Number;
    std::string name, category;
    OptionAttributes attributes;
    std::function<double()> read;  // Number
    std::function<void()> invoke;  // Action

    static Option Number(std::string name, std::string category, std::function<double()> read, OptionAttributes a = {});
    static Option Action(std::string name, std::string category, std::function<void()> invoke, OptionAttributes a = {});
    const std::string& Label() const { return attributes.displayName.empty() ? name : attributes.displayName; }
};

class OptionContainer {
public:
    virtual ~OptionContainer() = default;
    virtual void DescribeOptions(std::vector<Option>& out) const = 0;
};

class OptionRegistry {
public:
    struct Category {
        std::string name;
        std::vector<Option> options;
    };
    static OptionRegistry& Instance();

    // A container added twice is listed once.
    void AddOptionContainer(const OptionContainer* container);
    void RemoveOptionContainer(const OptionContainer* container);
    const std::vector<Category>& Categories() const { return _categories; }
    // The option named `name` in `category`, or null (tests, tools).
    const Option* Find(const std::string& category, const std::string& name) const;
    int ContainerCount() const { return static_cast<int>(_containers.size()); }

private:
    void Rebuild();
    std::vector<const OptionContainer*> _containers;
    std::vector<Category> _categories;
};

} // namespace arena::debug
