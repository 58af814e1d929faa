// trace_decimal.cpp: a double written by std::to_chars, with printf's "%.17g" precision and form.
#include "trace/trace_decimal.h"

#include <charconv>

char* putDecimal(char* out, size_t room, double value)
{
    return std::to_chars(out, out + room, value, std::chars_format::general, 17).ptr;
}
