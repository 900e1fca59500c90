/*
 * Advances a deadline by one period per Wait and sleeps until it, while the returned time is
 * measured separately from the clock.
 */
#include "platform/window/FramePacer.h"

#include <thread>

namespace arena {

FramePacer::FramePacer(int targetFrameRate) : _deadline(Clock::now()), _last(_deadline) { SetTargetFrameRate(targetFrameRate); }

void FramePacer::SetTargetFrameRate(int fps) {
    _fps = fps <= 0 ? 0 : (fps > 1000 ? 1000 : fps);
    _period = _fps ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _fps)) : Clock::duration(0);
    // A new rate counts from now, not from a deadline set under the old one.
    _deadline = Clock::now();
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point previous, Clock::time_point now, Clock::duration period) {
    // With a 10 ms period and the previous deadline at 100, a frame ready at 115 keeps 110 and
    // does not sleep; one ready at 121 restarts at 121.
    const Clock::time_point next = previous + period;
    // More than a whole period late: no burst of catch-up frames.
    return now > next + period ? now : next;
}

float FramePacer::Wait() {
    if (_fps > 0) {
        _deadline = NextDeadline(_deadline, Clock::now(), _period);
        std::this_thread::sleep_until(_deadline);
    }
    const Clock::time_point now = Clock::now();
    const float dt = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return dt;
}

} // namespace arena
