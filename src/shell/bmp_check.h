// bmp_check.h: refuses BMP files that SDL's own loader would mishandle.
//
// SDL trusts a BMP header: a header cut short, a bit depth it has no pixel
// format for, compressed rows, or a claimed size the file cannot hold make it
// read uninitialised memory, crash or allocate gigabytes. bmpHeaderFault reads
// the header of a whole file held in memory and says what is wrong, or returns
// null when SDL may read those bytes (including files SDL refuses cleanly by
// itself).
#pragma once

#include <cstddef>
#include <cstdint>

const char* bmpHeaderFault(const uint8_t* file, size_t length);
