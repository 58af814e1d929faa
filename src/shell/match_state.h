// match_state.h: the one record of the game world and the kick-off formation.
//
// Every module reads and writes `match` directly; nothing else remembers
// anything between steps. Positions are signed window pixels of a sprite's
// top-left corner. Start-up loads the pictures, sounds and font into it, then
// layOutFormation() places the ball and both teams once, from picture sizes.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>

struct BitmapFont;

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

struct MatchState {
    SDL_Surface* screen = nullptr;
    BitmapFont* font = nullptr;

    SDL_Surface* fieldImage = nullptr;
    SDL_Surface* introImage = nullptr;
    SDL_Surface* redPlayerImage = nullptr;
    SDL_Surface* yellowPlayerImage = nullptr;
    SDL_Surface* bottomGoalImage = nullptr;
    SDL_Surface* topGoalImage = nullptr;
    SDL_Surface* ballImage = nullptr;
    SDL_Surface* targetImage = nullptr;
    SDL_Surface* winImage = nullptr;
    SDL_Surface* loseImage = nullptr;
    SDL_Surface* playButtonImage = nullptr;

    Mix_Chunk* kickSound = nullptr;         // played on kickChannel
    Mix_Chunk* whistleSound = nullptr;      // played on whistleChannel
    Mix_Chunk* finalWhistleSound = nullptr; // played on finalWhistleChannel

    SDL_Rect topGoalRect{};
    SDL_Rect bottomGoalRect{};
    SDL_Rect playButtonRect{};
    SDL_Rect ballRect{};
    SDL_Rect targetRect{};

    SDL_Event lastEvent{};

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

// Width and height of a picture; 0 for a picture that is absent.
int pictureWidth(const SDL_Surface* picture);
int pictureHeight(const SDL_Surface* picture);

// Places the ball, the kick-off spot, the target marker and both teams' homes
// from the sizes of the pitch, ball, both player sprites and the top goal.
void layOutFormation();
