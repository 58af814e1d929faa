// window_wait.h: how a window's pieces (sdl_output.h) wait for a point on the monotonic clock.
//
// On the desktop the wait sleeps. A web page has one thread, shared with the
// browser, which paints the canvas and hands out its events only while the page
// waits: there the wait gives the page back to the browser until the point has
// passed (Asyncify), and a point already past still gives it back once.
#pragma once

#include <cstdint>

void windowWaitUntil(int64_t deadlineNs);
