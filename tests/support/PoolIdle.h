// Whether the worker pool has gone to sleep, and what the process burns meanwhile.
#pragma once

// Waits up to five seconds for every thread of the pool to sleep; true when they all do.
bool WaitUntilThePoolSleeps();

// The processor time the whole process uses over the next 100 ms, in seconds,
// the calling thread's sleep included.
double ProcessSecondsOverATenthOfASecond();
