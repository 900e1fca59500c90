#pragma once
// Runs the Sequences of one scene: keeps one record per started Sequence (the
// root coroutine and the innermost child now running), tests waits once per
// frame, and resumes the ones whose wait is over, in the order they started.
// Records live in a pool, so starting and ending Sequences does not allocate
// once the pool has grown; coroutine frames come from a size-class pool.
#include <cstdint>
#include <vector>

#include "platform/core/Sequence.h"

namespace arena {

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Starts `sequence` for `owner` (nullptr: unowned) and runs its first step.
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(SequenceHandle handle) const;

    // Resumes every Sequence whose wait is over. `time` is game time, `frame`
    // the frame counter.
    void Step(double time, std::uint64_t frame);

    double Time() const { return _time; }
    std::uint64_t Frame() const { return _frame; }
    void SetClock(double time, std::uint64_t frame) { _time = time; _frame = frame; }
    std::size_t Count() const { return _order.size() - _stoppedInOrder; }

private:
    friend struct Sequence::promise_type::FinalAwaiter;
    friend class Sequence;

    struct Record {
        Sequence::Handle root;
        Sequence::Handle current; // innermost running child
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool inUse = false;
        bool running = false;
        bool stopped = false;
    };

    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Ready(const Sequence::promise_type& p) const;
    void Compact();

    std::vector<Record> _records{Record{}}; // slot 0 unused
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _order; // running slots, in start order
    std::size_t _stoppedInOrder = 0;
    double _time = 0;
    std::uint64_t _frame = 0;
    int _stepping = 0;
};

} // namespace arena
