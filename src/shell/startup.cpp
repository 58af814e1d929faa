// startup.cpp: SDL, the window, the assets and the formation, in a fixed order.
#include "shell/startup.h"

#include "gfx/font.h"
#include "shell/bmp_check.h"
#include "shell/match_state.h"

#include <SDL_mixer.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int windowWidth = 600;
constexpr int windowHeight = 670;
constexpr int windowDepth = 16;
constexpr const char* windowTitle = "Tarvolo - Mendrix";
constexpr const char* fontDirectory = "data/font1";

struct SoundFile {
    const char* path;
    Mix_Chunk* MatchState::*field;
};

constexpr SoundFile soundFiles[] = {
    {"data/chute", &MatchState::kickSound},
    {"data/pito", &MatchState::whistleSound},
    {"data/final", &MatchState::finalWhistleSound},
};

struct PictureFile {
    const char* path;
    SDL_Surface* MatchState::*field;
    bool keyed;
};

constexpr PictureFile pictureFiles[] = {
    {"data/campo", &MatchState::fieldImage, false},
    {"data/intro", &MatchState::introImage, false},
    {"data/implayer", &MatchState::redPlayerImage, true},
    {"data/isplayer", &MatchState::yellowPlayerImage, true},
    {"data/import", &MatchState::bottomGoalImage, true},
    {"data/isport", &MatchState::topGoalImage, true},
    {"data/pelota", &MatchState::ballImage, true},
    {"data/target", &MatchState::targetImage, true},
    {"data/win", &MatchState::winImage, true},
    {"data/lose", &MatchState::loseImage, true},
    {"data/bplay", &MatchState::playButtonImage, true},
};

[[noreturn]] void failStartUp(const char* what, const char* name, const char* reason)
{
    std::fprintf(stderr, "tarvolo: cannot %s %s: %s\n", what, name, reason);
    std::exit(1);
}

// A picture without a single pixel cannot be drawn or keyed: count it as a failed load.
SDL_Surface* loadBitmap(const char* path)
{
    if (const char* fault = bmpHeaderFault(path)) {
        SDL_SetError("%s", fault);
        return nullptr;
    }
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded && (loaded->w <= 0 || loaded->h <= 0 || !loaded->pixels)) {
        SDL_SetError("the picture has no pixels");
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return loaded;
}

SDL_Surface* convertToDisplay(SDL_Surface* loaded)
{
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

// The key comes from the file's own pixel format: for a palettised picture the
// first byte is the palette index of the top-left pixel.
Uint32 firstPixelByte(SDL_Surface* picture)
{
    SDL_LockSurface(picture);
    const Uint32 key = *static_cast<const Uint8*>(picture->pixels);
    SDL_UnlockSurface(picture);
    return key;
}

// SDL turns SIGINT and SIGTERM into a quit event, which the game ignores like
// the close button; without this a terminal's Ctrl+C or a session's shutdown
// could not stop it.
void restoreStopSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// SDL 1.2 starts without an audio device and leaves the game silent, but
// sdl12-compat fails the whole of SDL_Init when its audio driver cannot be had:
// then video alone is enough, and the mixer later finds no audio and stays silent.
bool initialiseSdl() { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0 || SDL_Init(SDL_INIT_VIDEO) == 0; }

void openWindow()
{
    if (!initialiseSdl())
        failStartUp("initialise", "SDL", SDL_GetError());
    std::atexit(SDL_Quit);
    match.screen = SDL_SetVideoMode(windowWidth, windowHeight, windowDepth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!match.screen)
        failStartUp("open the window", "600x670x16", SDL_GetError());
    // After the mode is set: sdl12-compat, started for video alone, installs its handlers only then.
    restoreStopSignals();
    SDL_WM_SetCaption(windowTitle, nullptr);
}

void loadSounds()
{
    // Without an audio device every chunk stays null and the game is silent.
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
    for (const SoundFile& sound : soundFiles)
        match.*sound.field = Mix_LoadWAV(sound.path);
}

void loadPictures()
{
    for (const PictureFile& file : pictureFiles) {
        SDL_Surface* picture = file.keyed ? loadSprite(file.path) : loadPicture(file.path);
        if (!picture)
            failStartUp("load picture", file.path, SDL_GetError());
        match.*file.field = picture;
    }
}

} // namespace

SDL_Surface* loadPicture(const char* path)
{
    SDL_Surface* loaded = loadBitmap(path);
    return loaded ? convertToDisplay(loaded) : nullptr;
}

SDL_Surface* loadSprite(const char* path)
{
    SDL_Surface* loaded = loadBitmap(path);
    if (!loaded)
        return nullptr;
    SDL_SetColorKey(loaded, SDL_SRCCOLORKEY | SDL_RLEACCEL, firstPixelByte(loaded));
    return convertToDisplay(loaded);
}

void startUp()
{
    openWindow();
    match.font = openFont(fontDirectory);
    if (!match.font)
        failStartUp("open font", fontDirectory, "font.ini or font.raw is missing, unreadable or malformed");
    match.introShown = true;
    loadSounds();
    match.waiting = true;
    loadPictures();
    layOutFormation();
}
