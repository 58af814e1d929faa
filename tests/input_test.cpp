// input_test.cpp: what clicks and keys do to the match.
#include "event_line.h"
#include "fixtures.h"
#include "match/input.h"
#include "platform/input_event.h"
#include "platform/virtual/platform_virtual.h"
#include "replay/script.h"
#include "sdl_events.h"
#include "shell/main_loop.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A byte-for-byte copy of the world, padding included, so that memcmp can
// tell whether anything at all changed.
void takeSnapshot(MatchState& copy) { std::memcpy(&copy, &match, sizeof copy); }

// The comparison covers lastEvent as well, so a test that hands an event to the match must set
// match.lastEvent before it takes the snapshot.
bool unchangedSince(const MatchState& before) { return std::memcmp(&match, &before, sizeof match) == 0; }

// The standard pictures put the top goal (160 x 60) at (220, 5) and, until the
// first results overlay, the play button (120 x 40) at (0, 0).
class Input : public ::testing::Test {
protected:
    // This runs once a test, not once a case, so the loops below call useStandardPictures again to
    // keep one case's clicks from reaching the next.
    void SetUp() override { useStandardPictures(); }
};

TEST_F(Input, TheFirstClickEndsTheIntroAndPlacesTheMarker)
{
    // The point lies outside the top goal's area, so the click moves the marker; a click in the
    // goal would have left it where it was.
    handleClick(400, 500);
    EXPECT_FALSE(match.introShown);
    EXPECT_FALSE(match.waiting);
    EXPECT_EQ(match.targetX, 400);
    EXPECT_EQ(match.targetY, 500);
}

TEST_F(Input, OnlyTheButtonStartsTheNextMatchAndBothClicksMoveTheMarker)
{
    match.introShown = false;
    match.matchOver = true;
    match.redWon = true;
    // With the button at (240, 375) and 120 x 40 in size, the inclusive area ends at x 240 + 120 =
    // 360 and y 375 + 40 = 415.
    match.playButtonRect.x = 240;
    match.playButtonRect.y = 375;

    // x 100 is left of the button, so the match stays over and its result stands, though waiting
    // ends and the marker still moves.
    handleClick(100, 300);
    EXPECT_FALSE(match.waiting);
    EXPECT_TRUE(match.matchOver);
    EXPECT_TRUE(match.redWon);
    EXPECT_EQ(match.targetX, 100);

    handleClick(360, 415); // the lower right corner of the inclusive area
    EXPECT_FALSE(match.matchOver);
    EXPECT_FALSE(match.redWon);
    EXPECT_EQ(match.targetX, 360);
    EXPECT_EQ(match.targetY, 415);
}

TEST_F(Input, ThePlayButtonAreaSitsAtTheOriginBeforeAnyResults)
{
    match.matchOver = true;
    // Both clicks keep y at 40, the last row of the button, so the x edge alone decides: 120 is
    // inside and 121 is one past it. matchOver is set again in between because the first click
    // clears it.
    handleClick(120, 40);
    EXPECT_FALSE(match.matchOver);
    match.matchOver = true;
    handleClick(121, 40);
    EXPECT_TRUE(match.matchOver);
}

// A click and whether it counts as one in the goal, which the test reads from the marker staying
// put.
struct GoalEdge {
    uint16_t x, y;
    bool inside;
};

TEST_F(Input, TheTopGoalAreaIsInclusiveOneBeyondThePicture)
{
    // The area runs from x 220 to 220 + 160 = 380 and from y 5 to 5 + 60 = 65. The first four rows
    // are its corners, and each of the last four lies one pixel beyond a different side.
    const GoalEdge cases[] = {
        {220, 5, true},   {380, 65, true},  {380, 5, true},  {220, 65, true},
        {219, 30, false}, {381, 30, false}, {300, 4, false}, {300, 66, false},
    };
    for (const GoalEdge& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        // No case clicks at (7, 7), so a marker still there afterwards shows that the click did
        // not place it.
        match.targetX = match.targetY = 7;
        handleClick(c.x, c.y);
        const bool markerStayed = match.targetX == 7 && match.targetY == 7;
        EXPECT_EQ(markerStayed, c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Input, AClickInTheGoalWithoutARedBallChangesOnlyTheTwoFlags)
{
    const Possession holders[] = {NoOne, Yellow, Red};
    for (Possession holder : holders) {
        useStandardPictures();
        match.possession = holder;
        // With Red as the holder the ball is put in flight, because a grounded ball held by Red
        // would be shot. Possession alone must not be enough for a second shot.
        match.ballFlight = holder == Red ? RedShot : Grounded; // Red's ball is in flight
        MatchState expected;
        takeSnapshot(expected);
        // The two flags are changed in the copy before the comparison, so any other byte that the
        // click touches makes the test fail.
        expected.waiting = false;
        expected.introShown = false;
        handleClick(300, 30);
        EXPECT_TRUE(unchangedSince(expected)) << "holder " << holder;
    }
}

TEST_F(Input, AShotFromTheHeldBallAimsAtTheClickAndSendsTheShooterBack)
{
    match.possession = Red;
    match.selectedIndex = 2;
    match.redTeam[2].state = Carry;
    match.redTeam[2].selected = 1;
    match.ballX = 300;
    match.ballY = 200;
    // The shooter's row is kept before the click, since the shot itself moves the player.
    const int32_t shooterY = match.redTeam[2].y;

    handleClick(360, 20);
    // The angle is in radians with y growing downward: atan2(-180, 60) is about -1.25, up and to
    // the right.
    EXPECT_DOUBLE_EQ(match.shotAngle, std::atan2(20.0 - 200, 360.0 - 300));
    EXPECT_EQ(match.ballFlight, RedShot);
    EXPECT_EQ(match.possession, NoOne);
    // The shooter is set 10 pixels further from the top goal and walks home from there, while its
    // selected flag stays set.
    EXPECT_EQ(match.redTeam[2].y, shooterY + 10);
    EXPECT_EQ(match.redTeam[2].state, Return);
    EXPECT_EQ(match.redTeam[2].selected, 1);
    EXPECT_EQ(match.ballX, 300); // the ball flies from the next step on
    // This one is an ASSERT because sounds[0] means nothing when no sound was played.
    ASSERT_EQ(virtualPlatform.soundCount, 1);
    EXPECT_EQ(virtualPlatform.sounds[0], kickChannel);
}

TEST_F(Input, AnyButtonPressClicksAndOtherEventsDoNothing)
{
    // handleEvent reads match.lastEvent, so the event is put there directly and the platform's
    // queue plays no part.
    match.lastEvent = inputEventOf(pressEvent(50, 600, SDL_BUTTON_RIGHT));
    handleEvent();
    EXPECT_EQ(match.targetX, 50);

    const SDL_Event ignored[] = {
        releaseEvent(80, 90),
        keyEvent(SDL_KEYUP, SDLK_ESCAPE),
        keyEvent(SDL_KEYDOWN, SDLK_SPACE),
        keyEvent(SDL_KEYDOWN, SDLK_q),
        motionEvent(10, 10),
        bareEvent(SDL_QUIT),
    };
    for (const SDL_Event& event : ignored) {
        useStandardPictures();
        match.lastEvent = inputEventOf(event);
        // The snapshot comes after lastEvent is set, or the new event itself would count as a
        // change.
        MatchState before;
        takeSnapshot(before);
        handleEvent();
        EXPECT_TRUE(unchangedSince(before)) << "event type " << int(event.type);
    }
}

// Adding 40 tells the game's own exit apart from other ends of the child process: status 0 arrives
// as 40, while a handler that returns without exiting reaches the _Exit(3) below.
void exitWithStatusPlusForty(int status) { std::_Exit(40 + status); }

TEST_F(Input, EscapeEndsTheProgramWithStatusZeroInEveryPhase)
{
    struct Phase {
        bool introShown, waiting, matchOver;
    };
    // These are the intro, play, the results while waiting, and the results after a click beside
    // the button, which ends the waiting but not the matchOver state.
    const Phase phases[] = {{true, true, false}, {false, false, false}, {false, true, true}, {false, false, true}};
    for (const Phase& phase : phases) {
        // The statement runs in a child process, so neither the exit nor the phase written to
        // match reaches this process or the next phase.
        EXPECT_EXIT(
            {
                match.introShown = phase.introShown;
                match.waiting = phase.waiting;
                match.matchOver = phase.matchOver;
                virtualPlatform.onExit = exitWithStatusPlusForty;
                match.lastEvent = inputEventOf(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
                handleEvent();
                std::_Exit(3);
            },
            ::testing::ExitedWithCode(40), "");
    }
}

// Every kind of event SDL queues: each button pressed and released on the
// pitch, the top goal and the play button, every key down and up, a motion,
// and every other type bare.
std::vector<SDL_Event> everyKindOfEvent()
{
    std::vector<SDL_Event> events;
    // The third place, (60, 20), is inside the play button while that still sits at (0, 0).
    const Uint16 places[][2] = {{400, 500}, {300, 30}, {60, 20}};
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_WHEELDOWN; ++button)
        for (const auto& place : places) {
            events.push_back(pressEvent(place[0], place[1], button));
            events.push_back(releaseEvent(place[0], place[1], button));
        }
    // SDLK_LAST is a bound and not a key, so the loop stops before it. It counts in int because an
    // enum has no ++ of its own.
    for (int symbol = SDLK_FIRST; symbol < SDLK_LAST; ++symbol) {
        events.push_back(keyEvent(SDL_KEYDOWN, static_cast<SDLKey>(symbol)));
        events.push_back(keyEvent(SDL_KEYUP, static_cast<SDLKey>(symbol)));
    }
    events.push_back(motionEvent(400, 500));
    for (const SDL_Event& event : bareEventOfEveryOtherType())
        events.push_back(event);
    return events;
}

struct ExitAsked {};
// Throwing leaves the handler at the point of exit and keeps the test process alive, so one test
// can try every event without a child process for each.
void throwExit(int) { throw ExitAsked{}; }

// The world after one pass of the loop that takes `event`, from `start`; true when it asked to exit.
bool passTaking(const SDL_Event& event, const MatchState& start, MatchState& after)
{
    std::memcpy(&match, &start, sizeof match);
    virtualReset();
    virtualPlatform.drawFrames = false;
    virtualPlatform.onExit = throwExit;
    virtualQueueEvent(event);
    bool exited = false;
    try {
        runOnePass();
    } catch (const ExitAsked&) {
        exited = true;
    }
    // The world is copied after an exit too, as the exception left it, and with memcpy so that the
    // padding can be compared.
    std::memcpy(&after, &match, sizeof after);
    return exited;
}

// Recordings keep only the events rulesRead names (and those that end a held
// click): an event that changes a pass in any other way would be lost.
TEST_F(Input, EveryEventThatChangesAPassIsOneTheRulesRead)
{
    struct Phase {
        const char* name;
        bool introShown, waiting, matchOver;
        Possession holder;
    };
    const Phase phases[] = {
        {"the intro", true, true, false, NoOne},
        {"play, Red holding the ball", false, false, false, Red},
        {"play, Yellow holding the ball", false, false, false, Yellow},
        {"the results", false, true, true, NoOne},
    };
    const SDL_Event nothing = bareEvent(SDL_NOEVENT);
    for (const Phase& phase : phases) {
        useStandardPictures();
        putBall(300, 400, phase.holder);
        match.introShown = phase.introShown;
        match.waiting = phase.waiting;
        match.matchOver = phase.matchOver;
        MatchState start;
        takeSnapshot(start);
        // A pass also steps the match, so the start is no fair measure. Each event is compared
        // with a pass that took SDL_NOEVENT from the same start.
        MatchState unmoved;
        ASSERT_FALSE(passTaking(nothing, start, unmoved));
        for (const SDL_Event& event : everyKindOfEvent()) {
            MatchState after;
            const bool exited = passTaking(event, start, after);
            // lastEvent differs with the event taken, whether or not the rules act on it, so it is
            // made equal before the comparison.
            after.lastEvent = unmoved.lastEvent;
            const bool changed = std::memcmp(&after, &unmoved, sizeof after) != 0;
            // The check goes one way: an event that rulesRead names may leave this pass unchanged,
            // but one that changes it or exits must be named.
            if (exited || changed) {
                EXPECT_TRUE(rulesRead(event)) << phase.name << ": " << eventLine(event);
            }
        }
    }
}

} // namespace
