// match_state.h: the one record of the game world and the kick-off formation.
//
// Every module reads and writes `match` directly; nothing else remembers
// anything between steps. Positions are signed window pixels of a sprite's
// top-left corner. It holds no machine's type: start-up measures the loaded
// pictures into `sizes`, then layOutFormation() places the ball and both
// teams once, from those sizes.
#pragma once

#include "platform/platform.h"

#include <cstdint>

enum PlayerState : int32_t { Idle = 0, Chase = 1, Carry = 2, Return = 3 };
enum Possession : int32_t { NoOne = 0, Red = 1, Yellow = 2 };
enum BallFlight : int32_t { Grounded = 0, RedShot = 1, YellowShot = 2 };
enum Role : int32_t { Keeper = 0, Back = 1, Centre = 2, LeftWing = 3, RightWing = 4 };

constexpr int teamSize = 5;

// Each sound has a mixer channel of its own, so one never cuts another short.
constexpr int kickChannel = 1;
constexpr int whistleChannel = 2;
constexpr int finalWhistleChannel = 5;

struct RedPlayer {
    int32_t selected = 0;
    int32_t homeX = 0, homeY = 0;
    int32_t x = 0, y = 0;
    int32_t state = Idle;
    int32_t distHome = 0;
    int32_t distBall = 0;
    int32_t role = Keeper;
};

struct YellowPlayer {
    int32_t homeX = 0, homeY = 0;
    int32_t x = 0, y = 0;
    int32_t state = Idle;
    int32_t distHome = 0;
    int32_t distBall = 0;
    int32_t distGoal = 0;
    int32_t role = Keeper;
};

// A picture's width and height in pixels; 0 by 0 for a picture that is absent.
struct PictureSize {
    int32_t width = 0, height = 0;
};

// The sizes the rules measure: the window's and those of the pictures whose
// sizes place the formation, the goals, the play button and the ball's limits.
struct MatchSizes {
    PictureSize screen;
    PictureSize field;
    PictureSize redPlayer;
    PictureSize yellowPlayer;
    PictureSize bottomGoal;
    PictureSize topGoal;
    PictureSize ball;
    PictureSize playButton;
};

// Where a picture's top-left corner stands, in 16 bits like the window's
// rectangles: a coordinate is cut to its low 16 bits when it is placed.
struct PicturePlace {
    int16_t x = 0, y = 0;
    bool operator==(const PicturePlace&) const = default;
};

struct MatchState {
    MatchSizes sizes;

    PicturePlace topGoalRect;
    PicturePlace bottomGoalRect;
    PicturePlace playButtonRect;
    PicturePlace ballRect;
    PicturePlace targetRect;

    InputEvent lastEvent;

    int32_t kickoffX = 0, kickoffY = 0;
    int32_t ballX = 0, ballY = 0;
    int32_t ballFlight = Grounded;
    double shotAngle = 0.0;
    double shotDrift = 0.0;
    int32_t possession = NoOne;
    int32_t selectedIndex = 0;
    int32_t targetX = 0, targetY = 0;

    uint32_t clockBase = 0;
    uint32_t seconds = 0;
    int32_t minutes = 0;
    int32_t redScore = 0;
    int32_t yellowScore = 0;

    bool waiting = true;
    bool redWon = false;
    bool introShown = true;
    bool matchOver = false;

    RedPlayer redTeam[teamSize];
    YellowPlayer yellowTeam[teamSize];
};

// The single instance, zero-filled but for `waiting` and `introShown`.
extern MatchState match;

// Places the ball, the kick-off spot, the target marker and both teams' homes
// from the sizes of the pitch, ball, both player sprites and the top goal.
void layOutFormation();
