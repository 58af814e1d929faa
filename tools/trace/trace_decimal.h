// trace_decimal.h: a double written as printf's "%.17g" writes it, the way the trace's JSON lines show one.
//
// On the desktop std::to_chars writes it (printf takes about as long as the rest
// of a trace line); the web build's C++ library has no to_chars for a double,
// and writes it with snprintf, to the same bytes (platform/web/trace_decimal_web.cpp).
#pragma once

#include <cstddef>

// Writes `value` at `out`, which has room for `room` bytes; returns the end of what was written.
char* putDecimal(char* out, size_t room, double value);
