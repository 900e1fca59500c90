#pragma once
// Change notification for option containers.
//
// ConcurrentEvent: a multicast callback whose list of handlers is replaced
// whole by one compare-and-swap on each subscribe or unsubscribe, retried
// until no other change came in between, so subscriptions from several
// threads are never lost. Raising calls the handlers of the list it found.
//
// INotifyPropertyChanged: the standard form, a sender and a
// PropertyChangedEventArgs record naming the property.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arena::debug {

using HandlerId = std::uint64_t;

template <typename... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Subscribe(Handler handler) {
        const HandlerId id = ++_nextId;
        Update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    bool Unsubscribe(HandlerId id) {
        bool found = false;
        Update([&](List& list) {
            found = false;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->id == id) {
                    list.erase(it);
                    found = true;
                    break;
                }
        });
        return found;
    }
    bool HasSubscribers() const { return !_list.load()->empty(); }
    std::size_t Count() const { return _list.load()->size(); }
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = _list.load();
        for (const Entry& e : *list) e.handler(args...);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using List = std::vector<Entry>;
    template <typename Change>
    void Update(Change change) {
        std::shared_ptr<const List> seen = _list.load();
        while (true) {
            auto next = std::make_shared<List>(*seen);
            change(*next);
            if (_list.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
#if defined(__cpp_lib_atomic_shared_ptr)
    std::atomic<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
#else
    // libc++ 14 (the browser build's) has no std::atomic<std::shared_ptr>:
    // the same two operations through the shared_ptr atomic functions.
    struct SharedList {
        std::shared_ptr<const List> value;
        std::shared_ptr<const List> load() const { return std::atomic_load(&value); }
        bool compare_exchange_weak(std::shared_ptr<const List>& expected, std::shared_ptr<const List> desired) {
            return std::atomic_compare_exchange_weak(&value, &expected, std::move(desired));
        }
    } _list{std::make_shared<const List>()};
#endif
    std::atomic<HandlerId> _nextId{0};
};

struct PropertyChangedEventArgs {
    std::string PropertyName;
};

class INotifyPropertyChanged {
public:
    using Handler = std::function<void(const void* sender, const PropertyChangedEventArgs& e)>;
    virtual ~INotifyPropertyChanged() = default;
    virtual HandlerId AddPropertyChanged(Handler handler) = 0;
    virtual bool RemovePropertyChanged(HandlerId id) = 0;
};

} // namespace arena::debug
