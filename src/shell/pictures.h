// pictures.h: every picture the game shows, in one table.
//
// Each row names the picture's file below data/, the MatchState field that
// holds it, whether it is keyed on its first pixel byte (a sprite) or drawn
// opaque, and the key of its size in tarvolo-trace's header line. Start-up
// loads the pictures in this order and takes their digests for a recording's
// header, the trace header prints their sizes in it, restartMatch keeps them,
// and the tests take the list from here (the scripts from
// tarvolo_picture_list, which prints it). A picture added here and drawn in walkScene (gfx/render.cpp) is
// everywhere it must be.
#pragma once

#include "shell/match_state.h"

#include <SDL.h>

struct PictureFile {
    const char* name;
    SDL_Surface* MatchState::*field;
    bool keyed;
    const char* traceKey;
};

inline constexpr PictureFile pictureFiles[] = {
    {"campo", &MatchState::fieldImage, false, "field"},
    {"intro", &MatchState::introImage, false, "intro"},
    {"implayer", &MatchState::redPlayerImage, true, "redPlayer"},
    {"isplayer", &MatchState::yellowPlayerImage, true, "yellowPlayer"},
    {"import", &MatchState::bottomGoalImage, true, "bottomGoal"},
    {"isport", &MatchState::topGoalImage, true, "topGoal"},
    {"pelota", &MatchState::ballImage, true, "ball"},
    {"target", &MatchState::targetImage, true, "target"},
    {"win", &MatchState::winImage, true, "win"},
    {"lose", &MatchState::loseImage, true, "lose"},
    {"bplay", &MatchState::playButtonImage, true, "playButton"},
};
