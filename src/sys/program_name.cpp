// program_name.cpp: the name the program's messages begin with.
#include "sys/program_name.h"

#include <cstdio>

const char* programName = "tarvolo";

int reportOutOfMemory()
{
    std::fprintf(stderr, "%s: out of memory\n", programName);
    return 1;
}
