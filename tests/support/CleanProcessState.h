// A test base that starts and ends each test with the process as a fresh program has it.
#pragma once

#include <gtest/gtest.h>

// Every piece of process-wide state put back: the preferences (empty), the
// paste buffer, the search threads' knobs and the kept kernel, the installed
// services, the clocks, the free-space reading, the random generator, the
// evaluator's variables, the list of open data files, and the wildcards (made,
// as at start-up).
void ResetProcessState();

// Resets in its constructor, before the test's own members (a scripted
// services double installs itself after it), and again once they are gone.
class CleanProcessTest : public ::testing::Test {
  protected:
    CleanProcessTest() { ResetProcessState(); }
    ~CleanProcessTest() override { ResetProcessState(); }
};
