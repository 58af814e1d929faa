// startup.cpp: SDL, the window, the assets and the formation, in a fixed order.
#include "shell/startup.h"

#include "gfx/assets.h"
#include "gfx/font.h"
#include "match/match_state.h"
#include "match/numeric.h"
#include "platform/channel_sounds.h"
#include "platform/platform_window.h"
#include "shell/bmp_check.h"
#include "shell/pictures.h"
#include "sys/program_name.h"
#include "sys/regular_file.h"

#include <SDL_mixer.h>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    if (!file.fault.empty()) {
        why = file.fault;
        return nullptr;
    }
    if (const char* fault = bmpHeaderFault(file.bytes.data(), file.bytes.size())) {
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

// The icon is a nicety: one that cannot be had leaves the window manager's own, and says nothing.
OwnedSurface loadIcon(const std::string& dataParent)
{
    std::string ignored;
    OwnedSurface icon = loadBitmap(assetPath(dataParent, iconFile).c_str(), nullptr, ignored);
    if (icon)
        platformKeyTopLeftColour(icon.get(), false);
    return icon;
}

void openWindow(const std::string& dataParent)
{
    const OwnedSurface icon = loadIcon(dataParent);
    std::string why;
    assets.screen = platformOpenWindow({windowWidth, windowHeight, windowDepth, windowTitle, icon.get()}, why);
    if (!assets.screen)
        failStartUp("%s", why.c_str());
}

// A sound that cannot be had, for whatever reason, stays null and silent.
OwnedChunk loadSound(const char* path)
{
    const FileBytes file = readRegularFile(path);
    if (!file.fault.empty() || file.bytes.empty())
        return nullptr;
    SDL_RWops* memory = memoryOf(file);
    return OwnedChunk(memory ? Mix_LoadWAV_RW(memory, 1) : nullptr);
}

void loadSounds(const std::string& dataParent)
{
    // Without an audio device every chunk stays null and the game is silent.
    loading = "the sounds";
    std::string why;
    if (!platformOpenAudio(why))
        std::fprintf(stderr, "%s: no sound, playing silently: %s\n", programName, why.c_str());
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
    platformKeyTopLeftColour(loaded.get(), true);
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
