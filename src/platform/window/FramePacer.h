#pragma once
// Holds the windowed loop to a target frame rate: Wait() sleeps until the
// next frame is due and returns the real time since the previous frame.
// Frames keep a steady cadence (each deadline is one period after the last),
// and a loop that falls more than one period behind starts afresh instead of
// rushing frames to catch up.
#include <chrono>

namespace arena {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second, 1 to 1000; 0 or less: no limit (Wait only measures).
    explicit FramePacer(int targetFrameRate = 60);
    void SetTargetFrameRate(int fps);
    int TargetFrameRate() const { return _fps; }

    // Sleeps until the next frame time; returns seconds since the previous
    // Wait returned (the first call: since construction).
    float Wait();

    // The deadline after `previous` for a frame that is ready at `now`.
    static Clock::time_point NextDeadline(Clock::time_point previous, Clock::time_point now, Clock::duration period);

private:
    int _fps = 0;
    Clock::duration _period{0};
    Clock::time_point _deadline;
    Clock::time_point _last;
};

} // namespace arena
