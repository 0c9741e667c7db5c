// The wall clock, read through one place so that tests can fix it.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// Seconds since the epoch, from the installed source (the system clock by default).
std::time_t CurrentTime();

// Replaces the clock's source; an empty function restores the system clock.
void SetClockSource(std::function<std::time_t()> source);

// Milliseconds of a steady clock (for the tick of a run), from the installed
// source; an empty function restores the steady system clock.
std::int64_t SteadyMilliseconds();
void SetSteadyClockSource(std::function<std::int64_t()> source);

// The local time of t in the old run-time's asctime form, without its line end:
// "Mon Dec 21 17:16:25 2026".
std::string LocalTimeText(std::time_t t);
