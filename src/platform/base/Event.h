#pragma once
// A multicast event: handlers run in subscription order. A handler may
// subscribe or unsubscribe (itself or others) while the event is raised:
// handlers removed during a raise are skipped, handlers added during a raise
// run from the next raise on.
#include <cstdint>
#include <functional>
#include <vector>

namespace arena {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_nextId;
        _entries.push_back({id, std::move(handler)});
        return id;
    }

    // Returns whether a handler with this id was subscribed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto& e : _entries) {
            if (e.id == id && e.handler) {
                e.handler = nullptr;
                _dirty = true;
                if (_raising == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the handler may unsubscribe itself while it runs.
            if (_entries[i].handler) {
                Handler h = _entries[i].handler;
                h(args...);
            }
        }
        if (--_raising == 0 && _dirty) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& e : _entries)
            if (e.handler) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : _entries)
            if (e.handler) ++n;
        return n;
    }
    void Clear() {
        for (auto& e : _entries) e.handler = nullptr;
        _dirty = true;
        if (_raising == 0) Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return !e.handler; });
        _dirty = false;
    }
    std::vector<Entry> _entries;
    SubscriptionId _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

} // namespace arena
