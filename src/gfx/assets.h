// assets.h: the pictures, sounds, font and window the game loaded, which gfx draws from.
//
// Start-up fills the one `assets` record (shell/startup.h) and hands each
// sound to its channel; gfx draws the frame from the pictures and the font
// onto `screen`. The rules never read it: they read the sizes start-up
// measured into the match (MatchState::sizes).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

struct BitmapFont;

struct LoadedAssets {
    SDL_Surface* screen = nullptr; // the window's, which SDL owns and frees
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
};

extern LoadedAssets assets;

// Width and height of a picture; 0 for a picture that is absent.
int pictureWidth(const SDL_Surface* picture);
int pictureHeight(const SDL_Surface* picture);
