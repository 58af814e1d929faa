// picture_list.cpp: prints the game's picture table, one picture a line: its file below data/, its key in the
// trace header, and "keyed" or "opaque", for the scripted tests that make or break pictures.
#include "shell/pictures.h"

#include <cstdio>

int main()
{
    for (const PictureFile& file : pictureFiles)
        std::printf("%s %s %s\n", file.name, file.traceKey, file.keyed ? "keyed" : "opaque");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
