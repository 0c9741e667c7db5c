// A test base that starts and ends each test with the process as a fresh program has it.
#pragma once

#include <gtest/gtest.h>

// Every piece of process-wide state the core declares (CoreState) put back,
// each as its layer says, lowest layer first, and the tests' own.
void ResetProcessState();

// Resets in its constructor, before the test's own members (a scripted
// services double installs itself after it), and again once they are gone.
class CleanProcessTest : public ::testing::Test {
  protected:
    CleanProcessTest() { ResetProcessState(); }
    ~CleanProcessTest() override { ResetProcessState(); }
};
