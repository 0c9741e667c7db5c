// The wall clock behind an exchangeable source.
#include "platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <time.h>

namespace {
std::function<std::time_t()>& Source()
{
    static std::function<std::time_t()> source;
    return source;
}
} // namespace

std::time_t CurrentTime()
{
    auto& source = Source();
    return source ? source() : std::time(nullptr);
}

void SetClockSource(std::function<std::time_t()> source)
{
    Source() = std::move(source);
}

namespace {
std::function<std::int64_t()>& SteadySource()
{
    static std::function<std::int64_t()> source;
    return source;
}
} // namespace

std::int64_t SteadyMilliseconds()
{
    auto& source = SteadySource();
    if (source)
        return source();
#ifdef CLOCK_MONOTONIC_COARSE
    // Read before every search of a run: the clock of the last timer interrupt,
    // a few milliseconds at most behind and read without a call into the kernel's
    // clock source, is fine enough for milliseconds.
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetSteadyClockSource(std::function<std::int64_t()> source)
{
    SteadySource() = std::move(source);
}

std::string LocalTimeText(std::time_t t)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&t, &local);
    // Written by hand: asctime's fields are fixed, and strftime would follow the locale.
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  1900 + local.tm_year);
    return text;
}
