#pragma once
// A multicast event: handlers run in subscription order. A handler may
// subscribe or unsubscribe (itself or others) while the event is raised:
// handlers removed during a raise are skipped, handlers added during a raise
// run from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace arena {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++_nextId;
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    // Returns whether a handler with this id was subscribed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto& e : _entries) {
            if (e->id == id && e->live) {
                e->live = false; // the function itself goes at compaction: it may be running now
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
        // Entries are heap nodes: a handler subscribing another while it runs
        // moves only the pointers, never the running function.
        for (std::size_t i = 0; i < count; ++i)
            if (Entry* e = _entries[i].get(); e->live) e->handler(args...);
        if (--_raising == 0 && _dirty) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& e : _entries)
            if (e->live) return true;
        return false;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : _entries)
            if (e->live) ++n;
        return n;
    }
    void Clear() {
        for (auto& e : _entries) e->live = false;
        _dirty = true;
        if (_raising == 0) Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool live = true;
    };
    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
        _dirty = false;
    }
    std::vector<std::unique_ptr<Entry>> _entries;
    SubscriptionId _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

} // namespace arena
