// trace_snap.h: the screen saved as a BMP file, whole or not at all.
//
// The picture is encoded in memory, written to a new file beside the name and renamed onto it
// once complete, so a failure (a full disk, a missing directory) leaves no file half written and
// an older file of that name as it was; the new file is removed. A directory, device or FIFO of
// that name is refused, and so is the file the tool's standard output or error goes to (the same
// device and inode); a symbolic link has the file it points to replaced, and a file replaced
// keeps its permissions. A message names the file (a long name with its middle cut) and why,
// down to the step that failed: making, writing or renaming the new file.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <string>

// False on failure, with `why` naming the file and the reason (cut as a script's message is).
bool saveSnapshot(SDL_Surface* screen, const char* path, std::string& why);
