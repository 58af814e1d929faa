// trace_decimal_web.cpp: a double written by snprintf's "%.17g", where the C++ library has no to_chars for one.
#include "trace/trace_decimal.h"

#include <cstdio>

char* putDecimal(char* out, size_t room, double value) { return out + std::snprintf(out, room, "%.17g", value); }
