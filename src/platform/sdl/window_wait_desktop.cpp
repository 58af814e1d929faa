// window_wait_desktop.cpp: a window's wait on the desktop, a sleep to the point.
#include "platform/window_wait.h"

#include "sys/monotonic_clock.h"

void windowWaitUntil(int64_t deadlineNs) { sleepUntil(deadlineNs); }
