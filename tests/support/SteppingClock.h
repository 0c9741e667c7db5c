// A steady clock for the program that moves only when read or when a test moves it.
#pragma once

#include <cstdint>

// Installed while it lives: each reading moves it by step milliseconds (0:
// it stands still), and Advance moves it by as many as a test says. A step of
// a frame (FramePace::kFrameMs) makes every showing of a progress display due.
class SteppingClock {
  public:
    explicit SteppingClock(std::int64_t step);
    ~SteppingClock();
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

    std::int64_t Now() const { return now; }
    void Advance(std::int64_t ms) { now += ms; }
    void SetStep(std::int64_t ms) { step = ms; }

  private:
    std::int64_t now = 0;
    std::int64_t step;
};
