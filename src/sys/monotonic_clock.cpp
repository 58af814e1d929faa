// monotonic_clock.cpp: CLOCK_MONOTONIC read and slept on.
#include "sys/monotonic_clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

// Reads and sleeps share one clock, so a time computed from monotonicNow can go straight to
// sleepUntil, as sleepInSlices does.
int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * nsPerSecond + now.tv_nsec;
}

void sleepUntil(int64_t deadlineNs)
{
    const timespec deadline{static_cast<time_t>(deadlineNs / nsPerSecond), static_cast<long>(deadlineNs % nsPerSecond)};
    // A signal can end the sleep early; the deadline is absolute, so the same call resumes it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void sleepInSlices(int64_t spanNs, int64_t sliceNs, bool (*between)())
{
    const int64_t end = monotonicNow() + spanNs;
    // A 25 ms span in 10 ms slices sleeps about 10, 10 and 5; a zero span never calls between.
    for (int64_t now = monotonicNow(); now < end && between(); now = monotonicNow())
        sleepUntil(std::min(end, now + sliceNs));
}
