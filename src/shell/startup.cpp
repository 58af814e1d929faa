// startup.cpp: SDL, the window, the assets and the formation, in a fixed order.
#include "shell/startup.h"

#include "gfx/assets.h"
#include "gfx/font.h"
#include "match/match_state.h"
#include "match/numeric.h"
#include "platform/channel_sounds.h"
#include "shell/bmp_check.h"
#include "shell/pictures.h"
#include "sys/program_name.h"
#include "sys/regular_file.h"

#include <SDL_mixer.h>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int windowDepth = 16;
constexpr const char* windowTitle = "Tarvolo - Mendrix";
constexpr const char* dataDirectory = "data";
constexpr const char* fontDirectory = "data/font1";
constexpr const char* iconFile = "data/icon";

// What the rules and the frames were drawn from, as read. Sounds change neither, and the icon
// only the window manager's picture, so a replay with others is the same match.
DataDigests readData;

// What start-up loaded, held until the process ends; `assets` draws and plays from it.
struct OwnedAssets {
    OwnedFont font;
    std::vector<OwnedSurface> pictures;
    std::vector<OwnedChunk> sounds;
};
OwnedAssets owned;

// What start-up is loading: named, as the file's own faults are, should memory run out on the way.
const char* loading = "the window";
const char* loadingName = "";

struct SoundFile {
    const char* path;
    Mix_Chunk* LoadedAssets::*field;
    int channel;
};

constexpr SoundFile soundFiles[] = {
    {"data/chute", &LoadedAssets::kickSound, kickChannel},
    {"data/pito", &LoadedAssets::whistleSound, whistleChannel},
    {"data/final", &LoadedAssets::finalWhistleSound, finalWhistleChannel},
};

// One line on stderr, then status 1.
[[noreturn]] __attribute__((format(printf, 1, 2))) void failStartUp(const char* format, ...)
{
    std::fprintf(stderr, "%s: ", programName);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::exit(1);
}

// An asset's name below the directory that holds data/ (the working directory when empty).
std::string assetPath(const std::string& dataParent, const char* name)
{
    return dataParent.empty() ? name : dataParent + "/" + name;
}

// Every asset lives below data/: started anywhere else, the game says where it
// looked and how it is meant to be started, before it opens a window for nothing.
void requireDataDirectory(const std::string& dataParent)
{
    if (holdsDataDirectory(dataParent))
        return;
    char here[PATH_MAX];
    const char* workingDirectory = getcwd(here, sizeof here) ? here : "the working directory";
    const char* where = dataParent.empty() ? workingDirectory : dataParent.c_str();
    failStartUp("no %s/ directory in %s: start the game from the directory that holds %s/, or with the installed "
                "tarvolo command",
                dataDirectory, where, dataDirectory);
}

// SDL reads the bytes that were checked, from memory: the file is opened once.
SDL_RWops* memoryOf(const FileBytes& file)
{
    return SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
}

// A picture without a single pixel cannot be drawn or keyed: count it as a failed load.
OwnedSurface loadBitmap(const char* path, uint64_t* digest, std::string& why)
{
    const FileBytes file = readRegularFile(path);
    if (digest)
        *digest = file.digest;
    if (const char* fault = file.fault ? file.fault : bmpHeaderFault(file.bytes.data(), file.bytes.size())) {
        why = fault;
        return nullptr;
    }
    OwnedSurface loaded(SDL_LoadBMP_RW(memoryOf(file), 1));
    if (!loaded)
        why = SDL_GetError();
    else if (loaded->w <= 0 || loaded->h <= 0 || !loaded->pixels) {
        why = "the picture has no pixels";
        return nullptr;
    }
    return loaded;
}

OwnedSurface convertToDisplay(const OwnedSurface& loaded, std::string& why)
{
    OwnedSurface converted(SDL_DisplayFormat(loaded.get()));
    if (!converted)
        why = SDL_GetError();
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
// offered the window systems that have a display; where each of them fails,
// SDL's own reason is said for each, as a display named wrong and one that
// refused the game look alike otherwise.
void initialiseVideo()
{
    if (isSet("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            failStartUp("cannot initialise SDL: %s", SDL_GetError());
        return;
    }
    std::string reasons;
    for (const WindowSystem& system : windowSystems) {
        if (!isSet(system.displayVariable))
            continue;
        setenv("SDL_VIDEODRIVER", system.driver, 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return;
        reasons += std::string(reasons.empty() ? "" : "; ") + "on " + system.displayVariable + "=" +
                   std::getenv(system.displayVariable) + ": " + SDL_GetError();
    }
    if (reasons.empty())
        failStartUp("cannot open the window: no display (is DISPLAY set?)");
    failStartUp("cannot open the window %s", reasons.c_str());
}

// Video first, as SDL_Init does with both. Without an audio device SDL 1.2
// carries on, but sdl12-compat fails the whole of SDL_Init: started apart,
// video stands alone, and the mixer later finds no audio and stays silent.
void initialiseSdl()
{
    // SDL 2 (below sdl12-compat) grabs the pointer at every button press and lets it go at every
    // release, each a round trip to the X server that holds up reading the events behind it: a
    // program's burst of clicks was then read at some 2,000 a second, and no frame was shown until
    // SDL had caught up. X sends a window the release of a press made in it all the same, and SDL
    // 1.2 grabs nothing, so SDL 2 is asked not to, unless the user says otherwise.
    setenv("SDL_MOUSE_AUTO_CAPTURE", "0", 0);
    if (SDL_Init(0) != 0)
        failStartUp("cannot initialise SDL: %s", SDL_GetError());
    std::atexit(SDL_Quit);
    initialiseVideo();
}

// The icon is a nicety: one that cannot be had leaves the window manager's own, and says nothing.
// SDL 1.2 takes it only before the window opens, its mask made from the colour key.
void setWindowIcon(const std::string& dataParent)
{
    std::string ignored;
    const OwnedSurface icon = loadBitmap(assetPath(dataParent, iconFile).c_str(), nullptr, ignored);
    if (!icon)
        return;
    SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, firstPixelByte(icon.get()));
    SDL_WM_SetIcon(icon.get(), nullptr);
}

void openWindow(const std::string& dataParent)
{
    initialiseSdl();
    setWindowIcon(dataParent);
    assets.screen = SDL_SetVideoMode(windowWidth, windowHeight, windowDepth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!assets.screen)
        failStartUp("cannot open the window %dx%dx%d: %s", windowWidth, windowHeight, windowDepth, SDL_GetError());
    // After the mode is set: sdl12-compat, started for video alone, installs its handlers only then.
    restoreStopSignals();
    SDL_WM_SetCaption(windowTitle, nullptr);
}

// A sound that cannot be had, for whatever reason, stays null and silent.
OwnedChunk loadSound(const char* path)
{
    const FileBytes file = readRegularFile(path);
    if (file.fault || file.bytes.empty())
        return nullptr;
    SDL_RWops* memory = memoryOf(file);
    return OwnedChunk(memory ? Mix_LoadWAV_RW(memory, 1) : nullptr);
}

bool openAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0; }

// Audio drivers that find no device print pages of their own on stderr (ALSA's
// library does, once per device it tries): they write to /dev/null while the
// device is looked for, and the game says once, in its own line, why it is silent.
void openAudioQuietly()
{
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool hidden = kept >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    const bool opened = openAudio();
    if (hidden)
        dup2(kept, STDERR_FILENO);
    for (int fd : {kept, nowhere})
        if (fd >= 0)
            close(fd);
    if (!opened)
        std::fprintf(stderr, "%s: no sound, playing silently: %s\n", programName, SDL_GetError());
}

void loadSounds(const std::string& dataParent)
{
    // Without an audio device every chunk stays null and the game is silent.
    loading = "the sounds";
    openAudioQuietly();
    for (const SoundFile& sound : soundFiles) {
        Mix_Chunk* chunk = owned.sounds.emplace_back(loadSound(assetPath(dataParent, sound.path).c_str())).get();
        assets.*sound.field = chunk;
        setChannelSound(sound.channel, chunk);
    }
}

void loadPictures(const std::string& dataParent)
{
    for (const PictureFile& file : pictureFiles) {
        loading = "picture data/";
        loadingName = file.name;
        const std::string path = assetPath(dataParent, (std::string(dataDirectory) + "/" + file.name).c_str());
        uint64_t digest = 0;
        std::string why;
        OwnedSurface picture =
            file.keyed ? loadSprite(path.c_str(), why, &digest) : loadPicture(path.c_str(), why, &digest);
        if (!picture)
            failStartUp("cannot load picture %s: %s", path.c_str(), why.c_str());
        assets.*file.field = owned.pictures.emplace_back(std::move(picture)).get();
        readData.push_back({file.name, digest});
    }
}

void loadFont(const std::string& dataParent)
{
    loading = "font ";
    loadingName = fontDirectory;
    std::string why;
    owned.font = openFont(assetPath(dataParent, fontDirectory).c_str(), why);
    assets.font = owned.font.get();
    if (!assets.font)
        failStartUp("cannot open font %s", why.c_str());
    for (int file = 0; file < fontFileCount; ++file)
        readData.push_back({std::string(fontDirectory + std::strlen(dataDirectory) + 1) + "/" + fontFileNames[file],
                            assets.font->fileDigests[file]});
}

} // namespace

OwnedSurface loadPicture(const char* path, std::string& why, uint64_t* digest)
{
    const OwnedSurface loaded = loadBitmap(path, digest, why);
    return loaded ? convertToDisplay(loaded, why) : nullptr;
}

OwnedSurface loadSprite(const char* path, std::string& why, uint64_t* digest)
{
    const OwnedSurface loaded = loadBitmap(path, digest, why);
    if (!loaded)
        return nullptr;
    SDL_SetColorKey(loaded.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, firstPixelByte(loaded.get()));
    return convertToDisplay(loaded, why);
}

const DataDigests& dataDigests() { return readData; }

bool holdsDataDirectory(const std::string& dataParent)
{
    struct stat status {};
    return stat(assetPath(dataParent, dataDirectory).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void startUp(const std::string& dataParent)
{
    try {
        requireDataDirectory(dataParent);
        openWindow(dataParent);
        loadFont(dataParent);
        match.introShown = true;
        loadSounds(dataParent);
        match.waiting = true;
        loadPictures(dataParent);
        measurePictures();
        loading = "the formation";
        loadingName = "";
        layOutFormation();
    } catch (const std::bad_alloc&) {
        failStartUp("cannot load %s%s: out of memory", loading, loadingName);
    }
}

void measurePictures()
{
    match.sizes.screen = {pictureWidth(assets.screen), pictureHeight(assets.screen)};
    for (const PictureFile& file : pictureFiles)
        if (file.size)
            match.sizes.*file.size = {pictureWidth(assets.*file.field), pictureHeight(assets.*file.field)};
}

void restartMatch()
{
    MatchState fresh;
    fresh.sizes = match.sizes;
    match = fresh;
    SDL_FillRect(assets.screen, nullptr, 0);
    layOutFormation();
    restartRandom();
}
