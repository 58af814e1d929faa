// window_wait_web.cpp: a window's wait on a web page, the page given back to the browser until the point.
#include "platform/window_wait.h"

#include "sys/monotonic_clock.h"

#include <emscripten.h>

void windowWaitUntil(int64_t deadlineNs)
{
    const int64_t waitNs = deadlineNs - monotonicNow();
    emscripten_sleep(waitNs > 0 ? static_cast<unsigned>((waitNs + nsPerMs - 1) / nsPerMs) : 0);
}
