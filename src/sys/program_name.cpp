// program_name.cpp: the name the program's messages begin with.
#include "sys/program_name.h"

const char* programName = "tarvolo";
