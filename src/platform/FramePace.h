// The pace of a progress display: drawn at most once a frame of the program's clock.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

// Due at its first asking, then again once a frame has passed on the steady
// clock since it was last due. Each asking reads the clock once and does
// nothing else, so a loop may ask at every step it could show.
class FramePace {
  public:
    static constexpr std::int64_t kFrameMs = 16;

    bool Due()
    {
        const std::int64_t now = SteadyMilliseconds();
        if (started && now - last < kFrameMs)
            return false;
        started = true;
        last = now;
        return true;
    }

  private:
    bool started = false;
    std::int64_t last = 0;
};
