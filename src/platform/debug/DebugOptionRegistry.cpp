/*
 * Turns the registered containers into a sorted list of options grouped by category. Each accepted
 * add and each removal runs Rebuild, which asks the containers to describe their options afresh,
 * so the list holds copies of the descriptions while the numbers stay live through their read
 * functions. Options a container would describe differently later appear only after the next
 * rebuild.
 */
#include "platform/debug/DebugOptionRegistry.h"

#include <algorithm>

namespace arena::debug {

Option Option::Number(std::string name, std::string category, std::function<double()> read, OptionAttributes a) {
    Option o;
    o.kind = Kind::Number;
    o.name = std::move(name);
    o.category = std::move(category);
    o.attributes = std::move(a);
    o.read = std::move(read);
    return o;
}

Option Option::Action(std::string name, std::string category, std::function<void()> invoke, OptionAttributes a) {
    Option o;
    o.kind = Kind::Action;
    o.name = std::move(name);
    o.category = std::move(category);
    o.attributes = std::move(a);
    o.invoke = std::move(invoke);
    return o;
}

OptionRegistry& OptionRegistry::Instance() {
    static OptionRegistry registry;
    return registry;
}

void OptionRegistry::AddOptionContainer(const OptionContainer* container) {
    if (!container || std::find(_containers.begin(), _containers.end(), container) != _containers.end()) return;
    _containers.push_back(container);
    Rebuild();
}

void OptionRegistry::RemoveOptionContainer(const OptionContainer* container) {
    _containers.erase(std::remove(_containers.begin(), _containers.end(), container), _containers.end());
    Rebuild();
}

// The pointer leads into _categories, so it is good only until the next add or removal rebuilds
// them.
const Option* OptionRegistry::Find(const std::string& category, const std::string& name) const {
    for (const Category& c : _categories)
        if (c.name == category)
            for (const Option& o : c.options)
                if (o.name == name) return &o;
    return nullptr;
}

void OptionRegistry::Rebuild() {
    _categories.clear();
    std::vector<Option> options;
    for (const OptionContainer* container : _containers) container->DescribeOptions(options);
    for (Option& o : options) {
        auto it = std::find_if(_categories.begin(), _categories.end(), [&](const Category& c) { return c.name == o.category; });
        // Takes the iterator insert returns, because growing the vector may invalidate the old
        // one. The name is copied before the option is moved away below.
        if (it == _categories.end()) it = _categories.insert(_categories.end(), Category{o.category, {}});
        it->options.push_back(std::move(o));
    }
    // Stable, so equal priorities keep declaration order: A 1, B 0, C 1 becomes B, A, C.
    for (Category& c : _categories)
        std::stable_sort(c.options.begin(), c.options.end(),
                         [](const Option& a, const Option& b) { return a.attributes.sortPriority < b.attributes.sortPriority; });
}

} // namespace arena::debug
