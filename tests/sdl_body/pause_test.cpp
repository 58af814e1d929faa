// pause_test.cpp: the SDL body takes all of a fast mouse's input, in a goal's pause and a burst, and reports
// each pass to its tap.
//
// This program links the SDL body and defines SDL's event calls itself, so
// the body's calls reach a stand-in: a mouse that sends events at a set
// interval, a press and a release among every 25 (or an Escape press at a
// chosen place), which each pump offers to the event filter and otherwise
// puts in a queue that, like SDL's, holds 128 events and drops whatever comes
// while it is full. The machine's monotonic clock is a stand-in too, which
// only a sleep moves, so the pauses take no real time and every figure is
// exact on any machine.
#include "../sdl_events.h"
#include "platform/input_event.h"
#include "platform/platform.h"
#include "platform/platform_tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <dlfcn.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The stand-in monotonic clock, in nanoseconds; it starts where a real one might.
int64_t standInNowNs = int64_t{1000} * 1'000'000'000;

} // namespace

// The monotonic clock is the stand-in's; any other clock is the C library's.
extern "C" int clock_gettime(clockid_t clock, timespec* now)
{
    if (clock != CLOCK_MONOTONIC) {
        using Real = int (*)(clockid_t, timespec*);
        static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
        return real(clock, now);
    }
    now->tv_sec = static_cast<time_t>(standInNowNs / 1'000'000'000);
    now->tv_nsec = static_cast<long>(standInNowNs % 1'000'000'000);
    return 0;
}

// A sleep on the monotonic clock moves it to the deadline at once.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec*)
{
    if (clock != CLOCK_MONOTONIC)
        return EINVAL;
    const int64_t requested = int64_t{request->tv_sec} * 1'000'000'000 + request->tv_nsec;
    standInNowNs = std::max(standInNowNs, flags == TIMER_ABSTIME ? requested : standInNowNs + requested);
    return 0;
}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t sdlQueueLimit = 128;
constexpr int eventsPerClick = 25;

struct StandInSdl {
    Clock::time_point start;
    Clock::duration sendEvery{};
    int toSend = 0;
    int escapeAt = -1;
    int sent = 0;
    int dropped = 0;
    std::deque<SDL_Event> queue;
    SDL_EventFilter filter = nullptr;
};

StandInSdl sdl;

// The game ends on Escape, and names it to the body so.
bool endsOnEscape(const SDL_Event& event) { return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE; }

using Button = std::pair<InputKind, int>; // a press or a release, and the number it was sent as

// The n-th event the mouse sends: a press, a release, then motions, over and
// over; a button event carries its number in x.
SDL_Event mouseEvent(int n)
{
    if (n == sdl.escapeAt)
        return keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    const auto number = static_cast<Uint16>(n);
    switch (n % eventsPerClick) {
    case 0:
        return pressEvent(number, 0);
    case 1:
        return releaseEvent(number, 0);
    default:
        return motionEvent(0, 0);
    }
}

void startMouse(int events, Clock::duration every, int escapeAt = -1)
{
    const SDL_EventFilter filter = sdl.filter; // the body's, once it has polled
    sdl = StandInSdl{};
    sdl.filter = filter;
    sdl.start = Clock::now();
    sdl.sendEvery = every;
    sdl.toSend = events;
    sdl.escapeAt = escapeAt;
}

std::vector<Button> buttonsSent()
{
    std::vector<Button> sent;
    for (int n = 0; n < sdl.toSend; ++n)
        if (const SDL_Event event = mouseEvent(n); event.type != SDL_MOUSEMOTION)
            sent.emplace_back(inputEventOf(event).kind, n);
    return sent;
}

// Every button event the loop takes, one a pass, until none is left.
std::vector<Button> buttonsTaken()
{
    std::vector<Button> taken;
    for (InputEvent event; platformPollEvent(&event);)
        if (event.kind != InputKind::Motion)
            taken.emplace_back(event.kind, event.x);
    return taken;
}

} // namespace

// Like SDL's: reads all that is due, through the filter, then takes the oldest queued event.
extern "C" int SDL_PollEvent(SDL_Event* event)
{
    while (sdl.sent < sdl.toSend && sdl.start + sdl.sent * sdl.sendEvery <= Clock::now()) {
        const SDL_Event sent = mouseEvent(sdl.sent++);
        if (sdl.filter && !sdl.filter(&sent))
            continue;
        if (sdl.queue.size() < sdlQueueLimit)
            sdl.queue.push_back(sent);
        else
            ++sdl.dropped;
    }
    if (sdl.queue.empty())
        return 0;
    *event = sdl.queue.front();
    sdl.queue.pop_front();
    return 1;
}

extern "C" void SDL_SetEventFilter(SDL_EventFilter filter) { sdl.filter = filter; }

extern "C" SDL_EventFilter SDL_GetEventFilter() { return sdl.filter; }

TEST(SdlBody, APauseKeepsTakingInputSoNoneIsDropped)
{
    startMouse(500, 2ms);
    platformDelay(1000);
    EXPECT_GE(Clock::now() - sdl.start, 1000ms) << "the pause lasts its full second";

    const std::vector<Button> taken = buttonsTaken();
    EXPECT_EQ(sdl.sent, sdl.toSend);
    EXPECT_EQ(sdl.dropped, 0);
    EXPECT_EQ(taken, buttonsSent());
}

// Far more than SDL's queue holds arrives in one pump, as after a frame
// during which a program clicked thousands of times a second.
TEST(SdlBody, ABurstBeyondSdlsQueueInOnePumpIsKeptWhole)
{
    InputEvent event;
    startMouse(0, 0ms);
    platformPollEvent(&event); // the first pass, after start-up
    startMouse(5000, 0ms);
    const std::vector<Button> taken = buttonsTaken();
    EXPECT_EQ(sdl.sent, sdl.toSend);
    EXPECT_EQ(sdl.dropped, 0);
    EXPECT_EQ(taken, buttonsSent());
}

// An Escape press during a goal's pause ends the pause, and the next poll takes it ahead of the clicks before it.
TEST(SdlBody, AnEscapePressEndsAPauseAndIsTakenFirst)
{
    platformEndOn(endsOnEscape);
    startMouse(500, 2ms, 50);
    platformDelay(1000);
    EXPECT_LT(Clock::now() - sdl.start, 1000ms) << "the pause went on after Escape";

    InputEvent event;
    ASSERT_TRUE(platformPollEvent(&event));
    EXPECT_EQ(event.kind, InputKind::KeyDown);
    EXPECT_EQ(event.key, SDLK_ESCAPE);
}

namespace {

std::vector<std::string> reports;

void reportPoll(const SDL_Event* event)
{
    reports.push_back(event ? "poll " + std::to_string(event->type) + " at " + std::to_string(event->button.x)
                            : "poll none");
}
void reportTicks(Uint32 ticks) { reports.push_back("ticks " + std::to_string(ticks)); }
void reportDelay(Uint32 ms) { reports.push_back("delay " + std::to_string(ms)); }
void reportExit() { std::fputs("exit reported\n", stderr); }
constexpr PlatformTap reportingTap{reportPoll, reportTicks, reportDelay, reportExit};

} // namespace

TEST(SdlBody, ReportsEveryPollTickReadingDelayAndTheExitToItsTap)
{
    startMouse(0, 0ms); // the mouse stands still
    buttonsTaken();     // what earlier tests left queued
    sdl.queue = {pressEvent(7, 8)};
    platformInstallTap(&reportingTap);
    InputEvent event;
    platformPollEvent(&event);
    platformPollEvent(&event);
    const Uint32 ticks = platformTicks();
    platformDelay(5);
    const std::vector<std::string> expected = {"poll 5 at 7", "poll none", "ticks " + std::to_string(ticks), "delay 5"};
    EXPECT_EQ(reports, expected);
    EXPECT_EXIT(platformExit(3), ::testing::ExitedWithCode(3), "exit reported");
}
