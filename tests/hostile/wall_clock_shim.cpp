// wall_clock_shim.cpp: preloaded into the game by the hostile cases, it sets the wall clock on demand.
//
// Every SIGUSR1 moves what gettimeofday reports by $TARVOLO_WALL_STEP seconds
// (negative: back), as an NTP correction or a person setting the time would,
// while the monotonic clock goes on undisturbed.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/time.h>

namespace {

std::atomic<long> offsetSeconds{0};
long stepSeconds = 0;

void stepWallClock(int) { offsetSeconds += stepSeconds; }

__attribute__((constructor)) void installStep()
{
    const char* step = std::getenv("TARVOLO_WALL_STEP");
    stepSeconds = step ? std::strtol(step, nullptr, 10) : 0;
    struct sigaction action {};
    action.sa_handler = stepWallClock;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

} // namespace

extern "C" int gettimeofday(struct timeval* tv, void* tz)
{
    using Real = int (*)(struct timeval*, void*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "gettimeofday"));
    const int result = real(tv, tz);
    if (result == 0)
        tv->tv_sec += offsetSeconds.load();
    return result;
}
