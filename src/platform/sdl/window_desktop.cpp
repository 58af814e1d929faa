// window_desktop.cpp: the desktop's window, audio and colour keys, as start-up asks for them.
#include "platform/platform_window.h"

#include "platform/sdl_output.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The window systems the game opens its window on, each where its variable names a display.
struct WindowSystem {
    const char* driver;
    const char* displayVariable;
};

constexpr WindowSystem windowSystems[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Left to choose, SDL 1.2 without a display draws the game as coloured text on
// the terminal (its caca driver), and sdl12-compat runs it in no window at all
// (SDL 2's offscreen driver). So unless the user names a driver, SDL is only
// offered the window systems that have a display, each named to SDL by its own
// variable; where each of them fails, SDL's own reason is said for each, as a
// display named wrong and one that refused the game look alike otherwise.
bool initialiseVideo(std::string& why)
{
    if (isSet("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        why = std::string("cannot initialise SDL: ") + SDL_GetError();
        return false;
    }
    std::string reasons;
    for (const WindowSystem& system : windowSystems) {
        if (!isSet(system.displayVariable))
            continue;
        setenv("SDL_VIDEODRIVER", system.driver, 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        reasons += std::string(reasons.empty() ? "" : "; ") + "on " + system.displayVariable + "=" +
                   std::getenv(system.displayVariable) + ": " + SDL_GetError();
    }
    why =
        reasons.empty() ? "cannot open the window: no display (is DISPLAY set?)" : "cannot open the window " + reasons;
    return false;
}

// Video first, as SDL_Init does with both. Without an audio device SDL 1.2
// carries on, but sdl12-compat fails the whole of SDL_Init: started apart,
// video stands alone, and the mixer later finds no audio and stays silent.
bool initialiseSdl(std::string& why)
{
    // SDL 2 (below sdl12-compat) grabs the pointer at every button press and lets it go at every
    // release, each a round trip to the X server that holds up reading the events behind it: a
    // program's burst of clicks was then read at some 2,000 a second, and no frame was shown until
    // SDL had caught up. X sends a window the release of a press made in it all the same, and SDL
    // 1.2 grabs nothing, so SDL 2 is asked not to, unless the user says otherwise. SDL 2 takes its
    // hints from the environment, which sdl12-compat gives no other way to reach.
    setenv("SDL_MOUSE_AUTO_CAPTURE", "0", 0);
    if (SDL_Init(0) != 0) {
        why = std::string("cannot initialise SDL: ") + SDL_GetError();
        return false;
    }
    std::atexit(SDL_Quit);
    return initialiseVideo(why);
}

// SDL turns SIGINT and SIGTERM into a quit event, which the game ignores like
// the close button; without this a terminal's Ctrl+C or a session's shutdown
// could not stop it.
void restoreStopSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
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

} // namespace

SDL_Surface* platformOpenWindow(const WindowWanted& window, std::string& why)
{
    if (!initialiseSdl(why))
        return nullptr;
    SDL_Surface* screen = outputOpenWindow(window, why);
    // After the mode is set: sdl12-compat, started for video alone, installs its handlers only then.
    if (screen)
        restoreStopSignals();
    return screen;
}

// Audio drivers that find no device print pages of their own on stderr (ALSA's
// library does, once per device it tries): they write to /dev/null while the
// device is looked for, and the game says once, in its own line, why it is silent.
bool platformOpenAudio(std::string& why)
{
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool hidden = kept >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    const bool opened = outputOpenMixer(why);
    if (hidden)
        dup2(kept, STDERR_FILENO);
    for (int fd : {kept, nowhere})
        if (fd >= 0)
            close(fd);
    return opened;
}

void platformKeyTopLeftColour(SDL_Surface* picture, bool forBlitting)
{
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | (forBlitting ? SDL_RLEACCEL : 0), firstPixelByte(picture));
}

SDL_Surface* platformConvertBlended(SDL_Surface* picture) { return SDL_DisplayFormatAlpha(picture); }

// SDL's dummy drivers, which need no display and no device. SDL 1.2 is told its drivers only
// through its own environment variables, read when it starts.
void platformShowNothing()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
