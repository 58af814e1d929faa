// step.cpp: the heartbeat of the match: one step, its clock and the hold of suspended play.
#include "match/step.h"

#include "match/ball.h"
#include "match/match_state.h"
#include "match/placing.h"
#include "match/red_team.h"
#include "match/yellow_team.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t secondsPerMinute = 60;
constexpr int32_t minutesPerMatch = 3;

bool playIsHeld() { return match.waiting || match.matchOver; }

void endMatch()
{
    match.minutes = 0;
    match.waiting = true;
    match.matchOver = true;
    platformPlaySound(finalWhistleChannel);
    settleMatch();
}

} // namespace

void runClock()
{
    if (playIsHeld())
        return;
    const uint32_t now = platformTicks() / 1000;
    const uint32_t elapsed = now - match.clockBase;
    match.seconds = elapsed;
    if (elapsed > secondsPerMinute - 1) {
        // The base moves by exactly one minute, so a late step's excess
        // carries into the next minute instead of stretching this one.
        match.clockBase += secondsPerMinute;
        match.seconds = 0;
        match.minutes += 1;
    }
    if (match.minutes == minutesPerMatch)
        endMatch();
}

void holdSuspendedPlay()
{
    if (!playIsHeld())
        return;
    sendEveryoneHome();
    match.ballFlight = Grounded;
    match.ballX = match.kickoffX;
    match.ballY = match.kickoffY;
}

void settleMatch()
{
    match.redWon = match.redScore > match.yellowScore;
    match.redScore = 0;
    match.yellowScore = 0;
}

void stepMatch()
{
    runClock();
    holdSuspendedPlay();
    stepBall();
    stepRedTeam();
    stepYellowTeam();
    placePictures();
}
