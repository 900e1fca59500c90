/*
 * Suspends and resumes coroutines, steps them once per frame and pools their frames. A wait writes
 * its kind, its deadline or predicate, and its starting frame into the coroutine's promise; Step
 * reads these through the record's current handle and resumes the coroutine when Ready agrees. An
 * awaited child takes over current and hands it back when it ends. Finished slots stay in _order
 * until Compact recycles them.
 */
#include "platform/core/Sequence.h"

#include <array>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/SequenceScheduler.h"

namespace arena {

// ---- Frame pool --------------------------------------------------------------
namespace detail {
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32; // frames up to 2 KiB are pooled
struct FreeNode {
    FreeNode* next;
};
// Entry i holds free blocks of (i + 1) * 64 bytes, linked through their own first bytes.
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}
} // namespace

// Rounds up to whole 64-byte units: 100 bytes gives class 2, a 128-byte block from entry 1. From
// 2049 bytes on the class is 33 and the request goes straight to operator new.
void* AllocateFrame(std::size_t size) {
    const std::size_t c = (size + kClass - 1) / kClass;
    if (c == 0 || c > kClasses) return ::operator new(size);
    FreeNode*& head = FreeLists()[c - 1];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(c * kClass);
}

// The size must equal the one given to AllocateFrame, since it alone picks the list. Pooled blocks
// are kept for reuse and not returned to the heap.
void FreeFrame(void* p, std::size_t size) noexcept {
    const std::size_t c = (size + kClass - 1) / kClass;
    if (c == 0 || c > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c - 1];
    FreeLists()[c - 1] = n;
}

// ctx points at the condition inside the awaiter, which lives in the suspended coroutine's frame,
// so it stays valid until the coroutine resumes or is destroyed.
void SuspendOnPredicate(Sequence::Handle h, WaitKind kind, bool (*fn)(void*), void* ctx) {
    auto& p = h.promise();
    p.wait = kind;
    p.predicate = fn;
    p.predicateContext = ctx;
    p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
}
} // namespace detail

// ---- Waits -------------------------------------------------------------------

void WaitSeconds::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    // At game time 10, a wait of 1.5 seconds resumes at 11.5.
    p.resumeAt = (p.scheduler ? p.scheduler->Time() : 0.0) + seconds;
    p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
}

void NextFrame::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.waitFrame = p.scheduler ? p.scheduler->Frame() : 0;
}

// ---- Nesting -----------------------------------------------------------------

bool Sequence::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    auto& cp = _h.promise();
    cp.parent = parent;
    // The child shares its parent's record, so one handle covers the whole chain.
    cp.scheduler = pp.scheduler;
    cp.recordSlot = pp.recordSlot;
    pp.wait = WaitKind::Child;
    if (pp.scheduler) pp.scheduler->_records[pp.recordSlot].current = _h;
    cp.startingInline = true;
    // This step may start other sequences and move _records, so the record is indexed anew below
    // and no reference to it is held.
    _h.resume(); // the child's first step runs now
    cp.startingInline = false;
    if (_h.done()) {
        pp.wait = WaitKind::None;
        if (pp.scheduler) pp.scheduler->_records[pp.recordSlot].current = parent;
        return false; // carry on with the parent without waiting
    }
    return true;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A child that ends during its first step returns into its parent's
    // await_suspend, which carries on; the parent is not suspended yet.
    if (!p.parent || p.startingInline) return std::noop_coroutine();
    // The child ended in a later step. Returning the parent's handle runs the parent on at once,
    // in the same frame and without nesting another resume call.
    auto parent = p.parent;
    parent.promise().wait = WaitKind::None;
    if (p.scheduler) p.scheduler->_records[p.recordSlot].current = parent;
    return parent;
}

// ---- Scheduler ---------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
    // Destroying a root also destroys the children it awaits, because their Sequence objects live
    // in the parent's frame.
    for (std::uint32_t slot : _order) {
        Record& r = _records[slot];
        if (r.inUse && r.root) r.root.destroy();
        r.inUse = false;
    }
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.Valid() || sequence.Done()) return {};
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.push_back({});
    }
    Record& r = _records[slot];
    // The record owns the frame from here on; Finish or the destructor destroys it.
    r.root = sequence.Release();
    r.current = r.root;
    r.owner = owner;
    r.inUse = true;
    r.running = false;
    r.stopped = false;
    auto& p = r.root.promise();
    p.scheduler = this;
    p.recordSlot = slot;
    _order.push_back(slot);
    if (owner) ++owner->_sequenceCount;
    // Built before the first step, which may already end the sequence and recycle the slot; the
    // handle then reads as not running.
    const SequenceHandle handle{slot, r.generation};
    Resume(slot);
    return handle;
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
    if (!h || h.slot >= _records.size()) return false;
    const Record& r = _records[h.slot];
    return r.inUse && !r.stopped && r.generation == h.generation;
}

void SequenceScheduler::Stop(SequenceHandle h) {
    if (!IsRunning(h)) return;
    Record& r = _records[h.slot];
    // A coroutine that stops itself is still executing, so its frame cannot be destroyed yet.
    // Resume finishes it once it suspends.
    r.stopped = true;
    if (!r.running) Finish(h.slot);
}

void SequenceScheduler::StopAll(Component* owner) {
    if (!owner || owner->_sequenceCount == 0) return;
    // Finishing must not compact _order under this loop.
    ++_stepping;
    for (std::size_t i = 0; i < _order.size() && owner->_sequenceCount > 0; ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = _records[slot];
        if (r.inUse && !r.stopped && r.owner == owner) {
            r.stopped = true;
            if (!r.running) Finish(slot);
        }
    }
    if (--_stepping == 0 && _stoppedInOrder > 0) Compact();
}

void SequenceScheduler::Resume(std::uint32_t slot) {
    {
        Record& r = _records[slot];
        r.running = true;
        r.current.promise().wait = WaitKind::None;
        Sequence::Handle h = r.current;
        h.resume(); // may start other sequences: _records can move
    }
    Record& r = _records[slot];
    r.running = false;
    // While running was set, Stop and StopAll only marked the record, so root is still valid here.
    if (r.stopped || r.root.done()) {
        r.stopped = true;
        Finish(slot);
    }
}

// Ends a record: destroys its coroutine frames and frees the owner's count.
// The slot stays in _order (marked) until the next compaction.
void SequenceScheduler::Finish(std::uint32_t slot) {
    Record& r = _records[slot];
    if (!r.inUse || r.root == nullptr) return;
    Sequence::Handle root = r.root;
    // Cleared before destroy, so that a local's destructor which stops this sequence again finds
    // nothing to finish. Such destructors may also start sequences, so r is not used after
    // destroy.
    r.root = {};
    r.current = {};
    r.stopped = true;
    if (r.owner) --r.owner->_sequenceCount;
    r.owner = nullptr;
    ++_stoppedInOrder;
    root.destroy(); // destroys awaited children with it
    if (_stepping == 0) Compact();
}

bool SequenceScheduler::Ready(const Sequence::promise_type& p) const {
    // A wait begun in frame 7 is first tested in frame 8, even WaitSeconds(0).
    if (_frame <= p.waitFrame) return false;
    switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::Seconds: return _time >= p.resumeAt;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return p.predicate(p.predicateContext);
    case WaitKind::While: return !p.predicate(p.predicateContext);
    case WaitKind::Child: return false;
    }
    return false;
}

void SequenceScheduler::Step(double time, std::uint64_t frame) {
    _time = time;
    _frame = frame;
    // While this is above zero, Finish leaves _order uncompacted, so the indices below stay valid.
    ++_stepping;
    const std::size_t count = _order.size(); // sequences started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = _records[slot];
        if (!r.inUse || r.stopped || !r.current) continue;
        if (Ready(r.current.promise())) Resume(slot);
    }
    --_stepping;
    if (_stoppedInOrder > 0) Compact();
}

// Keeps start order: {3, 5, 7} with 5 finished becomes {3, 7}. Slot 5 goes to _free with a new
// generation, so old handles no longer match it.
void SequenceScheduler::Compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const std::uint32_t slot = _order[i];
        Record& r = _records[slot];
        if (r.inUse && r.root) {
            _order[w++] = slot;
        } else if (r.inUse) {
            r.inUse = false;
            ++r.generation;
            _free.push_back(slot);
        }
    }
    _order.resize(w);
    _stoppedInOrder = 0;
}

} // namespace arena
