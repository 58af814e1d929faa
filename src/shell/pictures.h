// pictures.h: every picture the game shows, in one table.
//
// Each row names the picture's file below data/, the LoadedAssets field that
// holds it, whether it is keyed on its first pixel byte (a sprite) or drawn
// opaque, the key of its size in tarvolo-trace's header line, and, for a
// picture whose size the rules measure, the MatchSizes field that size goes
// to. Start-up loads the pictures in this order, takes their digests for a
// recording's header and measures them (measurePictures), the trace header
// prints their sizes, and the tests take the list from here (the scripts from
// tarvolo-picture-list, which prints it). A picture added here and drawn in
// walkScene (gfx/render.cpp) is everywhere it must be.
#pragma once

#include "gfx/assets.h"
#include "match/match_state.h"

#include <SDL.h>

struct PictureFile {
    const char* name;
    SDL_Surface* LoadedAssets::*field;
    bool keyed;
    const char* traceKey;
    PictureSize MatchSizes::*size = nullptr; // null: the rules do not measure it
};

inline constexpr PictureFile pictureFiles[] = {
    {"campo", &LoadedAssets::fieldImage, false, "field", &MatchSizes::field},
    {"intro", &LoadedAssets::introImage, false, "intro"},
    {"implayer", &LoadedAssets::redPlayerImage, true, "redPlayer", &MatchSizes::redPlayer},
    {"isplayer", &LoadedAssets::yellowPlayerImage, true, "yellowPlayer", &MatchSizes::yellowPlayer},
    {"import", &LoadedAssets::bottomGoalImage, true, "bottomGoal", &MatchSizes::bottomGoal},
    {"isport", &LoadedAssets::topGoalImage, true, "topGoal", &MatchSizes::topGoal},
    {"pelota", &LoadedAssets::ballImage, true, "ball", &MatchSizes::ball},
    {"target", &LoadedAssets::targetImage, true, "target"},
    {"win", &LoadedAssets::winImage, true, "win"},
    {"lose", &LoadedAssets::loseImage, true, "lose"},
    {"bplay", &LoadedAssets::playButtonImage, true, "playButton", &MatchSizes::playButton},
};
