// startup.cpp: SDL, the window, the assets and the formation, in a fixed order.
#include "startup.h"

#include "font.h"
#include "match_state.h"

#include <SDL_mixer.h>
#include <csignal>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The fields of a BMP header that SDL's reader trusts without checking, and the file's real length.
struct BmpHeader {
    int64_t fileLength;
    int64_t pixelOffset;
    uint32_t infoSize;
    int64_t width, height;
    int bitsPerPixel;
    uint32_t compression;
};

// Plain rows and rows with colour masks, the only kinds SDL 1.2 reads.
constexpr uint32_t uncompressedRows = 0;
constexpr uint32_t maskedRows = 3;
constexpr uint32_t os2InfoSize = 12;
constexpr int fileHeaderSize = 14;

uint32_t littleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// An OS/2 header has 16-bit sizes; the Windows ones have signed 32-bit sizes.
// Bytes past the end of the file were zeroed by the caller.
void decodeBmpHeader(const unsigned char* bytes, BmpHeader* header)
{
    header->pixelOffset = littleEndian(bytes + 10, 4);
    header->infoSize = littleEndian(bytes + 14, 4);
    if (header->infoSize == os2InfoSize) {
        header->width = littleEndian(bytes + 18, 2);
        header->height = littleEndian(bytes + 20, 2);
        header->bitsPerPixel = static_cast<int>(littleEndian(bytes + 24, 2));
    } else {
        header->width = static_cast<int32_t>(littleEndian(bytes + 18, 4));
        header->height = static_cast<int32_t>(littleEndian(bytes + 22, 4));
        header->bitsPerPixel = static_cast<int>(littleEndian(bytes + 28, 2));
        header->compression = littleEndian(bytes + 30, 4);
    }
}

// The first bytes of the file, zero past its end, and its length. A file that
// cannot be opened or read gets the system's reason, so that SDL 1.2 and
// sdl12-compat (which says "Parameter 'src' is invalid" for a missing file)
// report it alike.
const char* readFileStart(const char* path, unsigned char (&bytes)[34], int64_t* length)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return std::strerror(errno);
    std::fread(bytes, 1, sizeof bytes, file);
    const int readError = std::ferror(file) ? errno : 0;
    *length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    if (readError != 0)
        return std::strerror(readError);
    return *length < 0 ? "the file's length cannot be measured" : nullptr;
}

// SDL reads the whole info header it knows (12 or 40 bytes), then three colour
// masks for 16 and 32 bits when they are declared or the pixels do not follow
// the header at once (an OS/2 header counts as plain rows).
int64_t headerBytesRead(const BmpHeader& header)
{
    const bool masked = header.compression == maskedRows ||
                        (header.compression == uncompressedRows && header.pixelOffset != fileHeaderSize + header.infoSize);
    const bool readsMasks = (header.bitsPerPixel == 16 || header.bitsPerPixel == 32) && masked;
    return fileHeaderSize + (header.infoSize == os2InfoSize ? 12 : 40) + (readsMasks ? 12 : 0);
}

// Whether the file holds the bytes SDL reads for the pixels: rows padded to
// whole 32-bit words, but for fewer than 8 bits a pixel it reads the padding of
// the last row without checking. A negative height means the rows run top
// down. Divided rather than multiplied: the sizes can reach 2^31 each.
bool holdsPixelRows(const BmpHeader& header)
{
    const int64_t available = header.fileLength - header.pixelOffset;
    const int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const int64_t lastRowBytes = header.bitsPerPixel < 8 ? (header.width * header.bitsPerPixel + 7) / 8 : rowBytes;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    return available >= lastRowBytes && rows - 1 <= (available - lastRowBytes) / rowBytes;
}

bool isReadableDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        return true;
    default:
        return false;
    }
}

// SDL trusts a BMP header. SDL 1.2 reads a header cut short as whatever its
// stack held (valgrind: uninitialised values); a depth it has no pixel format
// for (a fuzzed file said 769) makes the conversion read through a null
// pointer; and it allocates the claimed size before reading a row, so a
// 31-byte file claiming 12544 x 65455 pixels asked for gigabytes, or through an
// overflow for 16 EiB. sdl12-compat allocated 128 GiB for a 260-byte file
// claiming compressed rows, which SDL 1.2 refuses anyway. Such files are
// refused here, before SDL reads them.
const char* bmpHeaderFault(const char* path)
{
    unsigned char bytes[34] = {};
    BmpHeader header{};
    if (const char* fault = readFileStart(path, bytes, &header.fileLength))
        return fault;
    // Without the magic SDL refuses the file itself, before reading any further.
    if (header.fileLength < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    decodeBmpHeader(bytes, &header);
    if (header.fileLength < headerBytesRead(header))
        return "the file is shorter than its header";
    if (!isReadableDepth(header.bitsPerPixel))
        return "the picture's bit depth is not 1, 4, 8, 16, 24 or 32";
    if (header.compression != uncompressedRows && header.compression != maskedRows)
        return "the picture is compressed; only plain and bit-field rows are read";
    // SDL refuses a picture without a positive width and a height itself.
    if (header.width <= 0 || header.height == 0)
        return nullptr;
    if (!holdsPixelRows(header))
        return "the file is shorter than the picture its header describes";
    return nullptr;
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
bool initialiseSdl()
{
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0 || SDL_Init(SDL_INIT_VIDEO) == 0;
}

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
