// pause_test.cpp: the SDL body keeps taking input through a goal's pause and reports each pass to its tap,
// against a stand-in for SDL's queue.
//
// This program links the SDL body and defines SDL_PollEvent itself, so the
// body's calls reach a stand-in: a fast mouse that sends an event every 2 ms
// for one second, a press and a release among every 25, into a queue that,
// like SDL's, holds 128 events and drops whatever comes while it is full.
#include "../sdl_events.h"
#include "platform/platform.h"
#include "platform/platform_tap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t sdlQueueLimit = 128;
constexpr auto sendEvery = 2ms;
constexpr int eventsSent = 500;
constexpr int eventsPerClick = 25;

struct StandInSdl {
    Clock::time_point start;
    int sent = 0;
    int dropped = 0;
    std::deque<SDL_Event> queue;
};

StandInSdl sdl;

using Button = std::pair<Uint8, int>; // a press or a release, and the number it was sent as

// The n-th event the mouse sends: a press, a release, then motions, over and
// over; a button event carries its number in x.
SDL_Event mouseEvent(int n)
{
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

void sendWhatIsDue()
{
    while (sdl.sent < eventsSent && sdl.start + sdl.sent * sendEvery <= Clock::now()) {
        if (sdl.queue.size() < sdlQueueLimit)
            sdl.queue.push_back(mouseEvent(sdl.sent));
        else
            ++sdl.dropped;
        ++sdl.sent;
    }
}

} // namespace

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    sendWhatIsDue();
    if (sdl.queue.empty())
        return 0;
    *event = sdl.queue.front();
    sdl.queue.pop_front();
    return 1;
}

TEST(SdlBody, APauseKeepsTakingInputSoNoneIsDropped)
{
    sdl.start = Clock::now();
    platformDelay(1000);
    EXPECT_GE(Clock::now() - sdl.start, 1000ms) << "the pause lasts its full second";

    std::vector<Button> taken, sent;
    for (SDL_Event event; platformPollEvent(&event);)
        if (event.type != SDL_MOUSEMOTION)
            taken.emplace_back(event.type, event.button.x);
    for (int n = 0; n < eventsSent; ++n)
        if (const SDL_Event event = mouseEvent(n); event.type != SDL_MOUSEMOTION)
            sent.emplace_back(event.type, n);
    EXPECT_EQ(sdl.sent, eventsSent);
    EXPECT_EQ(sdl.dropped, 0);
    EXPECT_EQ(taken, sent);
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
    sdl.sent = eventsSent; // the mouse stands still
    sdl.queue = {pressEvent(7, 8)};
    platformInstallTap(&reportingTap);
    SDL_Event event;
    platformPollEvent(&event);
    platformPollEvent(&event);
    const Uint32 ticks = platformTicks();
    platformDelay(5);
    const std::vector<std::string> expected = {"poll 5 at 7", "poll none", "ticks " + std::to_string(ticks), "delay 5"};
    EXPECT_EQ(reports, expected);
    EXPECT_EXIT(platformExit(3), ::testing::ExitedWithCode(3), "exit reported");
}
