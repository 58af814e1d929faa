// bmp_check.h: refuses BMP files that SDL's own loader would mishandle.
//
// SDL trusts a BMP header: a header cut short, a bit depth it has no pixel
// format for, compressed rows, or a claimed size the file cannot hold make it
// read uninitialised memory, crash or allocate gigabytes. bmpHeaderFault reads
// the header and the file's length and says what is wrong, or returns null when
// SDL may read the file (including files SDL refuses cleanly by itself). A file
// that cannot be opened or read gets the system's reason.
#pragma once

const char* bmpHeaderFault(const char* path);
