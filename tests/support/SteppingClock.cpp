// The tests' steady clock.
#include "support/SteppingClock.h"

#include "platform/Clock.h"

// Hands the program a clock source that captures this, so the destructor must withdraw it.
SteppingClock::SteppingClock(std::int64_t step_) : step(step_)
{
    SetSteadyClockSource([this] { return now += step; });
}

SteppingClock::~SteppingClock()
{
    SetSteadyClockSource({});
}
