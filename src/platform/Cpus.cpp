// The processors the process may use: its affinity mask and its control group's quota.
#include "platform/Cpus.h"

#include <sched.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

unsigned AffinityCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

std::string CpuMaxText()
{
    // cgroup v2 only; a v1 hierarchy keeps its quota in two files of its own.
    std::ifstream file("/sys/fs/cgroup/cpu.max");
    if (file) {
        std::string text;
        std::getline(file, text);
        return text;
    }
    std::ifstream quota("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    std::ifstream period("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    long long q = -1;
    long long p = 0;
    if (quota >> q && period >> p && q > 0 && p > 0)
        return std::to_string(q) + " " + std::to_string(p);
    return {};
}

} // namespace

unsigned AllowedCpusFrom(unsigned affinityCount, const char* cpuMax)
{
    unsigned count = affinityCount > 0 ? affinityCount : 1;
    if (!cpuMax || !*cpuMax)
        return count;
    std::istringstream in(cpuMax);
    std::string quota;
    long long period = 0;
    if (!(in >> quota >> period) || quota == "max" || period <= 0)
        return count;
    char* end = nullptr;
    const long long q = std::strtoll(quota.c_str(), &end, 10);
    if (end == quota.c_str() || *end || q <= 0)
        return count;
    // A quota of 1.5 CPUs keeps two threads busy part of the time: round up.
    const long long quotaCpus = (q + period - 1) / period;
    if (quotaCpus < static_cast<long long>(count))
        count = static_cast<unsigned>(quotaCpus < 1 ? 1 : quotaCpus);
    return count;
}

unsigned AllowedCpus()
{
    static const unsigned cpus = AllowedCpusFrom(AffinityCount(), CpuMaxText().c_str());
    return cpus;
}
