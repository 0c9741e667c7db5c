// How many processors the process may use.
#pragma once

// The processors of the process's affinity mask, fewer when a control group
// gives it a smaller CPU quota; at least 1. Read once per process.
unsigned AllowedCpus();

// The same from texts as the system gives them, for tests: the count of the
// affinity mask, and the cgroup v2 "cpu.max" file's text (empty when none).
unsigned AllowedCpusFrom(unsigned affinityCount, const char* cpuMax);
