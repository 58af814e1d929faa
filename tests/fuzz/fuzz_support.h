// fuzz_support.h: the dummy display and the scratch files the loader fuzz targets share.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <string>

// SDL with the dummy video driver and the game's 600 x 670 x 16 mode, set once:
// the loaders convert to the display format, so a mode must exist first.
SDL_Surface* openDummyDisplay();

// A fresh private directory for this process, removed with its files at exit.
const char* scratchDirectory();

// Replaces the file NAME of the scratch directory by these bytes; returns its path.
std::string writeScratchFile(const char* name, const uint8_t* data, size_t size);

// Removes the file NAME of the scratch directory, if it is there.
void removeScratchFile(const char* name);

// A broken promise of a loader: print it and abort, which libFuzzer reports as a crash.
[[noreturn]] void failFuzzCheck(const char* what);
