// pending_events_test.cpp: the SDL body's event queue over scripted streams of SDL events.
#include "platform/pending_events.h"
#include "sdl_events.h"
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A script is one letter per event, numbered from 1 in the order added:
// m motion, d button press, u button release, k key press, K key release,
// e Escape press, o any other event (a window event); a dot takes one event,
// as a pass does.
SDL_Event scripted(char letter, int serial)
{
    const auto number = static_cast<Uint16>(serial);
    switch (letter) {
    case 'm':
        return motionEvent(number, 0);
    case 'd':
        return pressEvent(number, 0);
    case 'u':
        return releaseEvent(number, 0);
    case 'k':
    case 'K':
    case 'e': {
        SDL_Event event = keyEvent(letter == 'K' ? SDL_KEYUP : SDL_KEYDOWN, letter == 'e' ? SDLK_ESCAPE : SDLK_a);
        event.key.keysym.unicode = number;
        return event;
    }
    default: {
        SDL_Event event = bareEvent(SDL_USEREVENT);
        event.user.code = serial;
        return event;
    }
    }
}

// The letter and serial of an event, as "d3".
std::string described(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return "m" + std::to_string(event.motion.x);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return (event.type == SDL_MOUSEBUTTONDOWN ? "d" : "u") + std::to_string(event.button.x);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE)
            return "e" + std::to_string(event.key.keysym.unicode);
        return (event.type == SDL_KEYDOWN ? "k" : "K") + std::to_string(event.key.keysym.unicode);
    default:
        return "o" + std::to_string(event.user.code);
    }
}

// The queue as the game sets it up: Escape, the event the game ends on, goes ahead.
PendingEvents gameQueue()
{
    PendingEvents pending;
    pending.ends = endsGame;
    return pending;
}

// A queue of 8 shows what a full one does; the game's is as large as a minute of clicking.
constexpr size_t smallCapacity = 8;

struct Feed {
    std::unique_ptr<PendingEvents> pending = std::make_unique<PendingEvents>(gameQueue());
    int serial = 0;
    std::string taken; // every event taken so far, described, space-separated

    void take()
    {
        SDL_Event event;
        if (takePendingEvent(*pending, &event))
            taken += (taken.empty() ? "" : " ") + described(event);
    }

    bool add(char letter) { return addPendingEvent(*pending, scripted(letter, ++serial)); }

    void play(const std::string& script)
    {
        for (const char letter : script)
            if (letter == '.')
                take();
            else
                add(letter);
    }

    std::string takeAll()
    {
        while (!pending->events.empty())
            take();
        return taken;
    }
};

std::string repeated(const std::string& part, size_t times)
{
    std::string whole;
    for (size_t i = 0; i < times; ++i)
        whole += part;
    return whole;
}

// Button presses numbered `first` to `last`, described, each followed by a space.
std::string presses(size_t first, size_t last)
{
    std::string described;
    for (size_t serial = first; serial <= last; ++serial)
        described += "d" + std::to_string(serial) + " ";
    return described;
}

struct StreamCase {
    const char* script;
    const char* taken;
};

void PrintTo(const StreamCase& stream, std::ostream* out) { *out << (*stream.script ? stream.script : "(nothing)"); }

class PendingEventsStream : public testing::TestWithParam<StreamCase> {};

TEST_P(PendingEventsStream, KeepsOnlyTheNewestMotionAndEveryOtherEventInOrder)
{
    Feed feed;
    feed.play(GetParam().script);
    EXPECT_EQ(feed.takeAll(), GetParam().taken);
}

const StreamCase streams[] = {
    {"", ""},
    {"mmm", "m3"},
    {"mmdmmmumm", "d3 u7 m9"},
    {"dkmKmmu", "d1 k2 K4 u7"},
    {"mommo", "o2 o5"},
    // the newest motion stays: it ends the repetition of a held click
    {"dm", "d1 m2"},
    {"dm.u", "d1 u3"},
    // a motion already taken is not replaced
    {"mm.m.m", "m2 m3 m4"},
    {"d.mm.dd.u", "d1 m3 d4 d5 u6"},
    {"..m..", "m1"},
    // Escape goes ahead of everything queued, once
    {"dudue", "e5 d1 u2 d3 u4"},
    {"dm.e", "d1 e3 m2"},
    {"deuem", "e2 d1 u3 m5"},
    {"e.e", "e1 e2"},
};
INSTANTIATE_TEST_SUITE_P(Scripts, PendingEventsStream, testing::ValuesIn(streams));

// The queue knows no key of its own: until the game names its ending event, Escape waits its turn.
TEST(PendingEvents, NoEventGoesAheadUntilOneIsNamed)
{
    Feed feed;
    feed.pending->ends = nullptr;
    feed.play("due.e");
    EXPECT_FALSE(endingPending(*feed.pending));
    EXPECT_EQ(feed.takeAll(), "d1 u2 e3 e4");
}

TEST(PendingEvents, TakingFromAnEmptyQueueLeavesTheEventAlone)
{
    PendingEvents pending;
    SDL_Event event = scripted('d', 7);
    EXPECT_FALSE(takePendingEvent(pending, &event));
    EXPECT_EQ(described(event), "d7");
}

// Far more than SDL's 128 places of presses, releases and keys arrive
// between two passes, each after a run of motions: not one is lost.
TEST(PendingEvents, KeepsEveryButtonAndKeyOfABurstBeyondSdlsLimit)
{
    Feed feed;
    feed.play(repeated("mmmmmdmmmmmummmmmkmmmmmK", 3 * 128 / 4) + "m");
    EXPECT_EQ(feed.pending->events.size(), 3 * 128 + 1);
    feed.take(); // the loop's one event of the pass

    std::string expected;
    for (int run = 0; run < 3 * 128; ++run)
        expected += "dukK"[run % 4] + std::to_string(6 * run + 6) + " ";
    EXPECT_EQ(feed.takeAll(), expected + "m2305");
}

// xdotool's fastest clicking, some 4,300 clicks a second, for a minute while
// the game takes one event a pass: every press and release stays, in order,
// and an Escape after them all is taken first.
TEST(PendingEvents, KeepsAMinuteOfTheFastestClickingAndStillTakesEscapeFirst)
{
    constexpr int buttonEvents = 60 * 2 * 4300;
    constexpr int passes = 60 * 60;
    PendingEvents pending = gameQueue();
    SDL_Event event;
    int taken = 0;
    const auto takeNext = [&] {
        if (!takePendingEvent(pending, &event))
            return false;
        EXPECT_EQ(described(event), (taken % 2 ? "u" : "d") + std::to_string(taken & 0xffff));
        ++taken;
        return true;
    };
    for (int n = 0; n < buttonEvents; ++n) {
        ASSERT_TRUE(addPendingEvent(pending, scripted(n % 2 ? 'u' : 'd', n))) << n;
        if (n % (buttonEvents / passes) == 0)
            takeNext();
    }
    ASSERT_TRUE(addPendingEvent(pending, scripted('e', 1)));
    ASSERT_TRUE(takePendingEvent(pending, &event));
    EXPECT_EQ(described(event), "e1");
    while (takeNext()) {
    }
    EXPECT_EQ(taken, buttonEvents);
}

TEST(PendingEvents, AFullQueueGivesUpItsMotionFirst)
{
    Feed feed;
    feed.pending->capacity = smallCapacity;
    feed.play(repeated("d", smallCapacity - 1) + "m");
    ASSERT_EQ(feed.pending->events.size(), smallCapacity);
    EXPECT_TRUE(feed.add('u'));
    EXPECT_FALSE(feed.add('d'));

    EXPECT_EQ(feed.takeAll(), presses(1, smallCapacity - 1) + "u9");
}

TEST(PendingEvents, AQueueFullOfButtonsAndKeysRefusesWhatComesNextButEscape)
{
    Feed feed;
    feed.pending->capacity = smallCapacity;
    feed.play(repeated("dk", smallCapacity / 2));
    for (const char letter : std::string("dumo"))
        EXPECT_FALSE(feed.add(letter)) << letter;
    EXPECT_EQ(feed.pending->events.size(), smallCapacity);
    EXPECT_TRUE(feed.add('e'));
    feed.take();
    feed.take();
    EXPECT_EQ(feed.taken, "e13 d1");
    EXPECT_TRUE(feed.add('u'));
}

// With no motion left to give up, a new motion is not kept, while a button
// takes the place of the oldest event that is neither button nor key.
TEST(PendingEvents, WithoutMotionAFullQueueGivesUpOtherEventsForButtons)
{
    Feed feed;
    feed.pending->capacity = smallCapacity;
    feed.play("o" + repeated("d", smallCapacity - 2) + "o");
    EXPECT_FALSE(feed.add('m'));
    EXPECT_TRUE(feed.add('u'));
    EXPECT_TRUE(feed.add('k'));
    EXPECT_FALSE(feed.add('d'));

    EXPECT_EQ(feed.takeAll(), presses(2, smallCapacity - 1) + "u10 k11")
        << "o1 and o8 gave way, m9 and d12 were not kept";
}

// Once the last of the others has been taken, a full queue has nothing to give
// up: a button is refused, and what is queued stays as it was.
TEST(PendingEvents, AFullQueueWhoseOtherEventsWereTakenRefusesButtons)
{
    Feed feed;
    feed.pending->capacity = smallCapacity;
    feed.play("o" + repeated("d", smallCapacity - 1) + ".d");
    ASSERT_EQ(feed.pending->events.size(), smallCapacity);
    EXPECT_FALSE(feed.add('u'));
    EXPECT_FALSE(feed.add('o'));

    EXPECT_EQ(feed.takeAll(), "o1 " + presses(2, smallCapacity) + "d9");
}

} // namespace
