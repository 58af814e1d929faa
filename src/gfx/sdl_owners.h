// sdl_owners.h: owners of what SDL and SDL_mixer make, each freeing it with SDL's own call.
//
// Every surface and sound the game keeps is held by one of these (a null one
// frees nothing); the records that only draw or play from them (LoadedAssets,
// the channel table) hold plain pointers into them.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using OwnedChunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
